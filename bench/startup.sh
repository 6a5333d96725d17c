#!/usr/bin/env bash
# Start-up to the first shown window, and peak memory, of the program against the floor (a bare
# Qt Widgets window), in one run that alternates the two. Offscreen, Italian locale, a Program
# folder holding config.ini and FAQ_DIDATTICHE so no notice comes up. Goals: the program within
# 1.3 times the floor's median on each figure. Usage: bench/startup.sh [rounds, default 30]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
rounds=${1:-30}
build=build/bench
scripts/install-deps.sh build ui hardening
cmake --preset bench -G Ninja >/dev/null
cmake --build --preset bench -j "$(nproc)" --target startup_veldrano startup_floor >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/FAQ_DIDATTICHE" "$work/runtime"
chmod 700 "$work/runtime"
: >"$work/program/config.ini"
run_env=(env QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8
  XDG_RUNTIME_DIR="$work/runtime")
program=("$build/bench/window/startup_veldrano" "$work/program/")
floor=("$build/bench/window/startup_floor")

# One start: wall-clock milliseconds and peak resident KiB.
measure() {
  local start end
  start=$(date +%s%N)
  "${run_env[@]}" /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(((end - start) / 1000)) $(cat "$work/rss")"
}
for _ in 1 2 3; do # page cache and font cache warm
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
verdict() { awk -v r="$1" 'BEGIN { print (r <= 1.3 ? "met" : "MISSED") }'; }
t_ratio=$(awk -v a="$p_us" -v b="$f_us" 'BEGIN { printf "%.2f", a / b }')
m_ratio=$(awk -v a="$p_kib" -v b="$f_kib" 'BEGIN { printf "%.2f", a / b }')
printf '%d rounds, medians      %12s %12s %7s\n' "$rounds" program floor ratio
printf 'start-up to shown (ms)  %12.1f %12.1f %7s  goal <= 1.30: %s\n' \
  "$(awk -v v="$p_us" 'BEGIN{print v/1000}')" "$(awk -v v="$f_us" 'BEGIN{print v/1000}')" \
  "$t_ratio" "$(verdict "$t_ratio")"
printf 'peak memory (KiB)       %12d %12d %7s  goal <= 1.30: %s\n' "$p_kib" "$f_kib" "$m_ratio" \
  "$(verdict "$m_ratio")"
[ "$(verdict "$t_ratio")" = met ] && [ "$(verdict "$m_ratio")" = met ]
