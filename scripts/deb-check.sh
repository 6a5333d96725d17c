#!/usr/bin/env bash
# Builds the Debian package, installs it with apt on this machine, starts the installed program
# the way the desktop menu does (its desktop entry's command, from the home folder), first
# offscreen, then on a virtual X server where its main window must show, and removes the
# package again. Run as root on Debian 12. Usage: deb-check.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/deb}
cd "$root"
scripts/install-deps.sh build ui delivery
source "$root/tests/install/launch.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
caption="VELDRANO : SIMULATORE DIDATTICO DEL SISTEMA FISCALE ITALIANO"

installed() { dpkg-query -W -f='${Status}' veldrano 2>/dev/null | grep -q 'install ok installed'; }
remove() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq veldrano >/dev/null; }
if installed; then
  echo "deb-check: removing the veldrano package already installed"
  remove
fi
trap 'if installed; then remove; fi' EXIT

# --- Build ----------------------------------------------------------------------------------
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELDRANO_BENCH=OFF >/dev/null
cmake --build "$build" --target Veldrano -j "$(nproc)"
rm -f "$build"/veldrano_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/veldrano_*_amd64.deb)
echo "deb-check: built $deb"
dpkg-deb -f "$deb" Package Version Depends

# --- Install --------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
installed && ok "apt installed the package" || fail "the package is not installed"
[ "$(readlink -f /usr/bin/veldrano)" = /usr/lib/veldrano/Veldrano ] \
  && ok "/usr/bin/veldrano leads to /usr/lib/veldrano/Veldrano" || fail "/usr/bin/veldrano"
[ -f /usr/lib/veldrano/config.ini ] && [ -d /usr/lib/veldrano/FAQ_DIDATTICHE ] \
  && ok "config.ini and FAQ_DIDATTICHE beside the executable" || fail "files not beside it"
desktop=/usr/share/applications/it.veldrano.veldrano.desktop
desktop-file-validate "$desktop" && ok "installed desktop entry valid" || fail "desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/it.veldrano.veldrano.metainfo.xml >/dev/null \
  && ok "installed AppStream file valid" || fail "AppStream file"

# --- Start it as the menu does ----------------------------------------------------------------
command=$(sed -n 's/^Exec=//p' "$desktop")
exe=$(command -v "$command") || fail "the desktop entry's command '$command' is not on PATH"
export LAUNCH_LOG
LAUNCH_LOG=$(mktemp)
home=${HOME:-/root}

if took=$(QT_QPA_PLATFORM=offscreen launch_until_up "$exe" "$home" 30); then
  ok "offscreen: '$command' from $home up in $took s, closed with code 0"
else
  fail "offscreen: $took"
fi

# On X11 the window itself must be mapped under its caption, with no notice box beside it.
cat >"$LAUNCH_LOG.x11" <<EOF
source "$root/tests/install/launch.sh"
window_shown() {
  local tries=0
  while [ \$tries -lt 100 ]; do
    local tree
    tree=\$(xwininfo -root -tree)
    if grep -q '"Veldrano": (' <<<"\$tree"; then
      echo "a notice box is open"
      return 1
    fi
    id=\$(grep -F '"$caption"' <<<"\$tree" | awk '{print \$1}' | head -n 1)
    if [ -n "\$id" ] && xwininfo -id "\$id" | grep -q 'Map State: IsViewable'; then
      return 0
    fi
    tries=\$((tries + 1))
    sleep 0.05
  done
  echo "no main window shown"
  return 1
}
LAUNCH_ON_UP=window_shown QT_QPA_PLATFORM=xcb launch_until_up "$exe" "$home" 30
EOF
if took=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash "$LAUNCH_LOG.x11" 2>&1); then
  ok "X11: '$command' shows its main window, up in $took s, closed with code 0"
else
  fail "X11: $took"
fi

# --- Remove ---------------------------------------------------------------------------------
remove
if installed || [ -e /usr/bin/veldrano ] || [ -e /usr/lib/veldrano ] || [ -e "$desktop" ]; then
  fail "files left after removing the package"
else
  ok "apt removed the package and its files"
fi

if [ "$failures" -ne 0 ]; then
  echo "deb-check: $failures failures; the program's output:"
  cat "$LAUNCH_LOG"
  rm -f "$LAUNCH_LOG" "$LAUNCH_LOG.x11"
  exit 1
fi
rm -f "$LAUNCH_LOG" "$LAUNCH_LOG.x11"
echo "deb-check: the package builds, installs, starts and removes cleanly"
