#!/bin/sh
# Installs what is missing, builds the Linux program, the same built with the sanitizers and the Windows program, and runs every test of all three through ctest.
set -eu
cd "$(dirname "$0")"
./install-deps.sh

# Linux: build/, against the system's Qt.
linux_start=$(date +%s)
cmake --preset linux
cmake --build --preset linux -j"$(nproc)"
linux_status=0
ctest --preset linux || linux_status=$?
linux_seconds=$(( $(date +%s) - linux_start ))

# Sanitized: build-asan/, the Linux tree again with AddressSanitizer and
# UndefinedBehaviorSanitizer, sheetmaker and benchmarks included. Every
# sanitized process, the programs the suites start included, writes its
# reports into one folder, so a report from a child nobody waits for fails
# the run as well.
# Built with clang: GCC's undefined-behaviour reports ignore the folder
# when both sanitizers are in, and a second compiler's warnings come free.
asan_start=$(date +%s)
cmake --preset asan
cmake --build --preset asan -j"$(nproc)"
asan_status=0
# The test preset has every sanitized process, the programs the suites start
# included, write its reports into this folder, with an exit code of their
# own told apart from a suite's count of failed checks. To run a suite by
# hand with the same checks: ctest --preset asan -R <suite>.
reports=$(pwd)/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
ctest --preset asan || asan_status=$?
if [ -n "$(ls -A "$reports")" ]; then
    for report in "$reports"/*; do
        echo "--- $report" >&2
        cat "$report" >&2
    done
    asan_status=1
fi
# The fuzz targets are built by their own script, with clang, in build-fuzz/.
fuzz_start=$(date +%s)
if [ -f tests/fuzz/run-all.sh ]; then
    tests/fuzz/run-all.sh "$(pwd)" "$(pwd)/build-fuzz" || asan_status=$?
fi
fuzz_seconds=$(( $(date +%s) - fuzz_start ))
asan_seconds=$(( $(date +%s) - asan_start ))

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
windows_status=0
if [ -z "$qt_tarball" ]; then
    # Without it the Linux trees decide the run on their own.
    echo "Windows half skipped: Qt for Windows (qt-windows/qt6.4.2-mingw-w64.tar.xz) was not found;" \
        "set SOMORA_SHARED to the folder that holds qt-windows/ to build and test somora.exe." >&2
    windows_seconds=skipped
else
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
    SOMORA_QT_WINDOWS=$qt_prefix cmake --preset windows
    cmake --build --preset windows -j"$(nproc)"
    ctest --preset windows || windows_status=$?
    windows_seconds="$(( $(date +%s) - windows_start )) s"
fi

echo "Linux build and tests: ${linux_seconds} s;" \
    "sanitized build and tests: ${asan_seconds} s, fuzzing ${fuzz_seconds} s of it;" \
    "Windows build and tests under Wine: ${windows_seconds}"
[ "$linux_status" -eq 0 ] && [ "$asan_status" -eq 0 ] && [ "$windows_status" -eq 0 ]
