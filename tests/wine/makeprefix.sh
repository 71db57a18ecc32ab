#!/bin/sh
# Makes the Wine prefix every Windows test run copies: booted once, with its user folders its own.
set -eu
prefix=$1
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
home=$(mktemp -d /tmp/somora-wineboot.XXXXXX)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$home"' EXIT INT TERM
export HOME="$home" WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8
unset DISPLAY
wine wineboot --init
wineserver -w
# Wine links the desktop and the document folders to the home it was booted
# in, which is gone; each copy gets real folders instead.
for link in "$prefix"/drive_c/users/*/*; do
    if [ -L "$link" ]; then
        rm "$link"
        mkdir "$link"
    fi
done
touch "$prefix/.ready"
