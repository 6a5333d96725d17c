#!/usr/bin/env bash
# Installs what is missing, builds the program, installs it into build/default/stage with its
# config.ini, teaching-material folder, comparison tables (tabelle/) and pay slip rules
# (bustapaga/) beside it, and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
scripts/install-deps.sh build ui
cmake --preset default >/dev/null
cmake --build --preset default --target Veldrano -j "$(nproc)"
cmake --install build/default --prefix "$root/build/default/stage" >/dev/null
exec "$root/build/default/stage/bin/veldrano"
