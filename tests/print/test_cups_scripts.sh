#!/usr/bin/env bash
# The private print server ends with whoever started it: a ctest killed outright (SIGTERM from a
# cancelled CI job, SIGKILL) runs no cleanup step, and nothing of the server may stay behind.
# Usage: test_cups_scripts.sh SCRIPTS_DIR
set -uo pipefail
scripts=${1:?usage: test_cups_scripts.sh SCRIPTS_DIR}
dir=$(mktemp -d /tmp/veldrano-cups-owner.XXXXXX)
owner=

cleanup() {
  [ -n "$owner" ] && kill -9 "$owner" 2>/dev/null
  bash "$scripts/cups-stop.sh" "$dir"
}
trap cleanup EXIT

# The daemons recorded in the state directory that still run, zombies aside.
running() {
  local f pid
  for f in "$dir"/*.pid; do
    [ -f "$f" ] || continue
    pid=$(cat "$f")
    [ -r "/proc/$pid/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$pid/stat" && echo "$pid"
  done
}

# A stand-in for ctest: starts the server, then waits to be killed.
bash -c 'bash "$1/cups-start.sh" "$2" >"$2.log" 2>&1 && exec sleep 600' owner "$scripts" "$dir" &
owner=$!
for _ in $(seq 600); do
  [ -f "$dir/cupsd.pid" ] && grep -q 'cups-start: CUPS_SERVER' "$dir.log" 2>/dev/null && break
  kill -0 "$owner" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q 'cups-start: CUPS_SERVER' "$dir.log" 2>/dev/null; then
  echo "FAIL: the server did not start" >&2
  cat "$dir.log" >&2
  rm -f "$dir.log"
  exit 1
fi
rm -f "$dir.log"
daemons=$(running)
[ -n "$daemons" ] || { echo "FAIL: no daemon recorded in $dir" >&2; exit 1; }

kill -9 "$owner"
wait "$owner" 2>/dev/null
owner=
for _ in $(seq 100); do
  left=
  for pid in $daemons; do
    [ -r "/proc/$pid/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$pid/stat" && left+=" $pid"
  done
  [ -z "$left" ] && [ ! -d "$dir" ] && { echo "PASS: the server ended with its owner"; exit 0; }
  sleep 0.1
done
echo "FAIL: still running after the owner was killed:$left" >&2
left=${left# }
ps -o pid,args -p "${left// /,}" >&2
exit 1
