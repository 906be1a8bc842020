#!/bin/sh
# Installs the Debian packages the program needs to build, run, test and
# package (dpkg-dev and file let CPack find the package's dependencies;
# lintian, desktop-file-utils and appstream check the package; the
# X server, D-Bus and the AT-SPI bus let the accessibility tests run as a
# screen reader's desktop does).
# Only packages that are missing are installed; a machine that has them all
# is left alone (and needs no root).
set -eu

PACKAGES="
build-essential
cmake
qt6-base-dev
qt6-webengine-dev
qt6-webchannel-dev
qt6-multimedia-dev
fonts-ipafont-gothic
dpkg-dev
file
lintian
desktop-file-utils
appstream
xvfb
xauth
dbus
at-spi2-core
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
