#!/usr/bin/env bash
# Start-up to the first shown window, and peak working set, of the Windows build under Wine
# against the floor (bench/window/startup_floor.cpp: a bare Qt Widgets window), both cross-built
# the same way with the cached Qt for Windows, alternating in one run. Wine's Windows platform on
# a virtual X server, Italian system, a Program folder holding config.ini and FAQ_DIDATTICHE.
# Each start is timed from outside, to its window on the X server; the peak is the Windows
# process's peak resident set (Wine reads PeakWorkingSetSize from the same counter).
# Usage: bench/windows-startup.sh [rounds, default 20]   VELDRANO_WIN_DISPLAY: an X display to use
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/windows-env.sh"
rounds=${1:-20}
win_qt_present || { echo "windows-startup: no Qt for Windows (scripts/windows-qt.sh)" >&2; exit 1; }
qt=$(win_qt_prefix)
bench=$win_build/bench
(cd "$win_root" && cmake --preset windows-bench -B "$bench" -DVELDRANO_QT_WIN="$qt" >/dev/null)
cmake --build "$bench" -j 6 --target startup_veldrano startup_floor >/dev/null

unset WINEPREFIX
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -n "${VELDRANO_WIN_DISPLAY:-}" ]; then
  export DISPLAY=$VELDRANO_WIN_DISPLAY
else
  # shellcheck source=scripts/lib/xvfb.sh
  source "$win_root/scripts/lib/xvfb.sh"
  xvfb_start "$work" 1280x900x24 || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  export DISPLAY=$xvfb_display
fi
export WINEPREFIX=$win_build/wine-bench
win_locales
LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 win_prefix
win_path "$qt/bin"
# The Italian system for the programs only; the figures are written in the C locale.
run_env=(env LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8)
# The prefix's server stays up between starts, as a booted Windows does.
wineserver -p
"${run_env[@]}" "$win_wine" cmd /c exit >/dev/null 2>&1

mkdir -p "$work/program/FAQ_DIDATTICHE"
: >"$work/program/config.ini"
folder="$(winepath -w "$work/program")\\"
program=("$bench/bench/window/startup_veldrano.exe" "$folder")
floor=("$bench/bench/window/startup_floor.exe")

# One start: microseconds until its 884 x 666 window is on the X server, and the process's peak
# resident KiB. (The process itself ends about 2 s after its window shows: Qt's and Wine's
# teardown, the same for both programs, so the time is taken at the window.)
measure() {
  local start shown exe
  exe=$(basename "$1")
  rm -f "$work/rss"
  start=$(date +%s%N)
  "${run_env[@]}" /usr/bin/time -f %M -o "$work/rss" "$win_wine" "$@" >/dev/null 2>&1 &
  local pid=$!
  until xwininfo -root -tree 2>/dev/null | grep -qF "\"$exe\")  884x666"; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  shown=$(date +%s%N)
  wait "$pid" || true
  echo "$(((shown - start) / 1000)) $(cat "$work/rss")"
}
for _ in 1 2 3; do # caches warm
  measure "${program[@]}" >/dev/null
  measure "${floor[@]}" >/dev/null
done
: >"$work/program.txt"
: >"$work/floor.txt"
for _ in $(seq "$rounds"); do
  measure "${program[@]}" >>"$work/program.txt"
  measure "${floor[@]}" >>"$work/floor.txt"
done

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
p_us=$(cut -d' ' -f1 "$work/program.txt" | median)
f_us=$(cut -d' ' -f1 "$work/floor.txt" | median)
p_kib=$(cut -d' ' -f2 "$work/program.txt" | median)
f_kib=$(cut -d' ' -f2 "$work/floor.txt" | median)
printf '%d rounds under Wine, medians   %10s %10s %10s %7s\n' "$rounds" program floor difference ratio
printf 'start-up to shown (ms)          %10.1f %10.1f %10.1f %7.2f\n' \
  "$(awk -v v="$p_us" 'BEGIN{print v/1000}')" "$(awk -v v="$f_us" 'BEGIN{print v/1000}')" \
  "$(awk -v a="$p_us" -v b="$f_us" 'BEGIN{print (a-b)/1000}')" \
  "$(awk -v a="$p_us" -v b="$f_us" 'BEGIN{print a/b}')"
printf 'peak working set (KiB)          %10d %10d %10d %7.2f\n' "$p_kib" "$f_kib" \
  $((p_kib - f_kib)) "$(awk -v a="$p_kib" -v b="$f_kib" 'BEGIN{print a/b}')"
