#!/usr/bin/env bash
# Stops the private print system that cups-start.sh STATE_DIR started, and removes STATE_DIR.
# Ends only the daemons recorded there, each checked to still be ours.
set -uo pipefail
dir=${1:?usage: cups-stop.sh STATE_DIR}
[ -d "$dir" ] || exit 0

pids=()
for f in "$dir"/cupsd.pid "$dir"/ippeveprinter.pid "$dir"/dbus.pid "$dir"/watcher.pid; do
  [ -f "$f" ] || continue
  pid=$(cat "$f")
  [ "$pid" = "$$" ] && continue # the watcher, now running this script
  # A recycled pid would belong to a process whose command line does not name our directory.
  if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF "$dir"; then
    kill "$pid" 2>/dev/null && pids+=("$pid")
  fi
done
alive() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat"; }
for pid in "${pids[@]}"; do
  for _ in $(seq 50); do
    alive "$pid" || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
done
rm -rf "$dir"
