#!/bin/sh
# Installs what is missing, builds the Linux and the Windows program and runs every test of both through ctest.
set -eu
cd "$(dirname "$0")"
./install-deps.sh

# Linux: build/, against the system's Qt.
linux_start=$(date +%s)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSOMORA_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
linux_status=0
(cd build && ctest --output-on-failure --timeout 300) || linux_status=$?
linux_seconds=$(( $(date +%s) - linux_start ))

# Windows: build-win/, cross-built against the Qt for Windows from
# ../shared/qt-windows/, unpacked once beside the source tree; the tests run
# under Wine and the sheets are drawn by build/'s sheetmaker.
windows_start=$(date +%s)
# The shared folder lies beside the working copy; a clone elsewhere finds it
# through SOMORA_SHARED or the workplace's own shared folder.
qt_tarball=""
for shared in "${SOMORA_SHARED:-}" ../shared /work/shared; do
    if [ -n "$shared" ] && [ -f "$shared/qt-windows/qt6.4.2-mingw-w64.tar.xz" ]; then
        qt_tarball=$shared/qt-windows/qt6.4.2-mingw-w64.tar.xz
        break
    fi
done
if [ -z "$qt_tarball" ]; then
    echo "Qt for Windows (qt-windows/qt6.4.2-mingw-w64.tar.xz) is not in ../shared or /work/shared;" >&2
    echo "set SOMORA_SHARED to the folder that holds qt-windows/." >&2
    exit 1
fi
qt_unpacked=$(cd "$(dirname "$qt_tarball")/../.." && pwd)/qt-windows-unpacked
qt_prefix=$qt_unpacked/qt6-mingw
qt_stamp=$(sha256sum "$qt_tarball" | cut -d' ' -f1)
if [ "$(cat "$qt_unpacked/.unpacked" 2>/dev/null || true)" != "$qt_stamp" ]; then
    echo "Unpacking $qt_tarball into $qt_unpacked"
    rm -rf "$qt_unpacked"
    mkdir -p "$qt_unpacked"
    tar -C "$qt_unpacked" -xJf "$qt_tarball"
    # The tarball leaves the translations out; the toolkit looks for its
    # Japanese texts in its own prefix.
    mkdir -p "$qt_prefix/translations"
    cp /usr/share/qt6/translations/qtbase_ja.qm "$qt_prefix/translations/"
    echo "$qt_stamp" > "$qt_unpacked/.unpacked"
fi
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOMORA_WARNINGS_AS_ERRORS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DSOMORA_HOST_SHEETMAKER="$(pwd)/build/sheetmaker"
cmake --build build-win -j"$(nproc)"
windows_status=0
(cd build-win && ctest --output-on-failure --timeout 300) || windows_status=$?
windows_seconds=$(( $(date +%s) - windows_start ))

echo "Linux build and tests: ${linux_seconds} s; Windows build and tests under Wine: ${windows_seconds} s"
[ "$linux_status" -eq 0 ] && [ "$windows_status" -eq 0 ]
