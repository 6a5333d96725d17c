# shellcheck shell=bash
# Sourced by windows-package.sh and windows-smoke.sh (after windows-env.sh): the setup and the
# msi of one program folder (the ZIP's) for a given version, so the checks can build a higher, an
# equal and a lower version of the same folder.
#   pack_version                      1.0.BUILD, BUILD the number of commits (VELDRANO_BUILD_NUMBER)
#   pack_setup FOLDER VERSION OUT     the NSIS setup (packaging/windows/veldrano.nsi)
#   pack_msi FOLDER VERSION OUT       the msi (packaging/windows/veldrano.wxs)
# With pack_sign set (a command that signs the file named last, windows-sign.sh), the setup,
# its uninstaller and the msi are signed.
pack_dir=$win_root/packaging/windows

# Windows Installer compares the first three fields: the third rises with every commit.
pack_version() {
  local build=${VELDRANO_BUILD_NUMBER:-}
  [ -n "$build" ] || build=$(git -C "$win_root" rev-list --count HEAD 2>/dev/null) || build=0
  echo "$(win_project_version | cut -d. -f1-2).$build"
}

pack_setup() { # FOLDER VERSION OUT
  local folder=$1 version=$2 out=$3 work
  work=$(mktemp -d)
  # The uninstaller removes what was shipped, each file by name: what a teacher added stays.
  (
    cd "$folder" || exit 1
    find . -type f ! -path ./config.ini | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
  ) >"$work/files.nsh"
  local defines=(-DVERSION="$version" -DSOURCE="$folder" -DFILES="$work/files.nsh"
    -DOUTFILE="$out" -DICON="$pack_dir/veldrano.ico" -DLICENSE="$win_root/LICENSE"
    -DPUBLISHER="$(win_product PUBLISHER)" -DHOMEPAGE="$(win_product HOMEPAGE)"
    -DDESCRIPTION="Veldrano - $(win_product SUMMARY)")
  [ -z "${pack_sign:-}" ] || defines+=(-DSIGN="$pack_sign")
  if ! makensis -V2 -INPUTCHARSET UTF8 "${defines[@]}" "$pack_dir/veldrano.nsi" >"$work/makensis.log" 2>&1; then
    cat "$work/makensis.log" >&2
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work"
}

# The product code follows the version: a rebuild of one version is the same product, so it
# cannot add a second entry; a higher version replaces it through the upgrade code.
pack_product_code() {
  local h
  h=$(printf 'veldrano-msi:%s' "$1" | sha1sum | tr a-f A-F)
  echo "${h:0:8}-${h:8:4}-${h:12:4}-${h:16:4}-${h:20:12}"
}

pack_msi() { # FOLDER VERSION OUT
  local folder=$1 version=$2 out=$3 work
  work=$(mktemp -d)
  # wixl takes sources relative to the current folder only: it runs beside a copy.
  cp -r "$folder" "$work/Veldrano"
  cp "$pack_dir/veldrano.ico" "$work/"
  (cd "$work" && find Veldrano -type f | sort \
    | wixl-heat -p Veldrano/ --var var.SourceDir --directory-ref INSTALLDIR --component-group Files \
      --win64 >files.wxs)
  if ! (cd "$work" && wixl -a x64 -D Version="$version" -D ProductCode="$(pack_product_code "$version")" \
      -D Publisher="$(win_product PUBLISHER)" -D Homepage="$(win_product HOMEPAGE)" \
      -D Summary="$(win_product SUMMARY)" -D SourceDir=Veldrano -D Icon=veldrano.ico -D Win64=yes \
      -o "$out" "$pack_dir/veldrano.wxs" files.wxs >wixl.log 2>&1); then
    cat "$work/wixl.log" >&2
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work"
  # What wixl cannot write, written into its tables: HKMU as the Registry table's -1 (wixl writes
  # 4, which no installer reads as "per machine or per user"); config.ini's component permanent (16) and
  # never overwritten (128), so neither an upgrade (which removes the older version first) nor a
  # removal takes a school's table away; the properties the installing service must see; and
  # PURGE=1 on removal deleting the whole folder, config.ini and a teacher's files with it
  # (deferred, as the system, after the files: 34 + 64 + 1024 + 2048).
  local config_component
  config_component=$(msiinfo export "$out" File | awk -F'\t' '$3 == "config.ini" {print $2}')
  [ -n "$config_component" ] || { echo "pack_msi: no config.ini in $out" >&2; return 1; }
  msibuild "$out" \
    -q "UPDATE \`Registry\` SET \`Root\` = -1 WHERE \`Root\` = 4" \
    -q "UPDATE \`Component\` SET \`Attributes\` = 400 WHERE \`Component\` = '$config_component'" \
    -q "UPDATE \`Property\` SET \`Value\` = 'WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;INSTALLDIR;SETUPINSTALLED;PURGE' WHERE \`Property\` = 'SecureCustomProperties'" \
    -q "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`) VALUES ('PurgeFolder', 3170, 'TARGETDIR', '\"[System64Folder]cmd.exe\" /c rd /s /q \"[INSTALLDIR]\"')" \
    -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('PurgeFolder', 'REMOVE~=\"ALL\" AND PURGE=1', 3510)"
  [ -z "${pack_sign:-}" ] || eval "$pack_sign \"\$out\""
}
