#!/usr/bin/env bash
# Builds veldrano.ico, the Windows program icon, from the program's 32 px artwork: one picture of
# 32 x 32 pixels, 32 bits per pixel (8-bit alpha). The output is committed; run again only after
# the artwork changes.
# Usage: make-icon.sh [output file]   (default: veldrano.ico beside this script)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
art="$here/../../assets/art/veldrano-32.png"
out=${1:-$here/veldrano.ico}
[ -f "$art" ] || { echo "make-icon: missing artwork $art" >&2; exit 1; }

# An alpha channel forces the 32-bit form; -strip keeps the file free of time stamps.
convert "$art" -strip -alpha set -resize '32x32!' -define icon:auto-resize=32 "$out"
