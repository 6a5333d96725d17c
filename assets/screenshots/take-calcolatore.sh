#!/usr/bin/env bash
# Takes the picture of the calculator page after picking 30000, on a virtual X screen.
# Usage: take-calcolatore.sh <Veldrano executable> <output .png>
# Needs xvfb-run, xdotool and ImageMagick's import (scripts/packages/ui.txt).
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")

if [ -z "${VELDRANO_ON_XVFB:-}" ]; then
  export VELDRANO_ON_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# A Program folder with both start-up files, so no notice waits for a click.
program=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$program"' EXIT
cp "$exe" "$program/Veldrano"
mkdir "$program/FAQ_DIDATTICHE"
: >"$program/config.ini"

export LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8
"$program/Veldrano" &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name 'VELDRANO' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "take-calcolatore: the window did not show" >&2; exit 1; }
sleep 1

# Without a window manager the window sits at 0,0: the tab "IMPOSTA IRPEF LORDA", then the
# income box's arrow; in the open list the first entry is highlighted, four down is 30000.
xdotool mousemove 365 63 click 1
sleep 0.5
xdotool mousemove 170 143 click 1
sleep 0.5
xdotool key Down Down Down Down Return
sleep 1
import -window root -crop 884x666+0+0 +repage -strip -define png:exclude-chunks=date,time "$out"
