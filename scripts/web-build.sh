#!/usr/bin/env bash
# Builds the program for the browser with the Qt for WebAssembly in its cache (web-qt.sh) and
# writes the static folder build/web/out/ (with gzip and brotli copies of its large files beside
# them) and build/web/Veldrano-<version>-web.zip, whose one folder veldrano/ holds the same.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/web-env.sh"
jobs=${JOBS:-$(nproc)}
[ "$jobs" -gt 6 ] && jobs=6
qt=$(web_qt_prefix)
if ! web_qt_present; then
  echo "web-build: no Qt for WebAssembly in $qt (build it once with: bash scripts/web-qt.sh)" >&2
  exit 1
fi
echo "web: building the program with the Qt for WebAssembly in $qt"
web_forget_other_qt "$web_build/app"
"$qt/bin/qt-cmake" -S "$web_root" -B "$web_build/app" -G Ninja \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DVELDRANO_TESTS=OFF -DVELDRANO_BENCH=OFF >/dev/null
cmake --build "$web_build/app" -j "$jobs"
out=$web_build/out
rm -rf "$out"
cmake --install "$web_build/app" --prefix "$out" >/dev/null
web_precompress "$out"
# The archive holds one folder, veldrano/, which unzipped is the folder to publish.
zip_file=$web_build/Veldrano-$(web_project_version)-web.zip
stage=$web_build/zip
rm -rf "$zip_file" "$stage"
mkdir -p "$stage"
cp -al "$out" "$stage/veldrano"
(cd "$stage" && zip -qr -X "$zip_file" veldrano)
rm -rf "$stage"
echo "web: static folder $out, archive $zip_file"
