#!/usr/bin/env bash
# Builds veldrano.ico, the Windows program icon, from the program's artwork: 16, 24, 32, 48 and
# 256 pixels, 32 bits per pixel (8-bit alpha); the 256 one stored as PNG, as Windows reads it.
# 16, 32, 48 and 256 are the artwork's own pictures; 24, which it lacks, is drawn from the 256
# one as the artwork's pictures are (assets/art/make-art.sh). The output is committed; run again
# only after the artwork changes.
# ImageMagick writes each small picture as an icon's bitmap; the file itself is put together here,
# because whether ImageMagick stores a 256-pixel picture as PNG or as a bitmap changes between its
# versions (Debian's security updates included).
# Usage: make-icon.sh [output file]   (default: veldrano.ico beside this script)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
art="$here/../../assets/art"
out=${1:-$here/veldrano.ico}
for size in 16 32 48 256; do
  [ -f "$art/veldrano-$size.png" ] || { echo "make-icon: missing artwork $art/veldrano-$size.png" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Little-endian integers of 1, 2 and 4 bytes.
u8() { printf "\\$(printf '%03o' "$1")"; }
u16() { u8 $(($1 & 255)); u8 $(($1 >> 8 & 255)); }
u32() { u16 $(($1 & 65535)); u16 $(($1 >> 16 & 65535)); }

# One picture's data: a bitmap cut out of a one-picture icon (its 6-byte header and 16-byte entry
# dropped), or the PNG itself. An alpha channel forces the 32-bit form; -strip drops time stamps.
picture() { # picture SIZE SOURCE-ARGS...
  local size=$1
  shift
  if [ "$size" -eq 256 ]; then
    convert "$@" -strip -alpha set "png32:$work/$size.data"
  else
    convert "$@" -strip -alpha set "$work/$size.ico"
    tail -c +23 "$work/$size.ico" >"$work/$size.data"
  fi
}
picture 16 "$art/veldrano-16.png"
picture 24 "$art/veldrano-256.png" -filter Lanczos -resize 24x24
picture 32 "$art/veldrano-32.png"
picture 48 "$art/veldrano-48.png"
picture 256 "$art/veldrano-256.png"

# ICONDIR (reserved, type 1 = icon, count), one 16-byte entry a picture (width and height, 0 for
# 256; colours 0; reserved; planes 1; 32 bits; size; offset), then the pictures in that order.
sizes=(16 24 32 48 256)
{
  u16 0; u16 1; u16 ${#sizes[@]}
  offset=$((6 + 16 * ${#sizes[@]}))
  for size in "${sizes[@]}"; do
    bytes=$(stat -c %s "$work/$size.data")
    u8 $((size & 255)); u8 $((size & 255)); u8 0; u8 0; u16 1; u16 32; u32 "$bytes"; u32 "$offset"
    offset=$((offset + bytes))
  done
  for size in "${sizes[@]}"; do cat "$work/$size.data"; done
} >"$work/out.ico"
mv "$work/out.ico" "$out"
