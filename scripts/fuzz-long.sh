#!/usr/bin/env bash
# The fuzz targets for longer: <seconds> each (default 600). What they find stays in
# build/fuzz/found/<target>; copy an input worth keeping into fuzz/corpus/<target>/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exec "$root/fuzz/run.sh" "${1:-600}"
