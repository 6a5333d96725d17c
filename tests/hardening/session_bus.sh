#!/usr/bin/env bash
# The program makes no session bus. Started on a virtual X display with no bus named (no
# DBUS_SESSION_BUS_ADDRESS, nothing at $XDG_RUNTIME_DIR/bus) where the bus library could
# autolaunch one (dbus-launch installed), it leaves no process behind and writes nothing in its
# home. Where the session has a bus, named by the variable or waiting at $XDG_RUNTIME_DIR/bus,
# the program connects to it, as its accessibility needs.
# Usage: session_bus.sh <Veldrano>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/launch.sh
source "$here/../../scripts/lib/launch.sh"
exe=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=
bus_pids=()
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  for pid in "${bus_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

command -v dbus-launch >/dev/null || { echo "session_bus: dbus-launch missing (dbus-x11)"; exit 1; }
program="$work/program"
mkdir -p "$program/FAQ_DIDATTICHE" "$work/cwd"
cp "$exe" "$program/Veldrano"
touch "$program/config.ini"

# shellcheck source=../../scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
xvfb_start "$work" || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
display=${xvfb_display#:}

# A private session bus at $1: its daemon's pid joins bus_pids.
start_bus() {
  local pid
  pid=$(dbus-daemon --session --fork --nopidfile --print-pid --address="unix:path=$1")
  bus_pids+=("$pid")
  for _ in $(seq 100); do
    [ -S "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# The check run once the window is up (LAUNCH_ON_UP), in the program's own environment.
cat >"$work/on_bus.sh" <<'CHECK'
# on_bus ADDRESS PID: a connection of process PID is on the bus at ADDRESS.
on_bus() {
  local name owner
  for name in $(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.ListNames | sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    owner=$(dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
      sed -n 's/^ *uint32 //p')
    [ "$owner" = "$2" ] && return 0
  done
  echo "no connection of the program on the session bus"
  return 1
}

CHECK

# run_program HOME [VAR=VALUE...]: the program until its window is up, then closed; a marker in
# its environment finds what it leaves behind.
marker="VELDRANO_BUS_PROBE=$work"
run_program() {
  local home=$1
  shift
  mkdir -p "$home"
  env -i PATH=/usr/bin:/bin DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$home" \
    LC_ALL=C.UTF-8 "$marker" ASAN_OPTIONS=detect_leaks=0 "$@" \
    bash -c "source '$here/../../scripts/lib/launch.sh'; source '$work/on_bus.sh';
      launch_until_up '$program/Veldrano' '$work/cwd' 30"
}

# The processes alive with the marker in their environment, as "pid command".
left_behind() {
  local p
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$$" ] && continue
    if { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "$marker"; then
      echo "${p#/proc/} $({ tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null)"
    fi
  done
}

echo "no session bus:"
mkdir -m 700 "$work/runtime"
if up=$(run_program "$work/home" XDG_RUNTIME_DIR="$work/runtime"); then
  ok "started and closed without a bus (up after $up s)"
else
  fail "without a bus: $up"
fi
sleep 0.5 # a forked daemon would be up by now
stray=$(left_behind)
if [ -n "$stray" ]; then
  fail "processes left behind: $stray"
  kill $(awk '{print $1}' <<<"$stray") 2>/dev/null || true
else
  ok "no process left behind"
fi
written=$(find "$work/home" "$work/runtime" -mindepth 1)
[ -z "$written" ] && ok "nothing written in its home" || fail "written: $written"

echo "a session bus named by DBUS_SESSION_BUS_ADDRESS:"
start_bus "$work/named.sock"
check "the program is on the named bus" run_program "$work/home2" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/named.sock" \
  LAUNCH_ON_UP="on_bus unix:path=$work/named.sock \$pid"

echo "a session bus at \$XDG_RUNTIME_DIR/bus:"
mkdir -m 700 "$work/runtime3"
start_bus "$work/runtime3/bus"
check "the program is on the runtime folder's bus" run_program "$work/home3" \
  XDG_RUNTIME_DIR="$work/runtime3" LAUNCH_ON_UP="on_bus unix:path=$work/runtime3/bus \$pid"

[ "$failures" -eq 0 ] && echo "session_bus: no bus made, the session's bus used"
exit "$failures"
