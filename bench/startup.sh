#!/usr/bin/env bash
# Start-up to the first shown window, and peak memory, of the program against the floor (a bare
# Qt Widgets window), alternating the two on an X server (Xvfb), Italian locale, a Program folder
# holding config.ini and FAQ_DIDATTICHE so no notice comes up. Each round starts both, in turns
# (odd rounds the program first, even rounds the floor first), so a change of the machine's load
# falls on both; the figure to trust is the median of the rounds' ratios. Goals: that median within
# 1.3 on each figure.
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
cmake --preset bench -G Ninja >/dev/null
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
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
  done
  exec 3>&-
  [ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
  display=:$(cat "$work/display")
fi
mkdir -p "$work/program/FAQ_DIDATTICHE" "$work/runtime"
chmod 700 "$work/runtime"
: >"$work/program/config.ini"
run_env=(env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR DISPLAY="$display" LC_ALL=it_IT.UTF-8
  LANG=it_IT.UTF-8 XDG_RUNTIME_DIR="$work/runtime")
program=("$build/bench/window/startup_veldrano" "$work/program/")
floor=("$build/bench/window/startup_floor")

# One start: wall-clock microseconds and peak resident KiB, or a failure.
measure() {
  local start end
  start=$(date +%s%N)
  if ! "${run_env[@]}" /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>"$work/err"; then
    echo "startup.sh: $1 failed:" >&2
    cat "$work/err" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(tail -n 1 "$work/rss")"
}
for _ in 1 2 3; do # page cache and font cache warm
  measure "${program[@]}" >/dev/null
  measure "${floor[@]}" >/dev/null
done
: >"$work/rounds.txt" # program µs, program KiB, floor µs, floor KiB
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

# The median, first and third quartile of a column of numbers.
quartiles() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 3) / 4)], v[int((NR + 1) / 2)], v[int((3 * NR + 3) / 4)]}'; }
column() { awk -v c="$1" '{print $c}' "$work/rounds.txt" | quartiles; }
ratios() { awk -v a="$1" -v b="$2" '{printf "%.4f\n", $a / $b}' "$work/rounds.txt" | quartiles; }
read -r _ p_us _ <<<"$(column 1)"
read -r _ p_kib _ <<<"$(column 2)"
read -r _ f_us _ <<<"$(column 3)"
read -r _ f_kib _ <<<"$(column 4)"
read -r t_q1 t_ratio t_q3 <<<"$(ratios 1 3)"
read -r m_q1 m_ratio m_q3 <<<"$(ratios 2 4)"
verdict() { awk -v r="$1" 'BEGIN { print (r <= 1.3 ? "met" : "MISSED") }'; }
printf 'X server %s, %d alternations; medians %10s %10s %7s %15s\n' "$display" "$rounds" \
  program floor ratio "ratio quartiles"
printf '%-40s %10.1f %10.1f %7.2f %7.2f - %5.2f  goal <= 1.30: %s\n' "start-up to shown (ms)" \
  "$(awk -v v="$p_us" 'BEGIN{print v/1000}')" "$(awk -v v="$f_us" 'BEGIN{print v/1000}')" \
  "$t_ratio" "$t_q1" "$t_q3" "$(verdict "$t_ratio")"
printf '%-40s %10d %10d %7.2f %7.2f - %5.2f  goal <= 1.30: %s\n' "peak memory (KiB)" "$p_kib" \
  "$f_kib" "$m_ratio" "$m_q1" "$m_q3" "$(verdict "$m_ratio")"
[ "$(verdict "$t_ratio")" = met ] && [ "$(verdict "$m_ratio")" = met ]
