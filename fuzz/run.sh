#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz) and runs each for <seconds> over its seed corpus, then
# once over the large inputs. New inputs go to build/fuzz/found/<target>, crashes and slow
# inputs to build/fuzz/artifacts/; the committed corpus is left as it is: copy an input worth
# keeping from build/fuzz/found/<target> into fuzz/corpus/<target>/.
# Usage: fuzz/run.sh [seconds per target, default 20]
#   fuzz/run.sh 20    the short runs of scripts/test.sh
#   fuzz/run.sh 600   a longer search, ten minutes a target
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-20}
build=build/fuzz
targets=(fuzz_numbers fuzz_config fuzz_run)

cmake --preset fuzz >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
large="$build/large"
rm -rf "$large"
fuzz/large-inputs.sh "$large"
mkdir -p "$build/artifacts"
# Runs one fuzz target, shows its summary lines, and on a failure its report.
run() {
  local t=$1 log
  log="$build/artifacts/$1-$(date +%s%N).log"
  shift
  if ! "$build/fuzz/$t" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$t-" \
    "$@" >"$log" 2>&1; then
    grep -vE '^(INFO|#[0-9]|\s+#?[0-9]|\s*$)' "$log" | head -40 >&2
    echo "fuzz: $t failed; see $log" >&2
    return 1
  fi
  grep -E '^(Executed|Done)' "$log" || true
}
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$build/found/$t"
  # One input that takes seconds would be a hang at start-up: -timeout fails it like a crash.
  # Each large input runs on its own, so one failure leaves the others checked.
  for input in "$large/$t"/*; do
    run "$t" "$input" || failed+=("$t $(basename "$input")")
  done
  run "$t" -max_total_time="$seconds" -max_len=4096 "$build/found/$t" "fuzz/corpus/$t" ||
    failed+=("$t fuzzing")
done
if [ ${#failed[@]} -gt 0 ]; then
  printf 'fuzz: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
echo "fuzz: every target passed"
