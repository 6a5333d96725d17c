#!/usr/bin/env bash
# Packs the tested Windows build (windows-test.sh window) into its deliverables, all in one folder:
#   Veldrano-<version>-win64.zip        the portable program folder (CPack ZIP)
#   Veldrano-<version>-win64-setup.exe  the setup, per user or per machine (makensis, veldrano.nsi)
#   Veldrano-<version>-win64.msi        the same for group policy (wixl, veldrano.wxs)
#   SHA256SUMS                          the three files' SHA-256 sums
# <version> is 1.0.BUILD, BUILD the number of commits (VELDRANO_BUILD_NUMBER overrides it): every
# build rises, in the field Windows Installer compares. The setup and the msi hold the ZIP's folder.
# Signed (Authenticode: Veldrano.exe, the setup, its uninstaller, the msi) where a certificate is
# given, as windows-sign.sh reads it (VELDRANO_SIGN_PFX and its password); otherwise unsigned,
# and it says so.
# Usage: windows-package.sh [OUT_DIR]   (default build/win/out)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/windows-env.sh"
source "$here/lib/windows-pack.sh"
out=${1:-${VELDRANO_WIN_OUT:-$win_build/out}}
app=$win_build/app
version=$(pack_version)
[ -f "$app/CPackConfig.cmake" ] || {
  echo "windows-package: no Windows build in $app (run scripts/windows-test.sh window)" >&2
  exit 1
}
mkdir -p "$out"
out=$(cd "$out" && pwd)
name=Veldrano-$version-win64
# One version in the folder: the one SHA256SUMS lists.
rm -f "$out"/Veldrano-*-win64.zip "$out"/Veldrano-*-win64-setup.exe "$out"/Veldrano-*-win64.msi
cmake --build "$app" --target Veldrano >/dev/null
(cd "$app" && cpack -G ZIP -B "$app/cpack" -D CPACK_PACKAGE_FILE_NAME="$name" >/dev/null)
folder=$app/packed
rm -rf "$folder" && mkdir -p "$folder"
(cd "$folder" && unzip -q "$app/cpack/$name.zip")
pack_sign=
if [ -n "${VELDRANO_SIGN_PFX:-}" ]; then
  pack_sign=$(printf 'bash %q' "$here/windows-sign.sh")
  # The program is signed as shipped, after CPack stripped it; the ZIP is packed again around it.
  bash "$here/windows-sign.sh" "$folder/$name/Veldrano.exe"
  (cd "$folder" && rm -f "$out/$name.zip" && zip -q -X -r "$out/$name.zip" "$name")
else
  cp "$app/cpack/$name.zip" "$out/"
fi
pack_setup "$folder/$name" "$version" "$out/$name-setup.exe"
pack_msi "$folder/$name" "$version" "$out/$name.msi"

downloads=("$name.zip" "$name-setup.exe" "$name.msi")
# Beside the downloads, for whoever copies them onto a school's server: sha256sum -c SHA256SUMS.
(cd "$out" && sha256sum "${downloads[@]}" >SHA256SUMS)
echo "windows-package: in $out:"
(cd "$out" && ls -l "${downloads[@]}" | awk '{printf "  %-40s %6.1f MB\n", $9, $5 / 1048576}')
echo "  SHA256SUMS"
if [ -n "$pack_sign" ]; then
  echo "windows-package: signed Veldrano.exe, the setup, its uninstaller and the msi with $VELDRANO_SIGN_PFX${VELDRANO_SIGN_TIMESTAMP:+, timestamp from $VELDRANO_SIGN_TIMESTAMP}"
else
  echo "windows-package: not signed: no certificate given (VELDRANO_SIGN_PFX)"
fi
