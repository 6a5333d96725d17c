#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the normal build, then the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

cmake --preset ci -G Ninja >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

# The engine and its suite cross-built for 64-bit Windows (MinGW-w64) and run under Wine.
bash scripts/windows-test.sh engine

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Known leaks of the libraries below Qt; each line of the file gives its reason.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
cmake --preset asan -G Ninja >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# Each libFuzzer target for 20 seconds over its seed corpus, and once over the large inputs.
fuzz/run.sh 20
