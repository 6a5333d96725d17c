# shellcheck shell=bash
# Sourced by windows-smoke.sh once the first checks are done, in its prefix and with its helpers
# (check, note, wine, reg_value, reg_is, settles, entry_ok, no_key): what a school's network meets
# over the years. The same program folder is packed again with a higher version (and once more
# with the same one) to upgrade to.

build=${version##*.}
next=${version%.*}.$((build + 1))
folder=$work/unzipped/Veldrano-$version-win64
pack_setup "$folder" "$next" "$work/next-setup.exe"
pack_msi "$folder" "$next" "$work/next.msi"
pack_msi "$folder" "$next" "$work/next-rebuilt.msi"
msi_w() { winepath -w "$1" 2>/dev/null; }
exit_code() { # COMMAND...: prints the exit code, after the prefix's processes end
  local status=0
  "$@" >/dev/null 2>&1 || status=$?
  wineserver -w
  echo "$status"
}
# Entries of Programs and Features named Veldrano, for all users and for this one: the
# DisplayName values under an Uninstall key (Windows Installer keeps a copy elsewhere too).
entries() {
  wineserver -w
  awk '/^\[/ { entry = index($0, "\\\\CurrentVersion\\\\Uninstall\\\\") > 0 }
       entry && $0 == "\"DisplayName\"=\"Veldrano\"" { n++ } END { print n + 0 }' \
    "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"
}
edited='; tabella modificata dalla scuola'

echo "windows-smoke: the setup's upgrades"
wine "$setup" /S
wineserver -w
echo "$edited" >>"$programs/config.ini"
echo 'Appunti del docente' >"$programs/FAQ_DIDATTICHE/Lezione del docente.txt"
check "an upgrade to $next ends with code 0" test "$(exit_code wine "$work/next-setup.exe" /S)" = 0
check "  keeps the edited config.ini" grep -qxF "$edited" "$programs/config.ini"
check "  keeps the teacher's file in FAQ_DIDATTICHE" test -f "$programs/FAQ_DIDATTICHE/Lezione del docente.txt"
one_entry_of() { [ "$(entries) $(reg_value "$uninstall_key" DisplayVersion)" = "1 REG_SZ $1" ]; }
check "  and leaves one entry, version $next" settles one_entry_of "$next"
check "the older setup refuses to downgrade (exit code 3)" test "$(exit_code wine "$setup" /S)" = 3
check "  and leaves $next installed" settles reg_is "$uninstall_key" DisplayVersion "REG_SZ $next"
check "  /FORCE downgrades" test "$(exit_code wine "$setup" /S /FORCE)" = 0
check "  to $version, still one entry" settles one_entry_of "$version"
# The msi's launch condition reads the setup's entry through AppSearch, which Wine's msiexec
# does not answer from the registry: that refusal needs a real Windows.
note "not tried under Wine: the msi refusing where the setup installed (Wine's AppSearch finds no" \
  "registry value)"

echo "windows-smoke: the setup's removal"
wine "$programs/Uninstall.exe" /S
wineserver -w
check "removal keeps the edited config.ini" grep -qxF "$edited" "$programs/config.ini"
check "  and the teacher's file" test -f "$programs/FAQ_DIDATTICHE/Lezione del docente.txt"
check "  and removes the program" test ! -e "$programs/Veldrano.exe" -a ! -e "$programs/Uninstall.exe"
check "  and the entry" no_key "$uninstall_key"
wine "$setup" /S
wineserver -w
check "a new installation uses the kept config.ini" grep -qxF "$edited" "$programs/config.ini"
wine "$programs/Uninstall.exe" /S /PURGE
wineserver -w
check "removal with /PURGE removes the whole folder" test ! -e "$programs"

echo "windows-smoke: the setup in a folder of the administrator's choice"
chosen="$drive/Scuola/Programmi/Veldrano"
wine "$setup" /S '/D=C:\Scuola\Programmi\Veldrano'
wineserver -w
check "/D= installs into C:\\Scuola\\Programmi\\Veldrano" test -f "$chosen/Veldrano.exe"
check "an upgrade without /D= ends with code 0" test "$(exit_code wine "$work/next-setup.exe" /S)" = 0
check "  stays in that folder" test -f "$chosen/Veldrano.exe" -a ! -e "$programs"
check "  its entry says so" entry_ok "$uninstall_key" 'C:\Scuola\Programmi\Veldrano' "$next"
wine "$chosen/Uninstall.exe" /S
wineserver -w
check "the removal leaves nothing of an unedited installation" test ! -e "$chosen"

echo "windows-smoke: the setup for one user (solo per me)"
mine="$drive/users/$user/AppData/Local/Programs/Veldrano"
wine "$setup" /S /CURRENTUSER
wineserver -w
check "/CURRENTUSER installs into the user's programs folder" test -f "$mine/Veldrano.exe"
check "  with the user's Start-menu entry" test -f "$user_menu/Veldrano.lnk"
check "  the entry under HKCU" entry_ok "$user_uninstall_key" \
  "C:\\users\\$user\\AppData\\Local\\Programs\\Veldrano" "$version"
check "  nothing for all users" no_key "$uninstall_key"
check "  starts with no notice" started_quietly "C:\\users\\$user\\AppData\\Local\\Programs\\Veldrano\\Veldrano.exe"
[ -n "${program_pid:-}" ] && check "  closes with exit code 0" close_program "$program_pid"
wineserver -w
check "a switch for all users over it is refused (exit code 5)" \
  test "$(exit_code wine "$work/next-setup.exe" /S /ALLUSERS)" = 5
check "its upgrade stays the user's" test "$(exit_code wine "$work/next-setup.exe" /S)" = 0
check "  version $next under HKCU" settles reg_is "$user_uninstall_key" DisplayVersion "REG_SZ $next"
quiet=$(reg_value "$user_uninstall_key" QuietUninstallString)
quiet=${quiet#REG_SZ }
# The command an inventory tool runs: "<folder>\Uninstall.exe" /S.
eval "wine $(sed 's/\\/\\\\/g' <<<"$quiet")"
wineserver -w
check "its QuietUninstallString removes it" test ! -e "$mine"
check "  with its entry and Start-menu entry" \
  bash -c "! '$win_wine' reg query '$user_uninstall_key' >/dev/null 2>&1 && [ ! -e '$user_menu/Veldrano.lnk' ]"

echo "windows-smoke: the msi's upgrades"
wine msiexec /i "$(msi_w "$msi")" /qn
wineserver -w
echo "$edited" >>"$programs/config.ini"
check "the setup refuses where the msi installed (exit code 4)" test "$(exit_code wine "$setup" /S)" = 4
check "an msi of $next replaces $version (code 0)" \
  test "$(exit_code wine msiexec /i "$(msi_w "$work/next.msi")" /qn)" = 0
check "  one entry" test "$(entries)" = 1
check "  the edited config.ini kept" grep -qxF "$edited" "$programs/config.ini"
check "  in the remembered folder" test -f "$programs/Veldrano.exe"
rebuilt=$(exit_code wine msiexec /i "$(msi_w "$work/next-rebuilt.msi")" /qn)
check "a rebuild of $next adds no second entry (exit code $rebuilt)" test "$(entries)" = 1
older=$(exit_code wine msiexec /i "$(msi_w "$msi")" /qn)
check "the older msi is refused (exit code $older)" test "$older" != 0
check "  $next stays, one entry" test "$(entries)" = 1 -a -f "$programs/Veldrano.exe"
wine msiexec /x "$(msi_w "$work/next.msi")" /qn PURGE=1 || true
wineserver -w
check "msiexec /x with PURGE=1 removes the whole folder" test ! -e "$programs"
check "  and every entry" test "$(entries)" = 0
