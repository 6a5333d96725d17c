#!/usr/bin/env bash
# The program writes no file and starts no process but the desktop's folder opener. The window's
# main paths (hardening_mainpaths) run on a virtual X display, as an unprivileged user when
# started as root, with the Program folder and the current directory read-only, under strace.
# Every call that could write, create, rename or remove a file is a failure, and so is every
# program started apart from the opener. A stand-in xdg-open (first on PATH) takes the opener's
# place and writes nothing. The session's bus, printer and runtime folder are given as a desktop
# would give them, so the libraries start no stand-ins of their own (dbus-launch) and create
# nothing; Qt only checks that the runtime folder exists (mkdir answered EEXIST). The comparison
# table tabelle/IRPEF 2026.ini lies beside the program, as installed, for the page's file chooser. LeakSanitizer
# cannot run under ptrace, so a sanitizer build runs here without it.
# Usage: no_writes.sh <hardening_mainpaths>
set -euo pipefail
driver=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  chmod -R u+w "$work"
  rm -rf "$work"
}
trap cleanup EXIT

program="$work/program"
mkdir -p "$program/tabelle" "$program/FAQ_DIDATTICHE" "$work/cwd" "$work/bin" "$work/runtime"
echo "una lezione" >"$program/FAQ_DIDATTICHE/lezione1.txt"
cp "$(dirname "${BASH_SOURCE[0]}")/../../data/tabelle/IRPEF 2026.ini" "$program/tabelle/"
printf '[Scaglioni]\nLimite1=28000\n[Aliquote]\nAliquota1=0,23\n' >"$program/config.ini"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod 755 "$work/bin/xdg-open" "$work" "$work/bin"
chmod -R a-w "$program" "$work/cwd"
chmod 700 "$work/runtime"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/runtime"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

# shellcheck source=../../scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
xvfb_start "$work" || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
display=${xvfb_display#:}

trace="$work/trace.log"
status=0
(
  cd "$work/cwd"
  env -i PATH="$work/bin:/usr/bin:/bin" DISPLAY=":$display" QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$work/runtime" HOME=/nonexistent LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8 \
    CUPS_SERVER=/nonexistent/cups.sock DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus \
    ASAN_OPTIONS=detect_leaks=0 \
    strace -f -qq -s 4096 -o "$trace" \
    -e trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir,truncate,ftruncate,link,linkat,symlink,symlinkat,execve \
    "${as_user[@]}" "$driver" "$program/"
) || status=$?

# The opener's process and its children are not the program's.
opener_pids=$(grep -E "execve\(\"$work/bin/xdg-open\"" "$trace" | awk '{print $1}' | sort -u || true)
theirs() { grep -vE "^($(echo "$opener_pids" | paste -sd'|' -)) " "$trace" || true; }
[ -n "$opener_pids" ] || theirs() { cat "$trace"; }

fail=0
if [ "$status" -ne 0 ]; then
  echo "no_writes: the main paths ended with status $status"
  fail=1
fi
if ! grep -F "\"$program/config.ini\", O_RDONLY" "$trace" >/dev/null; then
  echo "no_writes: the trace does not show config.ini being read; nothing was watched"
  fail=1
fi
if ! grep -F "\"$program/tabelle/IRPEF 2026.ini\", O_RDONLY" "$trace" >/dev/null; then
  echo "no_writes: the trace does not show the comparison table being read through the chooser"
  fail=1
fi
started=$(theirs | grep -E ' execve\(' | grep -vE "execve\(\"($driver|/usr/bin/setpriv)\"" || true)
if [ -n "$started" ]; then
  echo "no_writes: programs started besides the folder opener:"
  echo "$started"
  fail=1
fi
if [ -z "$opener_pids" ]; then
  echo "no_writes: picking a teaching file did not start the folder opener"
  fail=1
elif ! grep -E "execve\(\"$work/bin/xdg-open\", \[[^]]*\"file://$program/FAQ_DIDATTICHE/?\"" "$trace" >/dev/null; then
  echo "no_writes: the opener was not handed the teaching folder:"
  grep -E "execve\(\"$work/bin/xdg-open\"" "$trace"
  fail=1
fi
writes=$(theirs | grep -E ' (open|openat)\(.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND)|(creat|rename|renameat2?|unlink|unlinkat|mkdir|mkdirat|rmdir|truncate|ftruncate|link|linkat|symlink|symlinkat)\(' |
  grep -vE '"/dev/(null|tty)"' |
  grep -vF "mkdir(\"$work/runtime\", 0700) = -1 EEXIST" || true)
if [ -n "$writes" ]; then
  echo "no_writes: calls that write, create, rename or remove files:"
  echo "$writes"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "no_writes: no file written, only the folder opener started"
exit "$fail"
