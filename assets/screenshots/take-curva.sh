#!/usr/bin/env bash
# Takes the picture of the page "CURVA DELLE IMPOSTE" on an X display without a window manager:
# 30000 typed on the calculator, tabelle/IRPEF 2026.ini loaded for comparison through the file
# dialog, the mouse over the plot at about 39.000 €.
# Usage: DISPLAY=:N take-curva.sh <Veldrano executable> <output .png> [scale, default 1]
# Needs xdotool and ImageMagick's import (scripts/packages/ui.txt).
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath -m "$2")
scale=${3:-1}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# A Program folder with both start-up files and the comparison tables.
program=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$program"' EXIT
cp "$exe" "$program/Veldrano"
mkdir "$program/FAQ_DIDATTICHE"
: >"$program/config.ini"
cp -r "$root/data/tabelle" "$program/tabelle"

export LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 QT_SCALE_FACTOR=$scale
"$program/Veldrano" &
pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name 'VELDRANO' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "take-curva: the window did not show" >&2; exit 1; }
sleep 1

# Places in the window at scale 1; the window sits at 0,0.
at() { xdotool mousemove "$(awk -v v="$1" -v s="$scale" 'BEGIN { print int(v * s) }')" \
  "$(awk -v v="$2" -v s="$scale" 'BEGIN { print int(v * s) }')"; }
at 365 63 && xdotool click 1            # "IMPOSTA IRPEF LORDA"
sleep 0.5
at 100 143 && xdotool click --repeat 3 1 # the income box, its text selected
xdotool type 30000
sleep 0.5
at 731 63 && xdotool click 1            # "CURVA DELLE IMPOSTE"
sleep 1
at 401 95 && xdotool click 1            # "Confronta con...": the dialog opens in tabelle/
sleep 1.5
xdotool type 'IRPEF 2026.ini'
xdotool key Return
sleep 1
at 250 350                              # the plot, about 39.000 €
sleep 1
import -window root -crop "$(awk -v s="$scale" 'BEGIN { printf "%dx%d+0+0", 884 * s, 666 * s }')" \
  +repage -strip -define png:exclude-chunks=date,time "$out"
