#!/usr/bin/env bash
# disks.sh PROGRAM [ARG...]: runs PROGRAM in a mount namespace of its own where two small file
# systems are mounted, each holding a file "vecchia.pdf": one filled to its last block, named in
# VELDRANO_FULL_DISK, and one read-only, named in VELDRANO_READONLY_DISK. Exit code 77 (skipped)
# where no mount namespace can be made.
set -euo pipefail
if [ "${VELDRANO_DISKS_INSIDE:-}" != 1 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount --propagation private)
  else
    namespace=(unshare --map-root-user --mount --propagation private)
  fi
  "${namespace[@]}" true 2>/dev/null || { echo "disks: no mount namespace here"; exit 77; }
  VELDRANO_DISKS_INSIDE=1 exec "${namespace[@]}" bash "$0" "$@"
fi
full=$(mktemp -d)
readonly=$(mktemp -d)
trap 'umount "$full" "$readonly" 2>/dev/null; rmdir "$full" "$readonly"' EXIT
for disk in "$full" "$readonly"; do
  mount -t tmpfs -o size=64k,mode=1777 veldrano-disk "$disk"
  echo "la scheda di ieri" > "$disk/vecchia.pdf"
done
dd if=/dev/zero of="$full/fill" bs=4k 2>/dev/null || true
mount -o remount,ro "$readonly"
VELDRANO_FULL_DISK=$full VELDRANO_READONLY_DISK=$readonly "$@"
