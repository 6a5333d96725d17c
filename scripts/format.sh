#!/usr/bin/env bash
# Rewrites every tracked C++ file as clang-format 14 writes it under the committed .clang-format:
# the files and the formatter that the check in scripts/test.sh reads.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh build
# shellcheck source=scripts/lib/cpp-files.sh
source scripts/lib/cpp-files.sh
cpp_files | xargs -0 "$cpp_format" -i
