#!/usr/bin/env bash
# The browser build in one command (as root on a fresh Debian 12 machine): installs its packages,
# builds Qt for WebAssembly once into /var/cache/veldrano (scripts/web-qt.sh), runs the engine's
# suite under node, builds the program, writes the static folder build/web/out/ and
# build/web/Veldrano-<version>-web.zip, checks the folder in headless Chromium and the server
# configurations of its README.txt with nginx, Apache and busybox httpd.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/web-env.sh"
bash "$here/install-deps.sh" build ui web web-servers
JOBS=${JOBS:-6} bash "$here/web-qt.sh"
bash "$here/web-test.sh" engine
bash "$here/web-test.sh" browser
echo
echo "web: built      $web_build/out/ (static folder: serve it, open index.html)"
echo "web: built      $web_build/Veldrano-$(web_project_version)-web.zip"
echo "web: ran        the engine's suite under node; the browser check in headless Chromium; the servers' check"
echo "web: screenshot $web_build/web-30000.png, $web_build/web-30000-help.png (a note on HELP)"
