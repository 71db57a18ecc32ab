#!/bin/sh
# The setup program as a Windows user runs it: setuptest.sh SETUP PREFIX, run by testenv.sh on its own X display.
# Installed silently into a fresh copy of the build tree's prefix, without
# administrator rights, it lays the program under the user's own programs
# folder with a Start-menu entry and an uninstall entry; the installed
# program shows its main window; the uninstaller takes away all of it.
set -eu
setup=$1 template=$2
work=$(mktemp -d /tmp/somora-setup.XXXXXX)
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
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8
unset WINEPATH
# What the prefix holds before, to compare with after the uninstall.
listing() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort)
}
listing >"$work/before.txt"

# Windows asks for no administrator: the program runs as whoever starts it.
strings "$setup" | grep -q 'requestedExecutionLevel level="asInvoker"' ||
    fail "the setup program asks for administrator rights"
cp "$setup" "$work/somora-setup.exe"
wine "$work/somora-setup.exe" /S >"$work/setup.log" 2>&1 || {
    cat "$work/setup.log" >&2
    fail "the setup program failed"
}
wineserver -w
users="$WINEPREFIX/drive_c/users"
folder=$(find "$users" -path '*/AppData/Local/Programs/somora' -type d | head -n 1)
[ -n "$folder" ] || fail "nothing was installed under the user's AppData\\Local\\Programs\\somora"
for file in somora.exe somora-send.exe somora.ico Uninstall.exe map.htm toolbar.bmp amapiconB0.bmp \
    platforms/qwindows.dll translations/qtbase_ja.qm; do
    [ -f "$folder/$file" ] || fail "the install lacks $file"
done
shortcut=$(find "$users" -path '*/Start Menu/Programs/♪ソモラ.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry ♪ソモラ"
# A shortcut keeps its paths in UTF-16.
strings -el "$shortcut" | grep -q '\\somora\.ico$' || fail "the Start-menu entry has no icon"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\somora'
wine reg query "$key" /v UninstallString >"$work/reg.log" 2>&1 || {
    cat "$work/reg.log" >&2
    fail "no uninstall entry for the user"
}
# Nothing outside the user's own folders: no administrator was needed.
if find "$WINEPREFIX/drive_c/Program Files" "$WINEPREFIX/drive_c/ProgramData" -newer "$work/before.txt" \
    -iname '*somora*' 2>/dev/null | grep -q .; then
    fail "the setup program wrote into the machine's folders"
fi
echo "PASS: installed for the user with a Start-menu entry and an uninstall entry"

windows_folder="C:$(printf '%s' "${folder#"$WINEPREFIX/drive_c"}" | tr / '\\')"
(cd "$folder" && exec wine "$windows_folder\\somora.exe") >"$work/program.log" 2>&1 &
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
    fail "the installed program showed no window ♪ソモラ[Tovaki♪ラピコ] within a minute"
fi
echo "PASS: the installed program shows its main window"
wineserver -k
wineserver -w

wine "$windows_folder\\Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || {
    cat "$work/uninstall.log" >&2
    fail "the uninstaller failed"
}
# The uninstaller runs from a copy of itself, which ends after the first.
wineserver -w
[ ! -e "$folder" ] || fail "the uninstall left $(cd "$folder" && find . | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstall left the uninstall entry"
fi
# The program's own user files (its shared folder and maps folder) are the
# user's, made by running it, and the uninstaller ran from a copy of itself
# in the temporary folder, which the system empties; all the rest is gone.
listing | grep -v -e '/AppData/Roaming/somora' -e '/地図_Data' -e '^\./users/[^/]*/Temp/' >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/left.txt"; then
    cat "$work/left.txt" >&2
    fail "the uninstall left files behind"
fi
echo "PASS: the uninstaller removed all the setup program wrote"
