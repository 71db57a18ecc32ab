#!/bin/sh
# The zip as a Windows user gets it: ziptest.sh ZIP PREFIX CMAKE OBJDUMP, run by testenv.sh on its own X display.
# It holds the program's files and only the DLLs that something in it
# imports. Unpacked into a fresh copy of the build tree's prefix and started
# with no other DLL folder on the search path, the program must show its main
# window: the caption, the 730 x 516 client area and the version bar with its text.
set -eu
zip=$1 template=$2 cmake=$3 objdump=$4
work=$(mktemp -d /tmp/somora-zip.XXXXXX)
export WINEPREFIX="$work/prefix"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

. "$(dirname "$0")/prefixcopy.sh"
copy_prefix "$template" "$WINEPREFIX"
(cd "$WINEPREFIX/drive_c" && "$cmake" -E tar xf "$zip")
folder="$WINEPREFIX/drive_c/somora"
for file in somora.exe map.htm toolbar.bmp somora-48.png amapiconA0.bmp amapiconA1.bmp \
    amapiconA2.bmp amapiconA3.bmp amapiconB0.bmp platforms/qwindows.dll imageformats/qjpeg.dll \
    imageformats/qgif.dll imageformats/qico.dll translations/qtbase_ja.qm; do
    [ -f "$folder/$file" ] || fail "the zip lacks somora/$file"
done
imports=$(find "$folder" -name '*.exe' -o -name '*.dll' | while read -r binary; do
    "$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p'
done | tr '[:upper:]' '[:lower:]' | sort -u)
for dll in "$folder"/*.dll; do
    name=$(basename "$dll" | tr '[:upper:]' '[:lower:]')
    echo "$imports" | grep -qx "$name" || fail "the zip holds $name, which nothing imports"
done
echo "PASS: the zip holds the program's files and only the DLLs it imports"

export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8
unset WINEPATH
(cd "$WINEPREFIX/drive_c/somora" && exec wine 'C:\somora\somora.exe') >"$work/program.log" 2>&1 &

caption='^♪ソモラ\[Tovaki♪ラピコ\]$'
window=""
i=0
while [ -z "$window" ] && [ $i -lt 600 ]; do
    sleep 0.1
    window=$(xdotool search --name "$caption" 2>/dev/null | head -n 1) || true
    i=$((i + 1))
done
if [ -z "$window" ]; then
    cat "$work/program.log" >&2
    fail "no window with the caption ♪ソモラ[Tovaki♪ラピコ] within a minute"
fi
echo "PASS: the main window appeared with its caption"

# Give the first paint time to reach the screen.
sleep 2
import -window "$window" -depth 8 "$work/shot.ppm"
size=$(identify -format '%wx%h' "$work/shot.ppm")
[ "$size" = 730x516 ] || fail "the client area is $size, not 730x516"
echo "PASS: the client area is 730 x 516"

pixel() {
    convert "$work/shot.ppm" -crop "1x1+$1+$2" -depth 8 -format '%[hex:p{0,0}]' info:
}
for at in "400 5" "400 63" "2 2"; do
    # shellcheck disable=SC2086
    colour=$(pixel $at)
    [ "$colour" = 404040 ] || fail "the version bar at $at is #$colour, not #404040"
done
colour=$(pixel 400 64)
[ "$colour" = C0FFC0 ] || fail "the form below the version bar is #$colour, not #C0FFC0"
# The version text sits at the bar's top right, above the toolbar buttons.
colours=$(convert "$work/shot.ppm" -crop 730x14+0+0 -format '%k' info:)
[ "$colours" -gt 1 ] || fail "the version bar holds no text"
echo "PASS: the version bar is drawn with its text"
