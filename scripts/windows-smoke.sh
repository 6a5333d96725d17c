#!/usr/bin/env bash
# The deliverables as a school's PC meets them, under Wine on a virtual X server with an Italian
# system: the installer runs silently, the installed program starts with no notice, 30000 gives
# its total and the chart, a teaching file opens the folder, "STAMPA" prints through the Windows
# print system (to the private CUPS queue Wine offers as a Windows printer), the uninstaller
# removes everything; the portable ZIP starts from a folder with a non-ASCII name; the msi installs
# and uninstalls. Then what a school's network meets: upgrades of either package keep an edited
# config.ini and the install folder and add no second entry, downgrades are refused, the setup
# and the msi refuse each other, the setup installs for one user without administrator rights.
# Saves a screenshot of the window (windows-30000.png) in OUT_DIR.
# Usage: windows-smoke.sh [OUT_DIR]  (the folder windows-package.sh wrote; default build/win/out)
#   VELDRANO_WIN_DISPLAY  an X display to use instead of a private Xvfb
#   VELDRANO_SIGN_CA      the root the signatures are verified against (windows-sign.sh)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/windows-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/windows-pack.sh"
out=${1:-${VELDRANO_WIN_OUT:-$win_build/out}}
out=$(cd "$out" && pwd)
# The version the packages were built with, from their names.
version=$(find "$out" -maxdepth 1 -name 'Veldrano-*-win64-setup.exe' -printf '%f\n' | sed -n 's/^Veldrano-\(.*\)-win64-setup.exe$/\1/p' | head -1)
[ -n "$version" ] || { echo "windows-smoke: no setup in $out (scripts/windows-package.sh)" >&2; exit 1; }
setup=$out/Veldrano-$version-win64-setup.exe
zip=$out/Veldrano-$version-win64.zip
msi=$out/Veldrano-$version-win64.msi
for f in "$setup" "$zip" "$msi"; do
  [ -f "$f" ] || { echo "windows-smoke: $f is missing (scripts/windows-package.sh)" >&2; exit 1; }
done

checks=0
failures=0
check() { # check WHAT COMMAND...
  local what=$1
  shift
  checks=$((checks + 1))
  if "$@"; then
    echo "  ok   $what"
  else
    echo "  FAIL $what"
    failures=$((failures + 1))
  fi
}
note() { echo "  note $*"; }

unset WINEPREFIX
work=$(mktemp -d)
chmod 755 "$work" # the print filters run as another user inside it
xvfb_pid=
cups_dir=
cleanup() {
  [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
  [ -z "$cups_dir" ] || bash "$win_root/scripts/cups-stop.sh" "$cups_dir"
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${VELDRANO_WIN_DISPLAY:-}" ]; then
  export DISPLAY=$VELDRANO_WIN_DISPLAY
else
  # shellcheck source=scripts/lib/xvfb.sh
  source "$win_root/scripts/lib/xvfb.sh"
  xvfb_start "$work" 1280x900x24 || { echo "$(basename "$0"): Xvfb did not start" >&2; exit 1; }
  export DISPLAY=$xvfb_display
fi

# The private print server (started under the C locale its checks read): Wine lists its queue
# "veldrano" as the default Windows printer.
if LC_ALL=C.UTF-8 LANG=C.UTF-8 bash "$win_root/scripts/cups-start.sh" "$work/cups" \
    >"$work/cups.log" 2>&1; then
  cups_dir=$work/cups
  export CUPS_SERVER=$cups_dir/cups.sock
  # Neither the host's client.conf and lpoptions nor the user's may name another default.
  mkdir -p "$work/print-client/home"
  export CUPS_SERVERROOT=$work/print-client HOME=$work/print-client/home
else
  note "no private CUPS server: printing is not tried ($(tail -1 "$work/cups.log"))"
fi

# A fresh prefix with an Italian system; the installed program finds its DLLs beside itself.
export LC_ALL=it_IT.UTF-8 LANG=it_IT.UTF-8
export WINEPREFIX=$win_build/wine-smoke
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
win_locales
win_prefix
unset WINEPATH
drive=$WINEPREFIX/drive_c
programs="$drive/Program Files/Veldrano"
start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
user=$(id -un)
user_menu="$drive/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
wine() { "$win_wine" "$@"; }
no_key() { ! "$win_wine" reg query "$1" >/dev/null 2>&1; }


main_title='VELDRANO : SIMULATORE DIDATTICO DEL SISTEMA FISCALE ITALIANO'
wait_for_window() { # NAME SECONDS; prints the window id
  local tries=$(($2 * 2)) id
  while [ "$tries" -gt 0 ]; do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
    tries=$((tries - 1))
  done
  return 1
}
# Message boxes are titled with the program's name.
no_notice() { ! xdotool search --name '^Veldrano$' >/dev/null 2>&1; }
pixels() { # WINDOW COLOUR: how many pixels of the window have exactly that colour
  import -window "$1" png:- 2>/dev/null \
    | convert - -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }
# Places in the window's client area, from the layout (Wine's fonts): the page tabs, the income
# box, the first teaching file, "STAMPA".
tab_calculator=(340 61) tab_report=(477 61) tab_help=(567 61)
income_box=(90 140) first_file=(180 128) stampa=(101 595)
type_income() { # WINDOW TEXT (on the calculator page)
  xdotool mousemove --window "$1" "${income_box[@]}" click --repeat 2 1
  xdotool key ctrl+a
  xdotool type --delay 60 "$2"
  sleep 2
}
close_program() { # wine's pid
  wine taskkill /im Veldrano.exe >/dev/null 2>&1 || true
  local status=0
  wait "$1" || status=$?
  [ "$status" -eq 0 ]
}
started_quietly() { # WINDOWS_PATH_OF_EXE: starts it, checks the window and no notice
  (cd "$work" && exec "$win_wine" "$1" >"$work/program.log" 2>&1) &
  program_pid=$!
  window=$(wait_for_window "$main_title" 60) || return 1
  sleep 3
  no_notice
}

echo "windows-smoke: the downloads"
sums_match() { (cd "$out" && sha256sum --quiet --strict -c SHA256SUMS); }
check "SHA256SUMS holds the right sums" sums_match
sums_list() {
  [ "$(cut -d' ' -f3 "$out/SHA256SUMS" | sort | tr '\n' ' ')" = \
    "$(printf '%s\n' "$(basename "$msi")" "$(basename "$setup")" "$(basename "$zip")" | sort | tr '\n' ' ')" ]
}
check "  of the ZIP, the setup and the msi, nothing else" sums_list
# Every program file shipped without its symbols and debugging data: a PE file's symbol table
# reads "no symbols" once stripped (in the C locale: the Italian one translates it), and no
# section is named .debug_*.
stripped() { # FOLDER: lists what is not stripped
  local f bad=() symbols sections
  while IFS= read -r -d '' f; do
    symbols=$(LC_ALL=C x86_64-w64-mingw32-objdump -t "$f")
    sections=$(LC_ALL=C x86_64-w64-mingw32-objdump -h "$f")
    grep -qx 'no symbols' <<<"$symbols" && ! grep -q ' \.debug_' <<<"$sections" || bad+=("${f#"$1"/}")
  done < <(find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
  [ ${#bad[@]} -eq 0 ] || { echo "  not stripped: ${bad[*]}"; return 1; }
}
mkdir -p "$work/unzipped"
(cd "$work/unzipped" && unzip -q "$zip")
binaries=$(find "$work/unzipped" -type f \( -iname '*.exe' -o -iname '*.dll' \) | wc -l)
check "every program file of the ZIP is stripped ($binaries files)" stripped "$work/unzipped"
signed() { bash "$win_root/scripts/windows-sign.sh" --verify "$@" 2>/dev/null; }
if [ -n "${VELDRANO_SIGN_CA:-}" ]; then
  check "the setup's signature verified" signed "$setup"
  check "the msi's signature verified" signed "$msi"
  check "Veldrano.exe's signature in the ZIP verified" signed "$work/unzipped/Veldrano-$version-win64/Veldrano.exe"
else
  note "the packages' signatures are not verified: no VELDRANO_SIGN_CA given"
fi

echo "windows-smoke: installer $(basename "$setup") (silent, per machine)"
wine "$setup" /S
wineserver -w
check "installed into Program Files" test -f "$programs/Veldrano.exe"
for f in config.ini FAQ_DIDATTICHE tabelle bustapaga translations/qtbase_it.qm LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll qt.conf \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe; do
  check "  with $f" test -e "$programs/$f"
done
check "every program file installed is stripped" stripped "$programs"
if [ -n "${VELDRANO_SIGN_CA:-}" ]; then
  check "the installed program's and uninstaller's signatures verified" \
    signed "$programs/Veldrano.exe" "$programs/Uninstall.exe"
fi
check "Start-menu entry for all users" test -f "$start_menu/Veldrano.lnk"
no_uninstall_shortcut() { ! find "$start_menu" "$user_menu" -iname '*uninst*' 2>/dev/null | grep -q .; }
check "  and no uninstall shortcut in any Start menu" no_uninstall_shortcut
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrano'
user_uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veldrano'
reg_value() { # KEY NAME: the value's type and data ("REG_SZ text")
  "$win_wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' \
    | sed -n "s/^ *$2 \{1,\}\(REG_[A-Z_]*\) \{1,\}\(.*\)$/\1 \2/p"
}
publisher=$(win_product PUBLISHER)
# The entry as a network's inventory reads it, each value of its type.
entry_values_ok() { # KEY FOLDER VERSION
  local bad=() name want got
  while IFS='|' read -r name want; do
    got=$(reg_value "$1" "$name")
    [ "$got" = "$want" ] || bad+=("$name: '$got', expected '$want'")
  done <<EOF_VALUES
DisplayName|REG_SZ Veldrano
DisplayVersion|REG_SZ $3
Publisher|REG_SZ $publisher
URLInfoAbout|REG_SZ $(win_product HOMEPAGE)
InstallLocation|REG_SZ $2
DisplayIcon|REG_SZ $2\Veldrano.exe,0
UninstallString|REG_SZ "$2\Uninstall.exe"
QuietUninstallString|REG_SZ "$2\Uninstall.exe" /S
NoModify|REG_DWORD 0x1
NoRepair|REG_DWORD 0x1
EOF_VALUES
  got=$(reg_value "$1" EstimatedSize)
  # In KiB: the folder is about 27 MB.
  [[ $got =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -gt 20000 ] \
    || bad+=("EstimatedSize: '$got'")
  [ ${#bad[@]} -eq 0 ] || { printf '  %s\n' "${bad[@]}"; return 1; }
}
# Wine writes the setup's registry values a moment after the setup has ended, later under load: a
# check of what an installer wrote is tried again for up to 30 s before it counts as failed.
settles() { # COMMAND...
  local tries=60
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { "$@"; return 1; }
    sleep 0.5
  done
}
entry_ok() { settles entry_values_ok "$@"; }
reg_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; } # KEY NAME "TYPE DATA"
check "listed under Programs and Features: version $version, publisher, folder, sizes, quiet removal" \
  entry_ok "$uninstall_key" 'C:\Program Files\Veldrano' "$version"
setup_level() { strings "$setup" | grep -o 'requestedExecutionLevel level="[^"]*"' | head -1; }
check "the setup asks for no administrator rights itself (asInvoker)" \
  test "$(setup_level)" = 'requestedExecutionLevel level="asInvoker"' 
# A version record's keys and values are UTF-16 strings, each value right after its key.
record() { # FILE KEY: the value of KEY in FILE's version record
  strings -el "$1" | grep -A1 -x "$2" | sed -n 2p
}
check "the program's version record: CompanyName $publisher" \
  test "$(record "$programs/Veldrano.exe" CompanyName)" = "$publisher"
check "  FileDescription the package's summary" \
  test "$(record "$programs/Veldrano.exe" FileDescription)" = "Veldrano - $(win_product SUMMARY)"
check "  FileVersion still 1.0.0.0" test "$(record "$programs/Veldrano.exe" FileVersion)" = 1.0.0.0
check "the setup's version record: CompanyName $publisher" \
  test "$(record "$setup" CompanyName)" = "$publisher"
manifest_ok() { # the program's manifest: Windows 10 and later only, long paths
  local text
  text=$(strings "$programs/Veldrano.exe")
  grep -q '<longPathAware[^>]*>true</longPathAware>' <<<"$text" \
    && [ "$(grep -o 'supportedOS Id="[^"]*"' <<<"$text")" = 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' ]
}
check "the program's manifest: Windows 10 and later, long paths" manifest_ok

echo "windows-smoke: the installed program"
program_pid=
check "starts with no notice (config.ini and FAQ_DIDATTICHE found beside it)" \
  started_quietly 'C:\Program Files\Veldrano\Veldrano.exe'
if [ -n "${window:-}" ]; then
  click "$window" "${tab_calculator[@]}"
  green0=$(pixels "$window" 'rgb(0,128,0)')
  red0=$(pixels "$window" 'rgb(255,0,0)')
  type_income "$window" 30000
  import -window "$window" "$out/windows-installed-30000.png"
  green=$(pixels "$window" 'rgb(0,128,0)')
  red=$(pixels "$window" 'rgb(255,0,0)')
  check "30000 writes the green total (green pixels $green0 -> $green)" [ "$green" -gt $((green0 + 800)) ]
  check "30000 draws the chart's red bar (red pixels $red0 -> $red)" [ "$red" -gt $((red0 + 3000)) ]

  click "$window" "${tab_help[@]}"
  click "$window" "${first_file[@]}"
  folder_opened() { wait_for_window FAQ_DIDATTICHE 30 >/dev/null; }
  check "a teaching file opens FAQ_DIDATTICHE in the shell" folder_opened

  if [ -n "$cups_dir" ]; then
    click "$window" "${tab_report[@]}"
    click "$window" "${stampa[@]}"
    printed=
    # Wine sets the printer up on the first job of a fresh prefix: that takes a while.
    for _ in $(seq 180); do
      printed=$(ls "$cups_dir"/printer/*.pdf 2>/dev/null | head -1) && [ -n "$printed" ] && break
      sleep 0.5
    done
    check "STAMPA sends a job through the Windows print system to the default printer" \
      test -n "$printed"
    [ -n "$printed" ] || import -window root "$out/windows-print-failed.png"
    if [ -n "$printed" ]; then
      pages=$(pdfinfo "$printed" 2>/dev/null | sed -n 's/^Pages: *//p')
      check "  one page" [ "${pages:-0}" = 1 ]
      bbox=$(gs -q -dNOPAUSE -dBATCH -sDEVICE=bbox "$printed" 2>&1 | sed -n 's/^%%BoundingBox: //p')
      if [ "$bbox" = "0 0 0 0" ]; then
        note "the page Wine's PostScript driver made is blank: it draws none of Qt's text (glyph" \
          "indices); a real printer driver on Windows is needed to see the printed report"
      else
        note "printed page bounding box: $bbox"
      fi
    fi
  fi
  check "closes with exit code 0" close_program "$program_pid"
fi

echo "windows-smoke: the screenshot (Wine's desktop window, Windows title bar)"
(cd "$work" && exec "$win_wine" explorer /desktop=Veldrano,900x700 \
  'C:\Program Files\Veldrano\Veldrano.exe' >"$work/desktop.log" 2>&1) &
desktop_pid=$!
if shot_window=$(wait_for_window "$main_title" 60); then
  sleep 2
  desktop=$(xdotool search --name '^Veldrano - Wine desktop$' | head -1)
  # The window's frame: 4 pixels each side, 23 above the client area for the caption.
  xdotool mousemove --window "$shot_window" $((tab_calculator[0] + 4)) $((tab_calculator[1] + 23)) click 1
  sleep 0.5
  xdotool mousemove --window "$shot_window" $((income_box[0] + 4)) $((income_box[1] + 23)) click --repeat 2 1
  xdotool key ctrl+a
  xdotool type --delay 60 30000
  sleep 2
  import -window "$desktop" -crop 892x693+0+0 +repage "$out/windows-30000.png"
  check "screenshot saved: $out/windows-30000.png" test -s "$out/windows-30000.png"
fi
# Wine's desktop outlives a close request: the prefix's processes end together.
wineserver -k 2>/dev/null || true
wait "$desktop_pid" 2>/dev/null || true

echo "windows-smoke: uninstaller (silent)"
wine 'C:\Program Files\Veldrano\Uninstall.exe' /S
wineserver -w
check "the program folder is gone" test ! -e "$programs"
check "the Start-menu entry is gone" test ! -e "$start_menu/Veldrano.lnk"
check "no Programs and Features entry is left" no_key "$uninstall_key"
check "no registry key of the program is left" no_key 'HKLM\Software\Veldrano'


echo "windows-smoke: the portable ZIP in a folder with a non-ASCII name"
# Not under Documents: Wine links that to the Unix home folder.
portable="$drive/Scuola/Classe 3ª – città 漢字"
mkdir -p "$portable"
(cd "$portable" && unzip -q -o "$zip")
check "starts from C:\\Scuola\\Classe 3ª – città 漢字 with no notice" \
  started_quietly "C:\\Scuola\\Classe 3ª – città 漢字\\Veldrano-$version-win64\\Veldrano.exe"
[ -n "${program_pid:-}" ] && check "closes with exit code 0" close_program "$program_pid"
wineserver -w

echo "windows-smoke: the msi (msiexec, silent)"
wine msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn
wineserver -w
check "installed into Program Files" test -f "$programs/Veldrano.exe"
# Wine's msiexec resolves ProgramMenuFolder to the user's menu even for a per-machine package.
msi_entry() { [ -f "$start_menu/Veldrano.lnk" ] || [ -f "$user_menu/Veldrano.lnk" ]; }
check "Start-menu entry" msi_entry
[ -f "$user_menu/Veldrano.lnk" ] && note "Wine put the msi's Start-menu entry in the user's menu"
check "starts with no notice" started_quietly 'C:\Program Files\Veldrano\Veldrano.exe'
[ -n "${program_pid:-}" ] && check "closes with exit code 0" close_program "$program_pid"
wineserver -w
wine msiexec /x "$(winepath -w "$msi" 2>/dev/null)" /qn
wineserver -w
# config.ini stays with its folder (its component is permanent): the next installation uses it.
program_gone() { [ ! -e "$programs/Veldrano.exe" ] && [ ! -e "$programs/Qt6Core.dll" ]; }
check "msiexec /x removes the program" program_gone
check "  and keeps config.ini" test -f "$programs/config.ini"
no_msi_entry() { ! msi_entry; }
check "  and the Start-menu entry" no_msi_entry
check "  and its registry key" no_key 'HKLM\Software\Veldrano'
rm -rf "$programs"

source "$(dirname "${BASH_SOURCE[0]}")/lib/windows-smoke-installers.sh"

echo "windows-smoke: $checks checks, $failures failed"
[ "$failures" -eq 0 ]
