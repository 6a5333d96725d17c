# shellcheck shell=bash
# Starting the program from outside and telling whether start-up went past its notices.
# Sourced by scripts/install-check.sh, scripts/deb-check.sh and tests/hardening/session_bus.sh.
#
# The program installs its SIGTERM handler right after showing its window; a start-up notice is a
# modal box shown before that, so while one waits for a click SIGTERM is not caught.

# The caught-signal mask of a process has bit 14 (SIGTERM, 15) set. Not while the process is
# still the shell that starts the program: a shell catches SIGTERM itself until its exec.
sigterm_caught() {
  local mask
  case "$(readlink "/proc/$1/exe" 2>/dev/null)" in
  */bash | */dash | */sh | "") return 1 ;;
  esac
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (((16#$mask >> 14) & 1))
}

# The process exists and is not a zombie waiting to be reaped.
running() {
  kill -0 "$1" 2>/dev/null && [ "$(sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' \
    "/proc/$1/status" 2>/dev/null)" != Z ]
}

# launch_until_up EXE FOLDER SECONDS [ARG...]: starts EXE from FOLDER, its output into
# $LAUNCH_LOG (default /dev/null). Once its window is up, runs $LAUNCH_ON_UP (a command, if set),
# asks the program to end (SIGTERM) and prints the seconds start-up took: status 0 when the
# command passed and the program ended with exit code 0. Otherwise prints "blocked" (not up
# within SECONDS: killed) or what went wrong, with status 1.
launch_until_up() {
  local exe=$1 folder=$2 seconds=$3
  shift 3
  local start now pid code
  start=${EPOCHREALTIME/[.,]/}
  (cd "$folder" && exec "$exe" "$@") >>"${LAUNCH_LOG:-/dev/null}" 2>&1 &
  pid=$!
  while ! sigterm_caught "$pid"; do
    if ! running "$pid"; then
      code=0
      wait "$pid" || code=$?
      echo "ended on its own with code $code"
      return 1
    fi
    now=${EPOCHREALTIME/[.,]/}
    if (((now - start) > seconds * 1000000)); then
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      echo "blocked"
      return 1
    fi
    sleep 0.05
  done
  now=${EPOCHREALTIME/[.,]/}
  local took=$(((now - start) / 1000)) hook=0
  if [ -n "${LAUNCH_ON_UP:-}" ]; then
    eval "$LAUNCH_ON_UP" >&2 || hook=$?
  fi
  kill -TERM "$pid"
  local waited=0
  while running "$pid" && ((waited++ < 600)); do
    sleep 0.05
  done
  if ((waited > 600)); then
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "up after ${took} ms, but still running 30 s after SIGTERM"
    return 1
  fi
  code=0
  wait "$pid" || code=$?
  if [ "$hook" -ne 0 ]; then
    echo "up after ${took} ms, but the check on its window failed"
    return 1
  fi
  if [ "$code" -ne 0 ]; then
    echo "up after ${took} ms, but SIGTERM ended it with code $code"
    return 1
  fi
  printf '%d.%03d\n' $((took / 1000)) $((took % 1000))
}

# x11_window_shown CAPTION: on the X display, a window titled CAPTION becomes viewable within
# 5 s, and no notice box (titled with the application title, "Veldrano") is open. Needs xwininfo.
x11_window_shown() {
  local caption=$1 tries tree id
  for ((tries = 0; tries < 100; tries++)); do
    tree=$(xwininfo -root -tree)
    if grep -q '"Veldrano": (' <<<"$tree"; then
      echo "a notice box is open"
      return 1
    fi
    id=$(grep -F "\"$caption\":" <<<"$tree" | awk '{print $1}' | head -n 1)
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      return 0
    fi
    sleep 0.05
  done
  echo "no window titled '$caption' shown"
  return 1
}

# Tallying checks: `check WHAT COMMAND...` runs COMMAND and counts it as passed or failed.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
check() {
  local what=$1
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}
