#!/usr/bin/env bash
# Builds Debian's qtbase source for WebAssembly with Debian's emscripten once, into a cache
# outside the tree keyed by the Qt source version, with scripts/patches/qt-wasm-*.patch applied
# to a private copy of the source. A second run reuses it.
#   VELDRANO_QT_WASM where the built Qt goes (default /var/cache/veldrano/qt-<version>-wasm-oz)
#   VELDRANO_QT_WORK scratch folder for source and build (default /var/cache/veldrano/work)
#   JOBS             parallel compile jobs (default 6)
# Prints the prefix of the built Qt as its last line.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/web-env.sh"
jobs=${JOBS:-6}
work=${VELDRANO_QT_WORK:-/var/cache/veldrano/work}
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
upstream=$(web_qt_version)
prefix=$(web_qt_prefix)
if [ -f "$prefix/.complete" ]; then
  echo "web-qt: reusing Qt $upstream for WebAssembly in $prefix"
  echo "$prefix"
  exit 0
fi

shared_src=$(VELDRANO_QT_WORK=$work bash "$here/qt-source.sh")
src=$work/src-wasm-$web_qt_variant-$host_version
rm -rf "$src"
mkdir -p "$src"
cp -a "$shared_src" "$src/qtbase"
for p in "$here"/patches/qt-wasm-*.patch; do
  patch -d "$src/qtbase" -p1 --quiet --forward <"$p"
done

# Qt's wasm scripts expect an emsdk layout: a stand-in EMSDK whose .emscripten names a folder
# holding emcc and the CMake toolchain of Debian's emscripten.
emroot=/usr/share/emscripten
emsdk=$work/emsdk-standin
rm -rf "$emsdk"
mkdir -p "$emsdk/emscripten"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$emsdk/.emscripten"
ln -s "$(command -v emcc)" "$emsdk/emscripten/emcc"
ln -s "$emroot/cmake" "$emsdk/emscripten/cmake"
export EMSDK=$emsdk
# emscripten finds acorn through NODE_PATH when node is not Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

build=$work/build-wasm-$web_qt_variant-$host_version
rm -rf "$build"
mkdir -p "$build"
echo "web-qt: configuring qtbase $upstream for wasm-emscripten ($web_qt_variant) into $prefix"
cmake -S "$src/qtbase" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON \
  -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_TOOLCHAIN_FILE="$emroot/cmake/Modules/Platform/Emscripten.cmake" \
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_SHARED_LIBS=OFF \
  -DFEATURE_thread=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF \
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
  >"$build/configure.log" 2>&1 || {
  tail -40 "$build/configure.log" >&2
  exit 1
}
echo "web-qt: building (ninja -j$jobs); log in $build/build.log"
cmake --build "$build" --parallel "$jobs" >"$build/build.log" 2>&1 || {
  tail -40 "$build/build.log" >&2
  exit 1
}
rm -rf "$prefix"
cmake --install "$build" >"$build/install.log" 2>&1
echo "$host_version" >"$prefix/.complete"
echo "web-qt: Qt $upstream for WebAssembly is in $prefix"
echo "$prefix"
