#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages/*.txt (one per line, '#' comments).
# Idempotent and silent when everything is present. Usage: install-deps.sh [list ...]
# With no list names, every list is installed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$@")
if [ ${#lists[@]} -eq 0 ]; then
  lists=()
  for f in "$here"/packages/*.txt; do lists+=("$(basename "$f" .txt)"); done
fi
wanted=()
for l in "${lists[@]}"; do
  while read -r pkg _; do
    [ -n "$pkg" ] && [ "${pkg:0:1}" != "#" ] && wanted+=("$pkg")
  done < "$here/packages/$l.txt"
done
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (run as root to install): ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# No service a package brings is started by its installation (nginx would take port 80, cupsd the
# machine's printers): the checks run their own servers. The machine's own policy, if any, holds.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' >"$policy"
  chmod 755 "$policy"
  trap 'rm -f "$policy"' EXIT
fi
apt-get update -qq >/dev/null
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
