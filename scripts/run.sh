#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh build ui
cmake --preset default -G Ninja >/dev/null
cmake --build --preset default --target Veldrano -j "$(nproc)"
exec build/default/ui/Veldrano
