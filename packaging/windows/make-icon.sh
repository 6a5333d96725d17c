#!/usr/bin/env bash
# Builds veldrano.ico, the Windows program icon, from the program's artwork: 16, 24, 32, 48 and
# 256 pixels, 32 bits per pixel (8-bit alpha); the 256 one stored as PNG, as Windows reads it.
# 16, 32, 48 and 256 are the artwork's own pictures; 24, which it lacks, is drawn from the 256
# one as the artwork's pictures are (assets/art/make-art.sh). The output is committed; run again
# only after the artwork changes.
# Usage: make-icon.sh [output file]   (default: veldrano.ico beside this script)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
art="$here/../../assets/art"
out=${1:-$here/veldrano.ico}
for size in 16 32 48 256; do
  [ -f "$art/veldrano-$size.png" ] || { echo "make-icon: missing artwork $art/veldrano-$size.png" >&2; exit 1; }
done

# An alpha channel forces the 32-bit form; -strip keeps the file free of time stamps.
convert "$art/veldrano-16.png" \( "$art/veldrano-256.png" -filter Lanczos -resize 24x24 \) \
  "$art/veldrano-32.png" "$art/veldrano-48.png" "$art/veldrano-256.png" -strip -alpha set "$out"
