#!/usr/bin/env bash
# The Program folder is the running executable's own, whatever bytes its name holds and however
# long its path: a copy of ui_ownfolder (see ownfolder.cpp) started in a folder named in Latin-1
# ($'Attivit\xe0') and in one whose path is longer than PATH_MAX reads config.ini there, lists
# FAQ_DIDATTICHE there (a Latin-1 file name too, its byte shown as \xE8), hands the desktop that
# folder, and names it in its notices, titled with its own name; it never reads the current directory's files or /'s.
# Usage: own_folder.sh <ui_ownfolder>
set -euo pipefail
driver=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Decoys in the current directory: a program that looked there would show 1 as Limite1.
mkdir -p "$work/cwd/FAQ_DIDATTICHE"
printf '[Scaglioni]\nLimite1=1\n' >"$work/cwd/config.ini"
touch "$work/cwd/FAQ_DIDATTICHE/sbagliato.txt"

# stock FOLDER: the driver, config.ini (Limite1=12345) and FAQ_DIDATTICHE with two files.
stock() {
  mkdir -p "$1/FAQ_DIDATTICHE"
  cp "$driver" "$1/driver"
  printf '[Scaglioni]\nLimite1=12345\n' >"$1/config.ini"
  touch "$1/FAQ_DIDATTICHE/lezione-"$'\xe8'".txt" "$1/FAQ_DIDATTICHE/normale.pdf"
}

# expect CASE OUTPUT LINE...: every LINE is in OUTPUT, and OUTPUT has no other box.
expect() {
  local what=$1 output=$2 line
  shift 2
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$output" || fail "$what: no line '$line' in:"$'\n'"$output"
  done
  local boxes wanted
  boxes=$(grep -c '^box: ' <<<"$output" || true)
  wanted=$(printf '%s\n' "$@" | grep -c '^box: ' || true)
  [ "$boxes" -eq "$wanted" ] || fail "$what: $boxes boxes, $wanted expected:"$'\n'"$output"
}

latin1="$work/Attivit"$'\xe0'
stock "$latin1"
out=$(cd "$work/cwd" && "$latin1/driver")
expect "Latin-1 folder" "$out" "Limite1: 12345" 'entry: lezione-\xE8.txt' "entry: normale.pdf" \
  "opens: file://$work/Attivit%E0/FAQ_DIDATTICHE/"

rm -r "$latin1/FAQ_DIDATTICHE" "$latin1/config.ini"
out=$(cd "$work/cwd" && "$latin1/driver")
expect "Latin-1 folder, no start-up files" "$out" \
  "box: La cartella specificata non esiste: $work/Attivit\\xE0/FAQ_DIDATTICHE/" \
  'box: File di configurazione "config.ini" non trovato. Verranno usati i valori predefiniti.' \
  "title: driver" "Limite1: 28000"

# A path of 20 x 201 bytes below $work, past PATH_MAX (4096): reached one folder at a time.
long=$work
(
  cd "$work"
  for i in $(seq -w 1 20); do
    name="cartella-$i-$(printf '%0190d' 0)"
    mkdir "$name"
    cd "$name"
  done
  stock .
  out=$(./driver)
  expect "path past PATH_MAX" "$out" "Limite1: 12345" 'entry: lezione-\xE8.txt' \
    "entry: normale.pdf"
  rm -r FAQ_DIDATTICHE
  out=$(./driver)
  shown=$(grep '^box: La cartella specificata non esiste: ' <<<"$out" || true)
  [ "${#shown}" -gt 4096 ] && [[ "$shown" == *"/cartella-20-"*"/FAQ_DIDATTICHE/" ]] &&
    [[ "$shown" == "box: La cartella specificata non esiste: $long/cartella-01-"* ]] ||
    fail "path past PATH_MAX: the notice does not name the whole folder: ${shown:0:200}..."
  exit "$failures"
) || failures=$((failures + $?))

[ "$failures" -eq 0 ] && echo "own_folder: the Program folder is the executable's own"
exit "$failures"
