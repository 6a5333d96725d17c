#!/usr/bin/env bash
# Validates the Linux desktop files: the desktop entry (desktop-file-validate), the AppStream
# file (appstreamcli), and that both name the same application, launcher and icon.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
id=it.veldrano.veldrano
desktop=$here/$id.desktop
metainfo=$here/$id.metainfo.xml
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"

field() { sed -n "s/^$1=//p" "$desktop"; }
xpath() { xmllint --xpath "string(/component/$1)" "$metainfo"; }
[ "$(xpath id)" = "$id" ] || fail "the AppStream id is not $id"
[ "$(xpath 'launchable[@type="desktop-id"]')" = "$id.desktop" ] \
  || fail "the AppStream launchable is not $id.desktop"
[ "$(xpath 'provides/binary')" = "$(field Exec)" ] || fail "AppStream binary differs from Exec"
[ "$(field Icon)" = "$id" ] || fail "the desktop entry's Icon is not $id"
case ";$(field Categories)" in *";Education;"*) ;; *) fail "Categories lack Education" ;; esac
[ -n "$(field Comment)" ] || fail "no Comment"

[ "$failures" -eq 0 ] || exit 1
echo "linux desktop files: valid"
