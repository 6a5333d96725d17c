#!/usr/bin/env bash
# The window on a class's screen under a real X server: the screen suite on a private Xvfb of
# 1366 x 768 at scale 1.5 (no window manager: no frame, no taskbar).
# Usage: screens_xvfb.sh SUITE
set -euo pipefail
suite=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=../../scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
xvfb_start "$work" 1366x768x24 || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5 XDG_RUNTIME_DIR="$work/runtime" \
  LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 "$suite"
