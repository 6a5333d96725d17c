# shellcheck shell=bash
# Sourced: xvfb_start WORKDIR [WxHxD] starts a private Xvfb (screen 1280x1024x24 unless given) on
# a display number the server picks itself (-displayfd), so scripts running side by side never
# race for one. Sets xvfb_pid and xvfb_display (":N"); returns 1 when the server did not come up
# within 5 s.
xvfb_start() {
  local file=$1/xvfb-display
  : >"$file"
  Xvfb -displayfd 3 -screen 0 "${2:-1280x1024x24}" -nolisten tcp 3>"$file" >/dev/null 2>&1 &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    sleep 0.05
  done
  [ -s "$file" ] || return 1
  xvfb_display=:$(head -n 1 "$file")
}
