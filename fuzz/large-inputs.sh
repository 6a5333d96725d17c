#!/usr/bin/env bash
# Writes the inputs too large for a seed corpus into <dir>/<target>/: a 1 MiB line, hundreds of
# thousands of sections or keys, 10,000-character and 300-digit numbers. Usage: large-inputs.sh dir
set -euo pipefail
out=$(mkdir -p "$1" && cd "$1" && pwd)
mkdir -p "$out/fuzz_config" "$out/fuzz_numbers" "$out/fuzz_run"
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }

cd "$out/fuzz_config"
{ printf '[Scaglioni]\nLimite1='; repeat 7 1048576; printf '\nLimite2=1\n'; } >line-1mib
# Cut at 2047 characters this reads as 0.
{ printf '[Scaglioni]\nLimite1='; repeat 0 1048576; printf '1\n'; } >line-1mib-zeros
repeat '\0' 1048576 >nul-1mib
{ printf '[Scaglioni]\n'; for ((i = 0; i < 50000; i++)); do printf 'Limite%d=%d\r' "$i" "$i"; done; } >lone-cr
seq -f '[s%g]' 1 200000 >sections
printf '[Scaglioni]\nLimite1=1\n' >>sections
{ printf '[Scaglioni]\n'; seq -f 'k%g=1' 1 200000; printf 'Limite3=5\n'; } >keys
{ printf '[Aliquote]\r\nAliquota1=0,3\r\n'; seq -f '[s%g]' 1 5000 | sed 's/$/\r/'; } |
  iconv -f UTF-8 -t UTF-16LE >utf16-no-bom
{ printf '\xff\xfe'; cat utf16-no-bom; } >utf16-bom

cd "$out/fuzz_numbers"
{ printf I; repeat 9 10000; } >digits-10000
{ printf I; repeat 9 300; } >digits-300
{ printf 'I0,'; repeat 0 10000; printf 1; } >decimals-10000
{ printf 'P'; repeat ' ' 10000; printf '5e-'; repeat 0 9990; printf 1; } >spaces-10000
{ printf I; repeat x 10000; } >letters-10000

cd "$out/fuzz_run"
{ printf 'I\n1'; repeat 0 299; printf '\n'; } >income-300-digits
{ printf 'I\n'; repeat 5 10000; printf '\n'; } >income-10000
{ printf 'I\n1E300\n1'; repeat 9 300; printf '\n1-1'; repeat 0 300; printf '\n'; } >items-300-digits
