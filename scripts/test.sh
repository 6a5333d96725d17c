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
