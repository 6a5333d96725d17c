# shellcheck shell=bash
# Sourced by the scripts/windows*.sh and bench/windows-startup.sh: where the Windows build lives
# and how Wine runs it.
#   VELDRANO_WIN_BUILD  build folder of the Windows builds (default <tree>/build/win)
#   VELDRANO_QT_WIN     the Qt for Windows built by windows-qt.sh (default: the cache's)
win_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
win_build=${VELDRANO_WIN_BUILD:-$win_root/build/win}
win_toolchain=$win_root/cmake/mingw-w64-x86_64.cmake
win_mingw_dlls=(libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)

# No Mono or Gecko installer dialogs, no debug chatter; 64-bit only. The prefix (WINEPREFIX) is
# chosen by each script: windows-run.sh keeps one per system locale.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
win_wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

# The host's Qt version, which the Qt for Windows cache is keyed by.
win_qt_version() {
  local v
  v=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) || return 1
  v=${v%%+*}
  echo "${v#*:}"
}
win_qt_prefix() {
  if [ -n "${VELDRANO_QT_WIN:-}" ]; then
    echo "$VELDRANO_QT_WIN"
  else
    echo "/var/cache/veldrano/qt-$(win_qt_version)-mingw64"
  fi
}
win_qt_present() { [ -f "$(win_qt_prefix)/.complete" ]; }

# The MinGW runtime DLLs (posix threads), one full path a line.
win_mingw_runtime() {
  local dll
  for dll in "${win_mingw_dlls[@]}"; do
    realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")"
  done
}

# Lets Wine find the MinGW runtime and the given folders' DLLs (Z: is the Unix root).
win_path() {
  local dirs=() d
  while read -r d; do dirs+=("$(dirname "$d")"); done < <(win_mingw_runtime)
  dirs+=("$@")
  local out=""
  for d in "${dirs[@]}"; do out+="Z:${d//\//\\};"; done
  export WINEPATH="${out%;}"
}

# Creates the prefix WINEPREFIX once (under a lock: tests start in parallel).
win_prefix() {
  [ -f "$WINEPREFIX/.ready" ] && return 0
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.ready" ]; then
      DISPLAY= "$win_wine" wineboot -i >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}

# Wine reads the Windows regional settings from LC_ALL/LANG, but names files in the host's
# charset only where that locale exists: the Italian and English ones are compiled into a
# private folder (LOCPATH) so the tests need no change to the machine's locales.
win_locales() {
  local dir=$win_build/locale
  if [ ! -f "$dir/.ready" ]; then
    mkdir -p "$dir"
    (
      flock 9
      if [ ! -f "$dir/.ready" ]; then
        for l in it_IT en_US; do
          localedef -i "$l" -f UTF-8 "$dir/$l.UTF-8" 2>/dev/null || [ -d "$dir/$l.UTF-8" ]
        done
        touch "$dir/.ready"
      fi
    ) 9>"$dir.lock"
  fi
  export LOCPATH=$dir:/usr/lib/locale
}

# A value of cmake/product.cmake (PUBLISHER, SUMMARY, HOMEPAGE), the one place every package
# takes who makes the program from.
win_product() {
  sed -n "s/^set(VELDRANO_$1 \"\\(.*\\)\")\$/\\1/p" "$win_root/cmake/product.cmake"
}

# The version of the project, from the top-level CMakeLists.txt.
win_project_version() {
  sed -n 's/^project(Veldrano VERSION \([0-9.]*\).*/\1/p' "$win_root/CMakeLists.txt"
}
