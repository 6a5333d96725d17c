#!/usr/bin/env bash
# Checks the Windows build files without a Windows toolchain: the manifest (well-formed XML and
# the settings the program needs), the resource script (preprocessed with the host's cpp and the
# MinGW headers and the product header cmake/product.cmake writes, compiled by windres and read
# back), and the icon (16, 24, 32, 48 and 256 pixels at 32 bits, the 256 one as PNG, their pixels the
# artwork's).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() { # expect WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: '$2', expected '$3'"
}

# --- Manifest -------------------------------------------------------------------------------
manifest=$here/veldrano.manifest
if xmllint --noout "$manifest"; then
  x() { xmllint --xpath "$1" "$manifest" 2>/dev/null || true; }
  el() { echo "//*[local-name()='$1']"; }
  expect "dpiAwareness" "$(x "normalize-space($(el dpiAwareness))")" "PerMonitorV2, PerMonitor"
  expect "dpiAware" "$(x "normalize-space($(el dpiAware))")" "true/pm"
  expect "execution level" "$(x "string($(el requestedExecutionLevel)/@level)")" asInvoker
  expect "uiAccess" "$(x "string($(el requestedExecutionLevel)/@uiAccess)")" false
  controls="$(el dependentAssembly)/*[local-name()='assemblyIdentity']"
  expect "common controls" "$(x "string($controls/@name)")" Microsoft.Windows.Common-Controls
  expect "common controls version" "$(x "string($controls/@version)")" 6.0.0.0
  expect "common controls key" "$(x "string($controls/@publicKeyToken)")" 6595b64144ccf1df
  # Windows 10 and 11 only, the systems Qt 6 supports.
  expect "supportedOS" "$(x "string($(el supportedOS)/@Id)")" "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
  expect "supportedOS entries" "$(x "count($(el supportedOS))")" 1
  expect "longPathAware" "$(x "normalize-space($(el longPathAware))")" true
  expect "longPathAware namespace" "$(x "namespace-uri($(el longPathAware))")" \
    http://schemas.microsoft.com/SMI/2016/WindowsSettings
else
  fail "veldrano.manifest is not well-formed XML"
fi

# --- Resource script ------------------------------------------------------------------------
mingw_include=/usr/share/mingw-w64/include
if ! command -v x86_64-w64-mingw32-windres >/dev/null || [ ! -f "$mingw_include/winver.h" ]; then
  fail "windres or the MinGW headers are missing (scripts/packages/delivery.txt)"
elif cmake -D HEADER="$work/product.h" -P "$root/cmake/product.cmake" \
    && x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc-header \
    --preprocessor-arg=-D_WIN32 --preprocessor-arg=-D_WIN64 --preprocessor-arg=-DRC_INVOKED \
    -I "$mingw_include" -I "$work" -i "$here/veldrano.rc" -O res -o "$work/veldrano.res" \
    && x86_64-w64-mingw32-windres -i "$work/veldrano.res" -O rc -o "$work/readback.rc"; then
  rc=$work/readback.rc
  version=$(sed -n 's/^project(Veldrano VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt").0
  expect "project version" "$version" 1.0.0.0
  commas=${version//./, }
  grep -q "^ FILEVERSION $commas\$" "$rc" || fail "FILEVERSION is not $commas"
  grep -q "^ PRODUCTVERSION $commas\$" "$rc" || fail "PRODUCTVERSION is not $commas"
  grep -q 'BLOCK "040904E4"' "$rc" || fail "no string block for US English, code page 1252"
  grep -q '"Translation", 0x409, 1252' "$rc" || fail "Translation is not 0x0409, 1252"
  grep -q "^LANGUAGE 9, 1" "$rc" || fail "the resources are not in US English"
  for key in FileVersion ProductVersion; do
    grep -q "VALUE \"$key\", \"$version\"" "$rc" || fail "$key is not $version"
  done
  for key in FileDescription ProductName OriginalFilename; do
    grep -q "VALUE \"$key\", \"[^\"]" "$rc" || fail "$key is empty or missing"
  done
  grep -q "VALUE \"OriginalFilename\", \"Veldrano.exe\"" "$rc" || fail "OriginalFilename"
  # The publisher and the description the Debian package has too.
  product() { sed -n "s/^set(VELDRANO_$1 \"\\(.*\\)\")\$/\\1/p" "$root/cmake/product.cmake"; }
  publisher=$(product PUBLISHER)
  [ -n "$publisher" ] || fail "no publisher in cmake/product.cmake"
  grep -qF "VALUE \"CompanyName\", \"$publisher\"" "$rc" || fail "CompanyName is not '$publisher'"
  grep -qF "VALUE \"FileDescription\", \"Veldrano - $(product SUMMARY)\"" "$rc" \
    || fail "FileDescription is not the package's summary"
  grep -q 'Has 5 elements' "$rc" || fail "the icon group does not hold five pictures"
else
  fail "windres rejects veldrano.rc"
fi

# --- Icon -----------------------------------------------------------------------------------
# ICONDIR: reserved 0, type 1, count; then 16 bytes per picture: width, height (0 for 256),
# colours, 0, planes (2 bytes), bits per pixel (2 bytes), size and offset.
read -r -a head <<<"$(od -A n -t u2 -N 6 "$here/veldrano.ico")"
expect "icon file type and count" "${head[*]}" "0 1 5"
pictures=()
for i in 0 1 2 3 4; do
  read -r -a entry <<<"$(od -A n -t u1 -j $((6 + 16 * i)) -N 2 "$here/veldrano.ico")"
  bits=$(od -A n -t u2 -j $((12 + 16 * i)) -N 2 "$here/veldrano.ico" | tr -d ' ')
  pictures+=("$((entry[0] == 0 ? 256 : entry[0]))x$((entry[1] == 0 ? 256 : entry[1]))@$bits")
done
expect "icon pictures" "${pictures[*]}" "16x16@32 24x24@32 32x32@32 48x48@32 256x256@32"
# What Windows shows, not the bytes a given ImageMagick writes: the 256 picture stored as PNG, and
# every picture's decoded pixels, alpha included, those of the artwork (16, 32, 48 and 256 exactly;
# 24 within a small error of the artwork's 256 drawn again at 24, as resampling differs between
# versions of the tool).
png_offset=$(od -A n -t u4 -j $((6 + 16 * 4 + 12)) -N 4 "$here/veldrano.ico" | tr -d ' ')
expect "256 picture's format" "$(od -A n -t x1 -j "$png_offset" -N 4 "$here/veldrano.ico" | tr -d ' ')" \
  89504e47
art=$root/assets/art
same_pixels() { # same_pixels INDEX IMAGE METRIC LIMIT
  local got
  got=$(compare -metric "$3" "$here/veldrano.ico[$1]" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
  awk -v got="$got" -v limit="$4" 'BEGIN { exit !(got ~ /^[0-9.e+-]+$/ && got + 0 <= limit + 0) }' \
    || fail "icon picture $1 differs from $2 ($3 $got, at most $4)"
}
for entry in 0:16 2:32 3:48 4:256; do
  same_pixels "${entry%%:*}" "$art/veldrano-${entry#*:}.png" AE 0
done
convert "$art/veldrano-256.png" -filter Lanczos -resize 24x24 -alpha set "$work/art-24.png"
same_pixels 1 "$work/art-24.png" RMSE 0.01

[ "$failures" -eq 0 ] || exit 1
echo "windows resources: manifest, version record and icon as required"
