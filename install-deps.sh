#!/bin/sh
# Installs the Debian packages that building, running and testing need, when missing.
set -eu
packages="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
libicu-dev qt6-translations-l10n fonts-ipafont fontconfig xvfb xauth xclip xdotool imagemagick"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
fi
