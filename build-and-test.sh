#!/bin/sh
# Installs what is missing, builds the Linux program, the same built with the sanitizers, the fuzz targets and, where Qt for Windows is found, the Windows program, and runs every test of them through ctest.
set -eu
cd "$(dirname "$0")"
./install-deps.sh --test
# Each tree's suites run side by side, one per core: each has its own home,
# display and printer state, and those that cannot share the machine say so
# in tests/CMakeLists.txt (RESOURCE_LOCK).
jobs=$(nproc)

# Linux: build/, against the system's Qt.
linux_start=$(date +%s)
cmake --preset linux
cmake --build --preset linux -j"$jobs"
linux_status=0
ctest --preset linux -j"$jobs" || linux_status=$?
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
cmake --build --preset asan -j"$jobs"
asan_status=0
# The test preset has every sanitized process, the programs the suites start
# included, write its reports into this folder, with an exit code of their
# own told apart from a suite's count of failed checks. To run a suite by
# hand with the same checks: ctest --preset asan -R <suite>.
reports=$(pwd)/build-asan/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
ctest --preset asan -j"$jobs" || asan_status=$?
if [ -n "$(ls -A "$reports")" ]; then
    for report in "$reports"/*; do
        echo "--- $report" >&2
        cat "$report" >&2
    done
    asan_status=1
fi
# The fuzz targets, in build-fuzz/ through the fuzz preset: each fuzzes for
# a bounded time, one per core at a time.
fuzz_start=$(date +%s)
tests/fuzz/run-all.sh || asan_status=$?
fuzz_seconds=$(( $(date +%s) - fuzz_start ))
asan_seconds=$(( $(date +%s) - asan_start ))

# Windows: build-win/, cross-built against Qt for Windows; the tests run
# under Wine and the sheets are drawn by build/'s sheetmaker.
# SOMORA_QT_WINDOWS names that Qt, as its tarball or as the folder it is
# unpacked in (the one holding lib/cmake/Qt6); without it the tarball is
# looked for in ../shared/qt-windows/. A tarball is unpacked once, into
# build-win-qt/.
windows_start=$(date +%s)
qt=${SOMORA_QT_WINDOWS:-}
if [ -z "$qt" ] && [ -f ../shared/qt-windows/qt6.4.2-mingw-w64.tar.xz ]; then
    qt=$(realpath ../shared/qt-windows/qt6.4.2-mingw-w64.tar.xz)
fi
windows_status=0
qt_prefix=""
if [ -z "$qt" ]; then
    # Without it the Linux trees decide the run on their own.
    echo "Windows half skipped: Qt for Windows was not found in ../shared/qt-windows/;" \
        "set SOMORA_QT_WINDOWS to its tarball or prefix, or make the tarball with" \
        "tools/qt-windows/build.sh, to build and test somora.exe." >&2
elif [ -d "$qt" ]; then
    qt_prefix=$(realpath "$qt")
elif [ -f "$qt" ]; then
    qt_unpacked=$(pwd)/build-win-qt
    qt_prefix=$qt_unpacked/qt6-mingw
    qt_stamp=$(sha256sum "$qt" | cut -d' ' -f1)
    if [ "$(cat "$qt_unpacked/.unpacked" 2>/dev/null || true)" != "$qt_stamp" ]; then
        echo "Unpacking $qt into $qt_unpacked"
        rm -rf "$qt_unpacked"
        mkdir -p "$qt_unpacked"
        tar -C "$qt_unpacked" -xJf "$qt"
        # The tarball leaves the translations out; the toolkit looks for its
        # Japanese texts in its own prefix.
        mkdir -p "$qt_prefix/translations"
        cp /usr/share/qt6/translations/qtbase_ja.qm "$qt_prefix/translations/"
        echo "$qt_stamp" > "$qt_unpacked/.unpacked"
    fi
else
    echo "SOMORA_QT_WINDOWS names $qt, which is neither a tarball nor a folder." >&2
    windows_status=1
fi
if [ -n "$qt_prefix" ] && [ ! -f "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    echo "$qt_prefix holds no Qt for Windows (lib/cmake/Qt6/qt.toolchain.cmake is missing)." >&2
    windows_status=1
    qt_prefix=""
fi
if [ -n "$qt_prefix" ]; then
    SOMORA_QT_WINDOWS=$qt_prefix cmake --preset windows
    cmake --build --preset windows -j"$jobs"
    ctest --preset windows -j"$jobs" || windows_status=$?
    windows_seconds="$(( $(date +%s) - windows_start )) s"
else
    windows_seconds=skipped
fi

echo "Linux build and tests: ${linux_seconds} s;" \
    "sanitized build and tests: ${asan_seconds} s, fuzzing ${fuzz_seconds} s of it;" \
    "Windows build and tests under Wine: ${windows_seconds}"
[ "$linux_status" -eq 0 ] && [ "$asan_status" -eq 0 ] && [ "$windows_status" -eq 0 ]
