#!/bin/sh
# Builds the Debian package from a build folder, unpacks it into a throwaway root, starts the unpacked program on the test's display and checks its window, and runs the package's validators.
#
#   checkpackage.sh <build folder>
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/somora-package.XXXXXX)
program_pid=
trap 'kill $program_pid 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM

fail() {
    echo "checkpackage: $1" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack could not make the package"
}
deb=$(ls "$work"/out/somora_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no somora_<version>_amd64.deb was written"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb -c "$deb" | awk '{print $6, $7, $8}'

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/somora usr/bin/somora-send usr/lib/somora/somora usr/lib/somora/amapiconA0.bmp \
    usr/lib/somora/map.htm usr/share/applications/somora.desktop \
    usr/share/metainfo/jp.example.tovaki.somora.metainfo.xml usr/share/man/man1/somora.1.gz \
    usr/share/man/man1/somora-send.1.gz usr/share/doc/somora/copyright; do
    [ -e "$root/$f" ] || fail "the package lacks /$f"
done
for size in 16 32 48 64 128 256; do
    icon=usr/share/icons/hicolor/${size}x$size/apps/somora.png
    [ "$(identify -format '%wx%h' "$root/$icon" 2>/dev/null)" = "${size}x$size" ] ||
        fail "the package lacks a $size-pixel icon at /$icon"
done
"$root/usr/bin/somora-send" --version | grep -q "♪ソモラ" || fail "somora-send --version said nothing"

# Started through the launcher, as the desktop entry starts it: the program
# finds its sheets beside its real location and shows its window.
"$root/usr/bin/somora" >"$work/program.log" 2>&1 &
program_pid=$!
caption="♪ソモラ[Tovaki♪ラピコ]"
i=0
# The caption as a pattern: its brackets taken as they are.
pattern="^$(printf '%s' "$caption" | sed 's/[][\\.*^$]/\\&/g')\$"
until xdotool search --name "$pattern" >/dev/null 2>&1; do
    if [ $i -ge 200 ] || ! kill -0 "$program_pid" 2>/dev/null; then
        cat "$work/program.log" >&2
        fail "the unpacked program showed no window \"$caption\""
    fi
    sleep 0.05
    i=$((i + 1))
done
if grep -q "^somora: " "$work/program.log"; then
    cat "$work/program.log" >&2
    fail "the unpacked program complained at start-up"
fi
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

desktop-file-validate "$root/usr/share/applications/somora.desktop"
# Infos only: Japanese has no capital letters for the first-word checks.
appstreamcli validate --no-net "$root/usr/share/metainfo/jp.example.tovaki.somora.metainfo.xml"
# Any error or warning fails the check; run as root, lintian only says it
# would rather not be.
if ! report=$(lintian --fail-on error,warning "$deb" 2>&1); then
    echo "$report" >&2
    fail "lintian reports the package"
fi
echo "package checked"
