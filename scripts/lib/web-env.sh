# Sourced by the scripts/web*.sh: where the browser build lives and how its tools run.
#   VELDRANO_WEB_BUILD  build folder of the browser builds (default <tree>/build/web)
#   VELDRANO_QT_WASM    the Qt for WebAssembly built by web-qt.sh (default: the cache's)
web_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web_build=${VELDRANO_WEB_BUILD:-$web_root/build/web}
web_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emscripten finds acorn through NODE_PATH with a node that is not Debian's own; its output
# runs under node without node's own fetch, which would take the place of emscripten's loader.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
web_node="$(command -v node);--no-experimental-fetch"

# The host's Qt version, which the Qt for WebAssembly cache is keyed by.
web_qt_version() {
  local v
  v=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) || return 1
  v=${v%%+*}
  echo "${v#*:}"
}
# How that Qt is built, part of the cache's name so that two builds never mix: for size (-Oz),
# since the page downloads all of Qt's code that the program reaches.
web_qt_variant=oz
web_qt_prefix() {
  if [ -n "${VELDRANO_QT_WASM:-}" ]; then
    echo "$VELDRANO_QT_WASM"
  else
    echo "/var/cache/veldrano/qt-$(web_qt_version)-wasm-$web_qt_variant"
  fi
}
web_qt_present() { [ -f "$(web_qt_prefix)/.complete" ]; }

# The version of the project, from the top-level CMakeLists.txt.
web_project_version() {
  sed -n 's/^project(Veldrano VERSION \([0-9.]*\).*/\1/p' "$web_root/CMakeLists.txt"
}

# Writes a gzip -9 and a brotli -q 11 copy beside each large file of a static folder (.wasm,
# .data, .js), for a server that sends them to browsers that accept them
# (packaging/web/README.txt).
web_precompress() {
  local file
  find "$1" -type f \( -name '*.wasm' -o -name '*.data' -o -name '*.js' \) -print0 |
    while IFS= read -r -d '' file; do
      gzip -9 -n -k -f "$file"
      brotli -q 11 -k -f "$file"
    done
}

# Removes a build folder configured with another Qt for WebAssembly (a cache since replaced):
# CMake cannot configure it again in place.
web_forget_other_qt() {
  local cache=$1/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -q "^Qt6_DIR:PATH=$(web_qt_prefix)/" "$cache"; then
    rm -rf "$1"
  fi
}
