#!/usr/bin/env bash
# Cross-builds Veldrano for 64-bit Windows and runs its tests under Wine.
#   engine: GoogleTest (from Debian's sources) and the engine with its suite; needs no Qt.
#   window: the whole project (the engine's suite too), the window's Qt Test suites among them,
#           with the Qt for Windows that windows-qt.sh leaves in its cache. Without that Qt this
#           part says so and skips; it never builds Qt itself.
# Usage: windows-test.sh [engine|window|all]   (default all)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/windows-env.sh"
what=${1:-all}
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6

# Now and then Wine fails to start a test's process (it ends at once, having printed nothing, and
# passes when run again), so a failed test gets one more run; a test that fails twice fails.
wine_retry=(--repeat until-pass:2)

gtest_prefix=$win_build/gtest
build_gtest() {
  [ -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ] && return 0
  echo "windows: cross-building GoogleTest from /usr/src/googletest"
  cmake -S /usr/src/googletest -B "$win_build/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$win_toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null
  cmake --build "$win_build/gtest-build" -j "$jobs" >/dev/null
  cmake --install "$win_build/gtest-build" >/dev/null
}

engine() {
  build_gtest
  echo "windows: cross-building the engine and its tests; running them under Wine"
  (cd "$win_root" && cmake --preset windows-engine -B "$win_build/engine" \
    -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null)
  cmake --build "$win_build/engine" -j "$jobs"
  ctest --test-dir "$win_build/engine" -j "$jobs" --output-on-failure "${wine_retry[@]}"
}

window() {
  if ! win_qt_present; then
    echo "windows: SKIPPED the window's tests on Windows: no Qt for Windows in $(win_qt_prefix)" \
      "(build it once with: bash scripts/windows-qt.sh)"
    return 0
  fi
  build_gtest
  local qt
  qt=$(win_qt_prefix)
  echo "windows: cross-building the window with the Qt for Windows in $qt; testing under Wine"
  (cd "$win_root" && cmake --preset windows -B "$win_build/app" -DVELDRANO_QT_WIN="$qt" \
    -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null)
  cmake --build "$win_build/app" -j "$jobs"
  ctest --test-dir "$win_build/app" -j "$jobs" --output-on-failure "${wine_retry[@]}"
}

case $what in
  engine) engine ;;
  window) window ;;
  # With Qt the window's build holds the engine's suite as well.
  all) if win_qt_present; then window; else engine && window; fi ;;
  *) echo "usage: windows-test.sh [engine|window|all]" >&2; exit 2 ;;
esac
