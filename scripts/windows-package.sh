#!/usr/bin/env bash
# Packs the tested Windows build (windows-test.sh window) into its deliverables, all in one folder:
#   Veldrano-<version>-win64.zip        the portable program folder (CPack ZIP)
#   Veldrano-<version>-win64-setup.exe  the per-machine installer (CPack NSIS, 64-bit)
#   Veldrano-<version>-win64.msi        the same for group policy (wixl)
#   SHA256SUMS                          the three files' SHA-256 sums
# Usage: windows-package.sh [OUT_DIR]   (default build/win/out)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/windows-env.sh"
out=${1:-${VELDRANO_WIN_OUT:-$win_build/out}}
app=$win_build/app
version=$(win_project_version)
[ -f "$app/CPackConfig.cmake" ] || {
  echo "windows-package: no Windows build in $app (run scripts/windows-test.sh window)" >&2
  exit 1
}
mkdir -p "$out"
out=$(cd "$out" && pwd)
cmake --build "$app" --target Veldrano >/dev/null
(cd "$app" && cpack -G "ZIP;NSIS" -B "$app/cpack" >/dev/null)
cp "$app/cpack/Veldrano-$version-win64.zip" "$app/cpack/Veldrano-$version-win64-setup.exe" "$out/"

# The msi holds the same program folder as the ZIP. wixl takes sources relative to the current
# folder only, so it runs beside an unpacked copy.
msi=$app/msi
rm -rf "$msi" && mkdir -p "$msi"
(cd "$msi" && unzip -q "$out/Veldrano-$version-win64.zip" && mv "Veldrano-$version-win64" Veldrano)
cp "$win_root/packaging/windows/veldrano.ico" "$msi/"
(cd "$msi" && find Veldrano -type f | sort \
  | wixl-heat -p Veldrano/ --var var.SourceDir --directory-ref INSTALLDIR --component-group Files \
    --win64 >files.wxs)
(cd "$msi" && wixl -a x64 -D Version="$version" -D SourceDir=Veldrano -D Icon=veldrano.ico \
  -D Publisher="$(win_product PUBLISHER)" -D Homepage="$(win_product HOMEPAGE)" \
  -D Summary="$(win_product SUMMARY)" \
  -D Win64=yes -o "$out/Veldrano-$version-win64.msi" "$win_root/packaging/windows/veldrano.wxs" \
  files.wxs 2>"$msi/wixl.log") || {
  cat "$msi/wixl.log" >&2
  exit 1
}
downloads=("Veldrano-$version-win64.zip" "Veldrano-$version-win64-setup.exe" "Veldrano-$version-win64.msi")
# Beside the downloads, for whoever copies them onto a school's server: sha256sum -c SHA256SUMS.
(cd "$out" && sha256sum "${downloads[@]}" >SHA256SUMS)
echo "windows-package: in $out:"
(cd "$out" && ls -l "${downloads[@]}" | awk '{printf "  %-40s %6.1f MB\n", $9, $5 / 1048576}')
echo "  SHA256SUMS"
