#!/usr/bin/env bash
# Installs what is missing, checks the C++ format, builds and runs every test: the normal build,
# the engine cross-built for Windows, the engine built for the browser, then the sanitizer build,
# then short fuzzing runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# JOBS caps the parallel build and test jobs on a shared machine.
jobs=${JOBS:-$(nproc)}

# Every tracked C++ file as clang-format 14 writes it under the committed .clang-format
# (scripts/format.sh rewrites them so).
# shellcheck source=scripts/lib/cpp-files.sh
source scripts/lib/cpp-files.sh
cpp_files | xargs -0 "$cpp_format" --dry-run --Werror

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

# Cross-built for 64-bit Windows (MinGW-w64) and run under Wine: the engine's suite always, the
# window's suites when the Qt for Windows is in its cache (scripts/windows-qt.sh; never built here).
bash scripts/windows-test.sh

# Built with emscripten: the engine's suite under node always, the program checked in headless
# Chromium when the Qt for WebAssembly is in its cache (scripts/web-qt.sh; never built here).
bash scripts/web-test.sh

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Known leaks of the libraries below Qt; each line of the file gives its reason.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# Each libFuzzer target for 20 seconds over its seed corpus, and once over the large inputs.
fuzz/run.sh 20
