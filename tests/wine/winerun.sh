#!/bin/sh
# Runs a Windows program under Wine in a private copy of the build tree's prefix:
# winerun.sh PREFIX SEARCH_PATH FONT_DIR PROGRAM [ARGUMENTS...]
# SEARCH_PATH is a colon-separated list of Linux folders put on the Windows
# search path; a test started by testenv.sh has its platform in
# QT_QPA_PLATFORM, which Wine would not pass on.
set -eu
template=$1 search_path=$2 font_dir=$3
shift 3
run=$(mktemp -d /tmp/somora-wine.XXXXXX)
export WINEPREFIX="$run/prefix"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$run"
}
trap cleanup EXIT INT TERM
. "$(dirname "$0")/prefixcopy.sh"
copy_prefix "$template" "$WINEPREFIX"

# Drive Z: is the Linux root in every prefix.
windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}
winepath=""
old_ifs=$IFS
IFS=:
for dir in $search_path; do
    winepath="$winepath${winepath:+;}$(windows_path "$dir")"
done
IFS=$old_ifs

export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Code page 932, as on a Japanese Windows.
export LC_ALL=ja_JP.UTF-8
export WINEPATH="$winepath"
export WINEQT_FORCE_STDERR_LOGGING=1
if [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
    export WINEQT_QPA_PLATFORM=offscreen
    export WINEQT_QPA_FONTDIR="$(windows_path "$font_dir")"
fi
wine "$@"
