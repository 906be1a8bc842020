#!/bin/sh
# Installs what is missing, builds, and opens the exam window.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
# Chromium, under the question view, refuses its sandbox as root.
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec ./build/app/mavo
