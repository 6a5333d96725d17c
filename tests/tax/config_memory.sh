#!/usr/bin/env bash
# config.ini files just under the 64 MiB cap, each a mass of lines that the reader passes over to
# reach the one key at the end, loaded with the address space limited to 256 MiB: reading keeps
# memory within a few times the file's size whatever the file holds. A file over the cap is refused.
# Usage: config_memory.sh <load_config>
set -euo pipefail
loader=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
limit_kib=$((256 * 1024))
failures=0

# name, expected output, then the command that writes the file
check() {
  local name=$1 want=$2 got
  shift 2
  mkdir "$dir/$name"
  "$@" >"$dir/$name/config.ini"
  got=$( (ulimit -v "$limit_kib" && exec "$loader" "$dir/$name") 2>&1) || true
  if [ "$got" = "$want" ]; then
    echo "ok   $name"
  else
    printf 'FAIL %s (%s bytes)\n  want: %s\n  got:  %s\n' "$name" \
      "$(stat -c %s "$dir/$name/config.ini")" "$want" "$got" >&2
    failures=$((failures + 1))
  fi
  rm -rf "${dir:?}/$name"
}

limite2='Read 28000 60000 10000000 0.23000000000000001 0.34999999999999998 0.42999999999999999'
aliquota1='Read 28000 50000 10000000 0.29999999999999999 0.34999999999999998 0.42999999999999999'

lines() { # text, count: count lines of the text (yes ends on the broken pipe)
  yes "$1" | head -n "$2" || [ "${PIPESTATUS[1]}" -eq 0 ]
}
equals() { printf '[Scaglioni]\n'; lines = 31000000; printf 'Limite2=60000\n'; }
keys() { printf '[Scaglioni]\n'; seq -f 'k%.0f=1' 5800000; printf 'Limite2=60000\n'; }
sections() { seq -f '[s%.0f]' 5800000; printf '[Aliquote]\nAliquota1=0,3\n'; }
utf16() {
  printf '\xff\xfe'
  { printf '[Scaglioni]\r\n'; lines $'=\r' 10000000; printf 'Limite2=60000\r\n'; } |
    iconv -f UTF-8 -t UTF-16LE
}

check equals "$limite2" equals
check keys "$limite2" keys
check sections "$aliquota1" sections
check utf16 "$limite2" utf16
builtin='Failed 28000 50000 10000000 0.23000000000000001 0.34999999999999998 0.42999999999999999'
check over-cap "$builtin
Errore nel caricamento del file di configurazione: Cannot read file \"$dir/over-cap/config.ini\". \
File too large (over 64 MiB)" lines '' $((64 * 1024 * 1024 + 1))

[ "$failures" -eq 0 ] || exit 1
