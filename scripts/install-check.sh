#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and starts the installed program offscreen from
# another folder: it must find config.ini and FAQ_DIDATTICHE beside its real executable.
# Usage: install-check.sh BUILD_DIR   (the build must hold the target Veldrano)
#
# How "found them" is seen from outside: a missing file or folder brings up a modal notice
# before the window is shown, and the program takes termination requests (SIGTERM) only once its
# window is up. So SIGTERM caught (SigCgt in /proc) means start-up went past every notice; the
# request must then end it with exit code 0. The same tree without config.ini, or without
# FAQ_DIDATTICHE, started from a folder that holds both, must stay blocked: that proves the
# check can fail and that nothing is taken from the current directory.
set -euo pipefail
build=${1:?usage: install-check.sh BUILD_DIR}
build=$(cd "$build" && pwd)
# shellcheck source=scripts/lib/launch.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/launch.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

# --- The installed tree ---------------------------------------------------------------------
program=$prefix/lib/veldrano
regular_executable() { [ -f "$1" ] && [ ! -L "$1" ] && [ -x "$1" ]; }
check "lib/veldrano/Veldrano is an executable file" regular_executable "$program/Veldrano"
check "config.ini beside it" test -f "$program/config.ini"
faq_files=$(find "$program/FAQ_DIDATTICHE" -maxdepth 1 -type f 2>/dev/null | wc -l)
check "FAQ_DIDATTICHE beside it, holding files ($faq_files)" test "$faq_files" -gt 0
check "tabelle/IRPEF 2026.ini beside it" test -f "$program/tabelle/IRPEF 2026.ini"
check "bustapaga/Busta paga 2026.ini beside it" test -f "$program/bustapaga/Busta paga 2026.ini"

link=$prefix/bin/veldrano
relative_link() { [ -L "$1" ] && [[ $(readlink "$1") != /* ]]; }
check "bin/veldrano is a relative link" relative_link "$link"
check "bin/veldrano resolves to the executable" \
  test "$(readlink -f "$link")" = "$(readlink -f "$program/Veldrano")"

desktop=$prefix/share/applications/it.veldrano.veldrano.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" 2>/dev/null || true)
check "the desktop entry starts bin/${exec_name:-?}" test -n "$exec_name" -a -e "$prefix/bin/$exec_name"
icon_name=$(sed -n 's/^Icon=//p' "$desktop" 2>/dev/null || true)
for size in 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/${icon_name:-?}.png
  got=$(identify -format '%wx%h' "$icon" 2>/dev/null || true)
  check "icon ${size}x${size} named after the desktop entry's Icon" test "$got" = "${size}x${size}"
done
check "AppStream file" test -f "$prefix/share/metainfo/it.veldrano.veldrano.metainfo.xml"
check "copyright with the licence's text" \
  grep -q 'EUROPEAN UNION PUBLIC LICENCE v. 1.2' "$prefix/share/doc/veldrano/copyright"

# --- Starting the installed program ---------------------------------------------------------
export QT_QPA_PLATFORM=offscreen
decoys=$work/decoys
mkdir -p "$decoys/FAQ_DIDATTICHE"
cp "$program/config.ini" "$decoys/"
touch "$decoys/FAQ_DIDATTICHE/decoy.txt"
empty=$work/elsewhere
mkdir -p "$empty"

export LAUNCH_LOG=$work/launch.log
# A slow build (sanitizers) may take seconds to start; a blocked start waits well beyond that.
patience=4
if started=$(launch_until_up "$link" "$empty" 60); then
  ok "started through bin/veldrano from another folder, up in ${started} s, closed with code 0"
  patience=$((${started%.*} * 3 + 4))
else
  fail "started through bin/veldrano from another folder: $started"
fi

# Each case: what is taken away from a copy of the tree; the copy runs from the decoys' folder.
for missing in config.ini FAQ_DIDATTICHE; do
  copy=$work/without-$missing
  cp -a "$prefix" "$copy"
  rm -rf "${copy:?}/lib/veldrano/$missing"
  if result=$(launch_until_up "$copy/bin/veldrano" "$decoys" "$patience"); then
    fail "without $missing beside it the program started as if nothing were missing"
  elif [ "$result" = "blocked" ]; then
    ok "without $missing beside it the program waits on its notice (the folder's copy unused)"
  else
    fail "without $missing beside it: $result"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "install-check: $failures failures; the program's output:"
  cat "$LAUNCH_LOG"
  exit 1
fi
echo "install-check: the installed program finds its files beside itself"
