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
source "$(dirname "${BASH_SOURCE[0]}")/../tests/install/launch.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# --- The installed tree ---------------------------------------------------------------------
program=$prefix/lib/veldrano
[ -f "$program/Veldrano" ] && [ ! -L "$program/Veldrano" ] && [ -x "$program/Veldrano" ] \
  && ok "executable lib/veldrano/Veldrano" || fail "no executable file lib/veldrano/Veldrano"
[ -f "$program/config.ini" ] && ok "config.ini beside it" || fail "no config.ini in lib/veldrano"
faq_files=$(find "$program/FAQ_DIDATTICHE" -maxdepth 1 -type f 2>/dev/null | wc -l)
[ "$faq_files" -gt 0 ] && ok "FAQ_DIDATTICHE beside it, $faq_files files" \
  || fail "no files in lib/veldrano/FAQ_DIDATTICHE"

link=$prefix/bin/veldrano
if [ -L "$link" ]; then
  case $(readlink "$link") in
    /*) fail "bin/veldrano is an absolute link: $(readlink "$link")" ;;
    *) ok "bin/veldrano is a relative link" ;;
  esac
  [ "$(readlink -f "$link")" = "$(readlink -f "$program/Veldrano")" ] \
    && ok "bin/veldrano resolves to the executable" || fail "bin/veldrano resolves elsewhere"
else
  fail "bin/veldrano is not a link"
fi

desktop=$prefix/share/applications/it.veldrano.veldrano.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" 2>/dev/null)
[ -n "$exec_name" ] && [ -e "$prefix/bin/$exec_name" ] \
  && ok "the desktop entry starts bin/$exec_name" || fail "the desktop entry's Exec is not in bin/"
icon_name=$(sed -n 's/^Icon=//p' "$desktop" 2>/dev/null)
for size in 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  got=$(identify -format '%wx%h' "$icon" 2>/dev/null || true)
  [ "$got" = "${size}x${size}" ] || fail "icon ${size}x${size}: ${got:-missing} at $icon"
done
ok "icons 32 to 256 px named after the desktop entry's Icon"
[ -f "$prefix/share/metainfo/it.veldrano.veldrano.metainfo.xml" ] && ok "AppStream file" \
  || fail "no AppStream file"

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
