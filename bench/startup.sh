#!/usr/bin/env bash
# Start-up to the first shown window, and peak memory, of the program against the floor (a bare
# Qt Widgets window), alternating the two on an X server (Xvfb), Italian locale, a Program folder
# holding config.ini and FAQ_DIDATTICHE so no notice comes up. Each round starts both, in turns
# (odd rounds the program first, even rounds the floor first), so a change of the machine's load
# falls on both; the figure to trust is the median of the rounds' ratios. Times run from just
# before the launch to the first painted frame (which the programs report) and to the end of the
# process. Goals: that median within 1.2 on each figure.
# Usage: bench/startup.sh [rounds, default 31, at least 25]
# BENCH_DISPLAY=:N uses that X server; otherwise a private Xvfb is started and stopped.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
rounds=${1:-31}
if ! [[ $rounds =~ ^[0-9]+$ ]] || [ "$rounds" -lt 25 ]; then
  echo "startup.sh: rounds must be a whole number of at least 25 (got '$rounds')" >&2
  exit 2
fi
build=build/bench
scripts/install-deps.sh build ui hardening
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target startup_veldrano startup_floor >/dev/null

work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
display=${BENCH_DISPLAY:-}
if [ -z "$display" ]; then
  # shellcheck source=scripts/lib/xvfb.sh
  source scripts/lib/xvfb.sh
  xvfb_start "$work" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  xvfb=$xvfb_pid
  display=$xvfb_display
fi
mkdir -p "$work/program/FAQ_DIDATTICHE" "$work/runtime"
chmod 700 "$work/runtime"
: >"$work/program/config.ini"
run_env=(env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR DISPLAY="$display" LC_ALL=it_IT.UTF-8
  LANG=it_IT.UTF-8 XDG_RUNTIME_DIR="$work/runtime")
program=("$build/bench/window/startup_veldrano" "$work/program/")
floor=("$build/bench/window/startup_floor")

# One start: microseconds from the launch to the first painted frame and to the end of the
# process, and the peak resident KiB.
measure() {
  local start end shown
  start=$(date +%s%N)
  if ! "${run_env[@]}" /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/out" 2>"$work/err"; then
    echo "startup.sh: $1 failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  end=$(date +%s%N)
  shown=$(awk '$1 == "shown" {print $2; exit}' "$work/out")
  [ -n "$shown" ] || { echo "startup.sh: $1 did not report its first frame" >&2; exit 1; }
  echo "$((shown - start / 1000)) $(((end - start) / 1000)) $(tail -n 1 "$work/rss")"
}
for _ in 1 2 3; do # page cache and font cache warm
  measure "${program[@]}" >/dev/null
  measure "${floor[@]}" >/dev/null
done
: >"$work/rounds.txt" # program: shown µs, whole µs, KiB; then the floor's
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    p=$(measure "${program[@]}")
    f=$(measure "${floor[@]}")
  else
    f=$(measure "${floor[@]}")
    p=$(measure "${program[@]}")
  fi
  echo "$p $f" >>"$work/rounds.txt"
done

# The first quartile, median and third quartile of a column of numbers.
quartiles() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 3) / 4)], v[int((NR + 1) / 2)], v[int((3 * NR + 3) / 4)]}'; }
column() { awk -v c="$1" '{print $c}' "$work/rounds.txt" | quartiles; }
ratios() { awk -v a="$1" -v b="$2" '{printf "%.4f\n", $a / $b}' "$work/rounds.txt" | quartiles; }
verdict() { awk -v r="$1" 'BEGIN { print (r <= 1.2 ? "met" : "MISSED") }'; }
met=yes
# One figure: its name, the program's and the floor's column, the unit's divisor.
figure() {
  local p f q1 ratio q3
  read -r _ p _ <<<"$(column "$2")"
  read -r _ f _ <<<"$(column "$3")"
  read -r q1 ratio q3 <<<"$(ratios "$2" "$3")"
  printf '%-28s %10.1f %10.1f %7.2f %7.2f - %5.2f  goal <= 1.20: %s\n' "$1" \
    "$(awk -v v="$p" -v d="$4" 'BEGIN{print v/d}')" "$(awk -v v="$f" -v d="$4" 'BEGIN{print v/d}')" \
    "$ratio" "$q1" "$q3" "$(verdict "$ratio")"
  [ "$(verdict "$ratio")" = met ] || met=no
}
printf 'X server %s, %d alternations\n' "$display" "$rounds"
printf '%-28s %10s %10s %7s %15s\n' medians program floor ratio "ratio quartiles"
figure "launch to first frame (ms)" 1 4 1000
figure "launch to exit (ms)" 2 5 1000
figure "peak memory (MiB)" 3 6 1024
[ "$met" = yes ]
