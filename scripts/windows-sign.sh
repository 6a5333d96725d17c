#!/usr/bin/env bash
# Signs Windows files in place with Authenticode (osslsigncode, SHA-256), or verifies them.
# The certificate comes from the environment only, never from the tree:
#   VELDRANO_SIGN_PFX            the PKCS#12 file (certificate, chain and key)
#   VELDRANO_SIGN_PASSWORD_FILE  a file holding its password (or VELDRANO_SIGN_PASSWORD, which is
#                                written to a private temporary file: it never reaches a command line)
#   VELDRANO_SIGN_TIMESTAMP      a timestamp server's URL (RFC 3161), where one is given
#   VELDRANO_SIGN_CA             for --verify: the PEM file of the trusted root
# Usage: windows-sign.sh FILE...          signs each (exit 3 when no certificate is given)
#        windows-sign.sh --verify FILE... verifies each signature against VELDRANO_SIGN_CA
#        windows-sign.sh --throwaway DIR  makes a self-signed test certificate in DIR and prints
#                                         the variables that use it (for the checks only)
set -euo pipefail

case ${1:-} in
  --throwaway)
    dir=${2:?usage: windows-sign.sh --throwaway DIR}
    mkdir -p "$dir"
    chmod 700 "$dir"
    # A fresh key each time, valid for a day: it signs the test path's packages, nothing else.
    openssl req -x509 -newkey rsa:3072 -sha256 -days 1 -nodes -subj '/CN=Veldrano test signing (not for distribution)' \
      -addext 'keyUsage=critical,digitalSignature' -addext 'extendedKeyUsage=codeSigning' \
      -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
    head -c 24 /dev/urandom | base64 >"$dir/password"
    openssl pkcs12 -export -inkey "$dir/key.pem" -in "$dir/cert.pem" -out "$dir/test.pfx" \
      -passout "file:$dir/password"
    rm -f "$dir/key.pem"
    printf 'VELDRANO_SIGN_PFX=%q\nVELDRANO_SIGN_PASSWORD_FILE=%q\nVELDRANO_SIGN_CA=%q\n' \
      "$dir/test.pfx" "$dir/password" "$dir/cert.pem"
    exit 0
    ;;
  --verify)
    shift
    ca=${VELDRANO_SIGN_CA:?windows-sign: VELDRANO_SIGN_CA names no root certificate}
    status=0
    for f in "$@"; do
      if osslsigncode verify -CAfile "$ca" -in "$f" >"$f.verify.log" 2>&1; then
        rm -f "$f.verify.log"
      else
        echo "windows-sign: $f: signature not verified (see $f.verify.log)" >&2
        status=1
      fi
    done
    exit "$status"
    ;;
esac

[ $# -gt 0 ] || { echo "usage: windows-sign.sh FILE..." >&2; exit 2; }
if [ -z "${VELDRANO_SIGN_PFX:-}" ]; then
  echo "windows-sign: no certificate (VELDRANO_SIGN_PFX): not signed" >&2
  exit 3
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
password=${VELDRANO_SIGN_PASSWORD_FILE:-}
if [ -z "$password" ]; then
  password=$work/password
  (umask 077 && printf '%s' "${VELDRANO_SIGN_PASSWORD:-}" >"$password")
fi
args=(-pkcs12 "$VELDRANO_SIGN_PFX" -readpass "$password" -h sha256 -n Veldrano)
[ -z "${VELDRANO_SIGN_TIMESTAMP:-}" ] || args+=(-ts "$VELDRANO_SIGN_TIMESTAMP")
for f in "$@"; do
  rm -f "$work/signed"
  osslsigncode sign "${args[@]}" -in "$f" -out "$work/signed" >"$work/log" 2>&1 || {
    cat "$work/log" >&2
    exit 1
  }
  cat "$work/signed" >"$f"
done
