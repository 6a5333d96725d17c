#!/usr/bin/env bash
# The soak: 100,000 keystrokes in the income box, each a calculation with the chart redrawn
# off screen; prints peak memory and time per 1000 keys. Exit code 1 when a goal is missed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh build ui
build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target soak_keystrokes >/dev/null
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 XDG_RUNTIME_DIR="$runtime" \
  "$build/bench/window/soak_keystrokes" 2> >(grep -v 'propagateSizeHints' >&2)
