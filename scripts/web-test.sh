#!/usr/bin/env bash
# Builds Veldrano for the browser (emscripten) and runs its tests.
#   engine:  GoogleTest (from Debian's sources) and the engine with its suite, run under node;
#            needs no Qt.
#   browser: the program with the Qt for WebAssembly that web-qt.sh leaves in its cache, its
#            static folder served on 127.0.0.1 and checked in headless Chromium
#            (scripts/web-check.py), its archive's one folder, and the server configurations
#            of its README.txt with the servers installed (scripts/web-servers.py), and the
#            calculator heard through Orca on Chromium on a private desktop
#            (tests/ui/orca/orca_browser.py). Without that Qt this part says so and skips; it never
#            builds Qt itself.
# Usage: web-test.sh [engine|browser|all]   (default all)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/web-env.sh"
what=${1:-all}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6

gtest_prefix=$web_build/gtest
build_gtest() {
  [ -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ] && return 0
  echo "web: building GoogleTest from /usr/src/googletest with emscripten"
  cmake -S /usr/src/googletest -B "$web_build/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$web_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS=-fexceptions \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON >/dev/null
  cmake --build "$web_build/gtest-build" -j "$jobs" >/dev/null
  cmake --install "$web_build/gtest-build" >/dev/null
}

engine() {
  build_gtest
  echo "web: building the engine and its tests with emscripten; running them under node"
  cmake -S "$web_root" -B "$web_build/engine" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$web_toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$web_node" \
    -DVELDRANO_WERROR=ON -DVELDRANO_UI=OFF -DVELDRANO_BENCH=OFF \
    -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null
  cmake --build "$web_build/engine" -j "$jobs"
  ctest --test-dir "$web_build/engine" -j "$jobs" --output-on-failure
}

browser() {
  if ! web_qt_present; then
    echo "web: SKIPPED the browser check: no Qt for WebAssembly in $(web_qt_prefix)" \
      "(build it once with: bash scripts/web-qt.sh)"
    return 0
  fi
  bash "$web_root/scripts/web-build.sh"
  check_zip
  echo "web: checking the static folder in headless Chromium"
  /usr/bin/python3 "$web_root/scripts/web-check.py" "$web_build/out" "$web_build/web-30000.png"
  echo "web: checking the server configurations of its README.txt"
  /usr/bin/python3 "$web_root/scripts/web-servers.py" "$web_build/out"
  echo "web: the calculator heard through Orca on Chromium"
  # The leg ends itself within its own limit; this one stops it should it hang past that.
  timeout --kill-after=20 300 /usr/bin/python3 "$web_root/tests/ui/orca/orca_browser.py" \
    "$web_build/out"
}

# The archive unzips into one folder, veldrano/, holding the static folder file for file.
check_zip() {
  local zip_file listed tops
  zip_file=$web_build/Veldrano-$(web_project_version)-web.zip
  listed=$(unzip -Z1 "$zip_file")
  tops=$(cut -d/ -f1 <<<"$listed" | sort -u)
  if [ "$tops" != veldrano ] ||
    ! diff <(grep -v '/$' <<<"$listed" | sed 's|^veldrano/||' | sort) \
      <(cd "$web_build/out" && find . -type f | sed 's|^\./||' | sort) >/dev/null; then
    echo "web: FAIL the archive's folders are not one veldrano/ holding the static folder:" \
      $tops >&2
    return 1
  fi
  echo "web: the archive holds one folder, veldrano/, with the static folder's files"
}

case $what in
  engine) engine ;;
  browser) browser ;;
  all) engine && browser ;;
  *) echo "usage: web-test.sh [engine|browser|all]" >&2; exit 2 ;;
esac
