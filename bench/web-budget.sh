#!/usr/bin/env bash
# The browser build's budgets, measured against a Qt hello-world page built the same way
# (bench/web: same Qt for WebAssembly, same compile and link settings, same loader): builds both
# static folders with their precompressed copies, then bench/web/measure.py loads each in
# headless Chromium in turns and reports transfer size, time to the first frame, renderer
# memory and the time a keystroke in the income box takes to reach the screen.
# Usage: bench/web-budget.sh [rounds [keys]]   (7 rounds and 144 keys by default)
#   WEB_BUDGET_NO_BUILD=1  measures the folders already built
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/lib/web-env.sh"
rounds=${1:-7}
keys=${2:-144}
bash "$root/scripts/install-deps.sh" build ui web
qt=$(web_qt_prefix)
if ! web_qt_present; then
  echo "web-budget: no Qt for WebAssembly in $qt (build it once with: bash scripts/web-qt.sh)" >&2
  exit 1
fi
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
hello=$web_build/hello-out
if [ -z "${WEB_BUDGET_NO_BUILD:-}" ]; then
  JOBS=$jobs bash "$root/scripts/web-build.sh"
  echo "web-budget: building the hello-world page"
  web_forget_other_qt "$web_build/hello"
  "$qt/bin/qt-cmake" -S "$root/bench/web" -B "$web_build/hello" -G Ninja \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel >/dev/null
  cmake --build "$web_build/hello" -j "$jobs"
  rm -rf "$hello"
  cmake --install "$web_build/hello" --prefix "$hello" >/dev/null
  web_precompress "$hello"
fi
/usr/bin/python3 "$root/bench/web/measure.py" "$web_build/out" "$hello" --rounds "$rounds" \
  --keys "$keys"
