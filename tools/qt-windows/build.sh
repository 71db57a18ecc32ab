#!/bin/sh
# Rebuilds Qt for Windows, qt6.4.2-mingw-w64.tar.xz, from Debian's own qt6-base source with Debian's MinGW-w64 compilers: the Qt the Windows half of the test command builds against.
#
#   tools/qt-windows/build.sh <output folder>
#
# Run as root on Debian 12, about 50 minutes on two cores. The system's package
# sources are left as they are: the source package is fetched through a
# source list of the script's own.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 <output folder>" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/qt-windows.XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM
version=6.4.2
prefix=$work/qt6-mingw

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends cmake ninja-build g++-mingw-w64-x86-64-posix \
    qt6-base-dev dpkg-dev xz-utils ca-certificates

# Debian's own source of the same Qt the host tools come from.
mkdir -p "$work/apt/lists/partial" "$work/src"
cat >"$work/apt/source.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$work/apt -o Dir::State::Lists=$work/apt/lists"
# shellcheck disable=SC2086
apt-get $apt_options update -q
# shellcheck disable=SC2086
(cd "$work/src" && apt-get $apt_options source --download-only qt6-base)
dsc=$(ls "$work"/src/qt6-base_"$version"+dfsg-*.dsc 2>/dev/null | head -n 1)
[ -n "$dsc" ] || { echo "Debian's qt6-base source is not version $version" >&2; exit 1; }
dpkg-source --no-check -x "$dsc" "$work/qtbase" >/dev/null

# Debian's +dfsg source leaves out the tablet headers the Windows platform
# plugin includes; Wine's LGPL headers serve instead.
(cd "$work" && apt-get download libwine-dev >/dev/null)
dpkg-deb -x "$work"/libwine-dev_*.deb "$work/wine"
wintab=$work/qtbase/src/3rdparty/wintab
mkdir -p "$wintab"
cp "$work/wine/usr/include/wine/wine/windows/wintab.h" "$wintab/wintab_wine.h"
cp "$work/wine/usr/include/wine/wine/windows/pktdef.h" "$wintab/pktdef.h"
cat >"$wintab/wintab.h" <<'HEADER'
#pragma once
#include <windows.h>
#include <_mingw_dxhelper.h>
#ifndef API
#define API WINAPI
#endif
#include "wintab_wine.h"
HEADER

toolchain=mingw-w64-x86_64-posix.cmake
cat >"$work/$toolchain" <<'TOOLCHAIN'
# CMake toolchain: Debian 12 host -> 64-bit Windows (MinGW-w64 GCC 12, posix threads)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER  ${_mingw_triple}-windres)
set(CMAKE_AR           /usr/bin/${_mingw_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB       /usr/bin/${_mingw_triple}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP        /usr/bin/${_mingw_triple}-strip CACHE FILEPATH "")
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# never pick up the Linux host's pkg-config files
set(ENV{PKG_CONFIG_LIBDIR} "/usr/${_mingw_triple}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
TOOLCHAIN

mkdir -p "$work/build"
cd "$work/build"
# -no-feature-direct2d1_1 rather than -no-feature-direct2d, which breaks the
# print support's link in 6.4.
"$work/qtbase/configure" -prefix "$prefix" -release -optimize-size -xplatform win32-g++ \
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-feature-sql -no-feature-xml \
    -no-feature-vulkan -no-feature-direct2d1_1 -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype \
    -qt-harfbuzz -qt-pcre -qt-doubleconversion -qt-host-path /usr \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$(nproc)"
cmake --install .

find "$prefix" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# Relocatable: the toolchain file goes with the prefix, and the prefix's own
# toolchain names it relative to itself.
cp "$work/$toolchain" "$prefix/lib/cmake/Qt6/"
sed -i "s|^set(__qt_initially_configured_toolchain_file .*|set(__qt_initially_configured_toolchain_file \"\${CMAKE_CURRENT_LIST_DIR}/$toolchain\")|" \
    "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
grep -q "CMAKE_CURRENT_LIST_DIR}/$toolchain" "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" || {
    echo "qt.toolchain.cmake does not name the toolchain file as expected" >&2
    exit 1
}
rm -rf "$prefix/doc"
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner -cf - qt6-mingw |
    xz -9 >"$out/qt$version-mingw-w64.tar.xz"
echo "wrote $out/qt$version-mingw-w64.tar.xz"
