#!/bin/sh
# Installs the Debian packages that building and running the program need and, with --test, those the test command needs too, and then the Japanese locale, when missing.
#
#   install-deps.sh          what build-and-run.sh needs
#   install-deps.sh --test   all that build-and-test.sh needs
set -eu
# The Linux program: its build, the fonts it lays its interface out with,
# the toolkit's Japanese texts, and a virtual display for a machine without one.
packages="build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
libicu-dev libcups2-dev qt6-translations-l10n fonts-ipafont fonts-noto-cjk fonts-morisawa-bizud-gothic
fonts-dejavu-core fontconfig xvfb xauth"
# The test command: the displays and tools the suites drive, the
# accessibility bus, the private printer, the sanitized and fuzzing trees,
# the package's validators and the Windows half with its setup program.
test_packages="xclip xdotool imagemagick dbus-daemon at-spi2-core python3-pyatspi
ninja-build g++-mingw-w64-x86-64-posix wine wine64 locales weston qt6-wayland
cups cups-client cups-bsd poppler-utils
clang libclang-rt-dev llvm
dpkg-dev desktop-file-utils appstream lintian man-db nsis"
testing=false
case "${1:-}" in
    --test) testing=true packages="$packages $test_packages" ;;
    "") ;;
    *) echo "usage: install-deps.sh [--test]" >&2; exit 2 ;;
esac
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
# Wine gives Windows programs code page 932 only under a Japanese locale, and
# the suites read the program's Japanese answers under it.
if $testing && ! locale -a | grep -qx 'ja_JP.utf8'; then
    localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
