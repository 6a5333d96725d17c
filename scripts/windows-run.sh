#!/usr/bin/env bash
# Runs a Windows program under Wine with the MinGW runtime and the cached Qt for Windows on its
# DLL search path, in the private prefix. The Windows builds use it as their test launcher.
# Usage: windows-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows-env.sh"
win_prefix
dirs=()
win_qt_present && dirs+=("$(win_qt_prefix)/bin")
win_path "${dirs[@]}"
exec "$win_wine" "$@"
