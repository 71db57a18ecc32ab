#!/bin/sh
# Installs the Debian packages that building, running and testing need, and the Japanese locale, when missing.
set -eu
packages="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
libicu-dev qt6-translations-l10n fonts-ipafont fonts-noto-cjk fonts-morisawa-bizud-gothic fonts-dejavu-core fontconfig xvfb xauth xclip xdotool imagemagick
dbus-daemon at-spi2-core python3-pyatspi
ninja-build g++-mingw-w64-x86-64-posix wine wine64 locales weston qt6-wayland
cups cups-client cups-bsd poppler-utils libcups2-dev
clang libclang-rt-dev llvm
dpkg-dev desktop-file-utils appstream lintian"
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
# Wine gives Windows programs code page 932 only under a Japanese locale.
if ! locale -a | grep -qx 'ja_JP.utf8'; then
    localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
