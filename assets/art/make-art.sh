#!/usr/bin/env bash
# Draws the program's pictures with ImageMagick: the infographic of the 2024 IRPEF reform shown on
# the introduction page (768 x 582 baseline colour JPEG, and its decoded pixels packed as the
# program reads them, so that start-up decodes no JPEG) and the program icon as PNGs of 16 to
# 256 px. The outputs are committed; run again only after changing a drawing below.
# Usage: make-art.sh [output folder]   (default: the folder of this script)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$here}
mkdir -p "$out"

sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
for f in "$sans" "$bold"; do
  [ -f "$f" ] || { echo "make-art: missing font $f (package fonts-dejavu-core)" >&2; exit 1; }
done

# Reproducible files: no time stamps, no comments, no colour profiles.
png_opts=(-strip -define png:exclude-chunks=date,time)

# --- Infographic: three brackets as bars, two call-outs --------------------------------------
# Bar heights are proportional to the rates (23, 35, 43 %), 6 px per percentage point.
base=470
convert -size 768x582 xc:'#f5f1e8' \
  -fill '#1f3a5f' -draw "rectangle 0,0 768,78" \
  -font "$bold" -pointsize 30 -fill white -annotate +24+42 'RIFORMA IRPEF 2024' \
  -font "$sans" -pointsize 17 -fill '#dce6f2' -annotate +24+66 'Da quattro a tre scaglioni: i primi due accorpati al 23%' \
  -stroke '#8a8a8a' -strokewidth 2 -draw "line 40,$base 500,$base" -stroke none \
  -fill '#d62828' -draw "roundrectangle 60,$((base - 23 * 6)) 190,$base 10,10" \
  -fill '#1d4ed8' -draw "roundrectangle 210,$((base - 35 * 6)) 340,$base 10,10" \
  -fill '#15803d' -draw "roundrectangle 360,$((base - 43 * 6)) 490,$base 10,10" \
  -font "$bold" -pointsize 34 -fill white \
  -annotate +88+$((base - 23 * 6 + 46)) '23%' \
  -annotate +238+$((base - 35 * 6 + 46)) '35%' \
  -annotate +388+$((base - 43 * 6 + 46)) '43%' \
  -font "$bold" -pointsize 16 -fill '#222222' \
  -annotate +72+500 '1° scaglione' -annotate +222+500 '2° scaglione' -annotate +372+500 '3° scaglione' \
  -font "$sans" -pointsize 15 -fill '#444444' \
  -annotate +70+522 '0 - 28.000 €' -annotate +212+522 '28.001 - 50.000 €' -annotate +368+522 'oltre 50.000 €' \
  -fill '#fff4cc' -stroke '#e0a800' -strokewidth 3 -draw "roundrectangle 520,110 748,270 14,14" -stroke none \
  -font "$bold" -pointsize 18 -fill '#7a5200' -annotate +536+140 'NO TAX AREA' \
  -font "$sans" -pointsize 14 -fill '#3d2a00' \
  -annotate +536+168 'Fino a 8.500 € per il' -annotate +536+188 'lavoro dipendente:' \
  -annotate +536+208 'nessuna imposta netta' -annotate +536+228 'grazie alle detrazioni' \
  -fill '#fde2e2' -stroke '#d62828' -strokewidth 3 -draw "roundrectangle 520,300 748,460 14,14" -stroke none \
  -font "$bold" -pointsize 18 -fill '#8b1111' -annotate +536+330 'OLTRE 50.000 €' \
  -font "$sans" -pointsize 14 -fill '#4a0a0a' \
  -annotate +536+358 'Taglio di 260 € alle' -annotate +536+378 'detrazioni per oneri:' \
  -annotate +536+398 'il risparmio del nuovo' -annotate +536+418 'primo scaglione si annulla' \
  -fill '#1f3a5f' -draw "rectangle 0,548 768,582" \
  -font "$sans" -pointsize 14 -fill white -annotate +24+570 'Veldrano - materiale didattico: aliquote IRPEF per scaglione di reddito' \
  -strip -colorspace sRGB -type TrueColor -interlace none -sampling-factor 2x2 -quality 90 \
  "$out/infografica-irpef-2024.jpg"
# Decoded as Qt's JPEG reader decodes it (libjpeg's exact integer transform; test_ui_packedpicture
# holds the two pixel for pixel).
convert "$out/infografica-irpef-2024.jpg" -define jpeg:dct-method=islow RGB:- |
  python3 "$here/pack-picture.py" 768 582 >"$out/infografica-irpef-2024.vrle"

# --- Icon: a rising bar chart under a euro sign on a rounded blue tile, drawn at 256 px --------
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 256x256 xc:none \
  -fill '#1f3a5f' -draw "roundrectangle 8,8 248,248 40,40" \
  -fill '#d62828' -draw "rectangle 40,150 88,216" \
  -fill '#3b82f6' -draw "rectangle 104,114 152,216" \
  -fill '#22c55e' -draw "rectangle 168,78 216,216" \
  -font "$bold" -pointsize 96 -fill white -stroke '#1f3a5f' -strokewidth 4 \
  -gravity north -annotate +0+6 '€' \
  "${png_opts[@]}" "PNG32:$master"
for size in 16 32 48 64 128 256; do
  convert "$master" -filter Lanczos -resize "${size}x${size}" "${png_opts[@]}" \
    "PNG32:$out/veldrano-$size.png"
done
