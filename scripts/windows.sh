#!/usr/bin/env bash
# The Windows build from this Linux machine, in one command (as root on a fresh Debian 12):
# installs what it needs, builds Qt for Windows once (later runs reuse the cache), cross-builds
# Veldrano, runs its Windows tests under Wine, writes the deliverables into one folder and checks
# them under Wine on a virtual X server. Says what it built, ran and skipped.
#   bash scripts/windows.sh [OUT_DIR]        (default build/win/out)
#   VELDRANO_QT_WIN   the Qt for Windows (default /var/cache/veldrano/qt-<version>-mingw64)
#   VELDRANO_WIN_DISPLAY  an X display for the checks instead of a private Xvfb
#   VELDRANO_SIGN_PFX ... the signing certificate (scripts/windows-sign.sh); without one the
#                     packages are signed with a throwaway self-signed certificate made for this
#                     run, so that the checks verify every signature
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/windows-env.sh"
source "$here/lib/windows-pack.sh"
out=${1:-${VELDRANO_WIN_OUT:-$win_build/out}}
mkdir -p "$out"
out=$(cd "$out" && pwd)
summary=()
step() { echo; echo "=== windows: $*"; }

step "packages (scripts/packages/{build,ui,delivery,print,windows}.txt)"
"$here/install-deps.sh" build ui delivery print windows

step "Qt $(win_qt_version) for Windows"
if win_qt_present; then
  summary+=("reused   Qt for Windows in $(win_qt_prefix)")
else
  start=$SECONDS
  bash "$here/windows-qt.sh" >/dev/null
  summary+=("built    Qt for Windows into $(win_qt_prefix) ($(((SECONDS - start) / 60)) min)")
fi

step "cross-build and tests under Wine"
log=$win_build/windows-test.log
mkdir -p "$win_build"
if bash "$here/windows-test.sh" window 2>&1 | tee "$log" | grep -a -E '^windows:|tests passed|\*\*\*|FAILED'; then
  summary+=("built    Veldrano.exe and its tests (MinGW-w64, posix threads) in $win_build/app")
  summary+=("ran      $(grep -a 'tests passed' "$log" | tail -1 | sed 's/^ *//') under Wine")
else
  echo "windows: the tests under Wine failed; see $log" >&2
  exit 1
fi

step "deliverables"
if [ -n "${VELDRANO_SIGN_PFX:-}" ]; then
  summary+=("signed   with $VELDRANO_SIGN_PFX${VELDRANO_SIGN_TIMESTAMP:+, timestamp from $VELDRANO_SIGN_TIMESTAMP}")
else
  # Made afresh each run and kept outside the tree's files: for the checks only.
  throwaway=$win_build/sign-throwaway
  rm -rf "$throwaway"
  eval "$(bash "$here/windows-sign.sh" --throwaway "$throwaway")"
  export VELDRANO_SIGN_PFX VELDRANO_SIGN_PASSWORD_FILE VELDRANO_SIGN_CA
  summary+=("signed   with a throwaway self-signed certificate (no VELDRANO_SIGN_PFX given): for the checks, not for schools")
fi
bash "$here/windows-package.sh" "$out"
summary+=("wrote    $out/Veldrano-$(pack_version)-win64.zip, -setup.exe, .msi and SHA256SUMS")

step "the deliverables under Wine (Italian system, virtual X server)"
smoke=$win_build/windows-smoke.log
if bash "$here/windows-smoke.sh" "$out" 2>&1 | tee "$smoke" | grep -a -v 'setlocale'; then
  summary+=("ran      $(tail -1 "$smoke" | sed 's/^windows-smoke: //') on the installer, the ZIP and the msi")
else
  echo "windows: the checks of the deliverables failed; see $smoke" >&2
  exit 1
fi
while read -r line; do summary+=("note     ${line#note }"); done < <(grep -a '^  note ' "$smoke")

step "summary"
printf '  %s\n' "${summary[@]}"
cat <<'EOF'
  skipped  what Wine cannot show: Windows' own fonts (Segoe UI) and their metrics, a real printer
           driver's output, SmartScreen's and UAC's reading of the signatures, group policy
           deployment of the msi, the msi refusing where the setup installed, the setup asking
           for administrator rights for "per tutti gli utenti" (packaging/windows/README.md)
EOF
