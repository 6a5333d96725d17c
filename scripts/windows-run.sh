#!/usr/bin/env bash
# Runs a Windows program under Wine with the MinGW runtime and the cached Qt for Windows on its
# DLL search path, in the private prefix. The Windows builds use it as their test launcher.
# Usage: windows-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/windows-env.sh"
# One private prefix per system locale: Wine keeps the regional settings in the prefix's
# registry, so programs of two locales side by side in one prefix would change each other's.
locale_tag=${LC_ALL:-${LANG:-C}}
export WINEPREFIX=$win_build/wine-${locale_tag%%.*}
win_prefix
win_locales
dirs=()
win_qt_present && dirs+=("$(win_qt_prefix)/bin")
win_path "${dirs[@]}"
# Qt writes its log and Qt Test's report to the debugger channel unless told to use the pipes
# (ctest reads those).
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}
# Qt's offscreen platform on Windows reads fonts from one folder: the metric-compatible
# Liberation fonts (Arial, Times New Roman, Courier New) the Linux tests draw with.
# The platform may come with options (offscreen:configfile=...).
if [[ ${QT_QPA_PLATFORM:-} == offscreen || ${QT_QPA_PLATFORM:-} == offscreen:* ]] &&
  [ -z "${QT_QPA_FONTDIR:-}" ]; then
  export QT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation2'
fi
# Wine keeps QT_* variables from Windows programs unless they come as WINEQT_*.
for name in $(compgen -e | grep '^QT_' || true); do
  export "WINE$name=${!name}"
done
exec "$win_wine" "$@"
