#!/usr/bin/env bash
# Fetches and unpacks Debian's qt6-base source of the host's Qt version once, Debian's patches
# applied, into <work>/src-<version>/qtbase, and prints that folder. Callers treat it as
# read-only: a build that patches Qt copies it first.
#   VELDRANO_QT_WORK scratch folder (default /var/cache/veldrano/work)
set -euo pipefail
work=${VELDRANO_QT_WORK:-/var/cache/veldrano/work}
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
src=$work/src-$host_version
if [ -d "$src/qtbase" ]; then
  echo "$src/qtbase"
  exit 0
fi
mkdir -p "$work"
# A private apt state with deb-src entries copied from the machine's own sources, so the
# system's lists stay as they are and no mirror is written down here.
state=$work/apt
mkdir -p "$state/sources.list.d" "$state/lists/partial" "$state/cache/archives/partial"
rm -f "$state/sources.list.d/"*
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$state/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$state/sources.list.d/$(basename "$f" .list).list"
done
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$state/sources.list.d"
  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "Debug::NoLocking=1")
echo "qt-source: fetching the qt6-base $host_version source" >&2
apt-get "${apt_opts[@]}" update -qq
rm -rf "$src" && mkdir -p "$src/dl"
(cd "$src/dl" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$host_version" >/dev/null)
dsc=$(ls "$src/dl"/qt6-base_*.dsc)
# Unpacked beside, then moved: a half-unpacked folder is never taken for a finished one.
dpkg-source --no-check -x "$dsc" "$src/qtbase.part" >/dev/null
mv "$src/qtbase.part" "$src/qtbase"
echo "$src/qtbase"
