#!/usr/bin/env bash
# full_spool.sh PROGRAM [ARG...]: runs PROGRAM in a mount namespace of its own where a small file
# system, filled to the last block, is mounted and named in VELDRANO_FULL_SPOOL. Exit code 77
# (skipped) where no mount namespace can be made.
set -euo pipefail
if [ "${VELDRANO_FULL_SPOOL_INSIDE:-}" != 1 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount --propagation private)
  else
    namespace=(unshare --map-root-user --mount --propagation private)
  fi
  "${namespace[@]}" true 2>/dev/null || { echo "full_spool: no mount namespace here"; exit 77; }
  VELDRANO_FULL_SPOOL_INSIDE=1 exec "${namespace[@]}" bash "$0" "$@"
fi
full=$(mktemp -d)
trap 'umount "$full" 2>/dev/null; rmdir "$full"' EXIT
mount -t tmpfs -o size=64k,mode=1777 veldrano-full "$full"
dd if=/dev/zero of="$full/fill" bs=4k 2>/dev/null || true
VELDRANO_FULL_SPOOL=$full "$@"
