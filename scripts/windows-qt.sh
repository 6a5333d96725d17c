#!/usr/bin/env bash
# Builds Debian's qtbase source for 64-bit Windows (x86_64-w64-mingw32, posix threads) once,
# into a cache outside the tree keyed by the Qt source version. A second run reuses it.
#   VELDRANO_QT_WIN  where the built Qt goes (default /var/cache/veldrano/qt-<version>-mingw64)
#   VELDRANO_QT_WORK scratch folder for source and build (default /var/cache/veldrano/work)
#   JOBS             parallel compile jobs (default 12)
# Prints the prefix of the built Qt as its last line.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=${JOBS:-12}
work=${VELDRANO_QT_WORK:-/var/cache/veldrano/work}
mkdir -p "$work"

# The version the host's Qt tools have: the cross build uses them (QT_HOST_PATH=/usr).
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
upstream=${host_version%%+*}
upstream=${upstream#*:}
prefix=${VELDRANO_QT_WIN:-/var/cache/veldrano/qt-$upstream-mingw64}
if [ -f "$prefix/.complete" ]; then
  echo "windows-qt: reusing Qt $upstream for Windows in $prefix"
  echo "$prefix"
  exit 0
fi

# Debian's patches applied: the same source as the host's tools, only read by the build.
src=$(VELDRANO_QT_WORK=$work bash "$here/qt-source.sh")

build=$work/build-$host_version
mkdir -p "$build"
echo "windows-qt: configuring qtbase $upstream for x86_64-w64-mingw32 into $prefix"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_SYSTEM_PROCESSOR=AMD64 \
  -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
  -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
  -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 \
  -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
  -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
  -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DBUILD_SHARED_LIBS=ON \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_opengl=ON -DFEATURE_opengl_dynamic=ON \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_openssl=OFF -DFEATURE_icu=OFF \
  -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON \
  >"$build/configure.log" 2>&1 || {
  tail -40 "$build/configure.log" >&2
  exit 1
}
echo "windows-qt: building (ninja -j$jobs); log in $build/build.log"
cmake --build "$build" --parallel "$jobs" >"$build/build.log" 2>&1 || {
  tail -40 "$build/build.log" >&2
  exit 1
}
cmake --install "$build" >"$build/install.log" 2>&1
echo "$host_version" >"$prefix/.complete"
echo "windows-qt: Qt $upstream for Windows is in $prefix"
echo "$prefix"
