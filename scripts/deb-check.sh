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
# shellcheck source=scripts/lib/launch.sh
source "$root/scripts/lib/launch.sh"

caption="VELDRANO : SIMULATORE DIDATTICO DEL SISTEMA FISCALE ITALIANO"

installed() { dpkg-query -W -f='${Status}' veldrano 2>/dev/null | grep -q 'install ok installed'; }
remove() { DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq veldrano >/dev/null; }
if installed; then
  echo "deb-check: removing the veldrano package already installed"
  remove
fi
trap 'if installed; then remove; fi' EXIT

# --- Build ----------------------------------------------------------------------------------
cmake --preset package -B "$build" >/dev/null
cmake --build "$build" --target Veldrano -j "$(nproc)"
rm -f "$build"/veldrano_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/veldrano_*_amd64.deb)
echo "deb-check: built $deb"
dpkg-deb -f "$deb" Package Version Depends
# Without a font of Arial's widths the window falls back to a wider face and cuts its captions.
liberation_font_needed() {
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx ' *fonts-liberation2 | fonts-liberation'
}
check "the package depends on Liberation Sans, the window's font" liberation_font_needed
# Without Qt's Italian catalogue the edit boxes' menus and Qt's buttons are English.
qt_catalogue_needed() {
  dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx ' *qt6-translations-l10n'
}
check "the package depends on Qt's Italian texts" qt_catalogue_needed

# --- Install --------------------------------------------------------------------------------
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
check "apt installed the package" installed
check "/usr/bin/veldrano leads to /usr/lib/veldrano/Veldrano" \
  test "$(readlink -f /usr/bin/veldrano)" = /usr/lib/veldrano/Veldrano
check "config.ini beside the executable" test -f /usr/lib/veldrano/config.ini
check "FAQ_DIDATTICHE beside the executable" test -d /usr/lib/veldrano/FAQ_DIDATTICHE
check "tabelle/IRPEF 2026.ini beside the executable" test -f "/usr/lib/veldrano/tabelle/IRPEF 2026.ini"
check "bustapaga/Busta paga 2026.ini beside the executable" \
  test -f "/usr/lib/veldrano/bustapaga/Busta paga 2026.ini"
desktop=/usr/share/applications/it.veldrano.veldrano.desktop
check "installed desktop entry valid" desktop-file-validate "$desktop"
check "installed AppStream file valid" \
  appstreamcli validate --no-net /usr/share/metainfo/it.veldrano.veldrano.metainfo.xml
check "copyright names the licence, EUPL-1.2" \
  grep -qx 'License: EUPL-1.2' /usr/share/doc/veldrano/copyright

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
# shellcheck disable=SC2016 # the inner shell expands them
x11_check='source "$0"; LAUNCH_ON_UP="x11_window_shown \"$3\"" QT_QPA_PLATFORM=xcb \
  launch_until_up "$1" "$2" 30'
if took=$(xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$x11_check" "$root/scripts/lib/launch.sh" "$exe" "$home" "$caption" 2>&1); then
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
  rm -f "$LAUNCH_LOG"
  exit 1
fi
rm -f "$LAUNCH_LOG"
echo "deb-check: the package builds, installs, starts and removes cleanly"
