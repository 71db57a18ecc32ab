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
# The programs on PATH, the files they read under /usr/share/somora, the
# desktop entry named after the AppStream id, English manual pages with
# Japanese ones beside them.
for f in usr/bin/somora usr/bin/somora-send usr/share/somora/amapiconA0.bmp usr/share/somora/toolbar.bmp \
    usr/share/somora/map.htm usr/share/applications/jp.example.tovaki.somora.desktop \
    usr/share/metainfo/jp.example.tovaki.somora.metainfo.xml usr/share/man/man1/somora.1.gz \
    usr/share/man/man1/somora-send.1.gz usr/share/man/ja/man1/somora.1.gz \
    usr/share/man/ja/man1/somora-send.1.gz usr/share/doc/somora/copyright; do
    [ -e "$root/$f" ] || fail "the package lacks /$f"
done
[ ! -e "$root/usr/lib" ] || fail "the package still puts files under /usr/lib"
for size in 16 32 48 64 128 256; do
    icon=usr/share/icons/hicolor/${size}x$size/apps/somora.png
    [ "$(identify -format '%wx%h' "$root/$icon" 2>/dev/null)" = "${size}x$size" ] ||
        fail "the package lacks a $size-pixel icon at /$icon"
done
# One version everywhere: the package's, the programs' and the pages'.
version=$(dpkg-deb -f "$deb" Version)
for program in somora somora-send; do
    said=$(LC_ALL=C.UTF-8 "$root/usr/bin/$program" --version)
    [ "$said" = "Somora $version" ] || fail "$program --version says \"$said\", the package $version"
    said=$(LC_ALL=ja_JP.UTF-8 "$root/usr/bin/$program" --version)
    [ "$said" = "♪ソモラ $version" ] || fail "$program --version under Japanese says \"$said\""
done
# man finds the English page under an English or C locale and the Japanese
# one under a Japanese locale.
for page in somora somora-send; do
    found=$(MANPATH=$root/usr/share/man LC_ALL=C.UTF-8 LANG=C man -w "$page")
    [ "$found" = "$root/usr/share/man/man1/$page.1.gz" ] || fail "LANG=C man $page finds $found"
    found=$(MANPATH=$root/usr/share/man LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 man -w "$page")
    [ "$found" = "$root/usr/share/man/ja/man1/$page.1.gz" ] || fail "a Japanese man $page finds $found"
    zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "^\.SH NAME" || fail "the $page page in man1 is not English"
    zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q "$version" || fail "the $page page does not give $version"
done

# Started from /usr/bin, as the desktop entry starts it: the program finds
# its sheets under /usr/share/somora and shows its window.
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

desktop-file-validate "$root/usr/share/applications/jp.example.tovaki.somora.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/jp.example.tovaki.somora.metainfo.xml"
# Not one tag, pedantic ones included. As root, lintian only adds that it
# would rather not be, which is no tag.
report=$(lintian --pedantic "$deb" 2>&1 | grep -v "running with root privileges is not recommended" || true)
if [ -n "$report" ]; then
    echo "$report" >&2
    fail "lintian reports the package"
fi
echo "package checked"
