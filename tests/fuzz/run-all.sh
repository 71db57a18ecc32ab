#!/bin/sh
# Builds the fuzz targets with clang under the sanitizers in build-fuzz/, then runs each one's test: its kept reproducers replayed, then fuzzing for a bounded time.
# SOMORA_FUZZ_SECONDS (30) sets each target's time, SOMORA_FUZZ_JOBS (the cores) how many fuzz at once.
set -eu
cd "$(dirname "$0")/../.."
if ! command -v clang++ >/dev/null; then
    echo "clang++ is missing: the fuzz targets need clang and libclang-rt-14-dev." >&2
    exit 1
fi
start=$(date +%s)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
echo "Fuzz targets built in $(( $(date +%s) - start )) s"
status=0
ctest --preset fuzz -j"${SOMORA_FUZZ_JOBS:-$(nproc)}" || status=$?
echo "Inputs executed per fuzz target in ${SOMORA_FUZZ_SECONDS:-30} s each:"
for log in build-fuzz/tests/fuzz/logs/fuzz_*.log; do
    case $log in *.replay.log) continue ;; esac
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "  $(basename "$log" .log): ${units:-?} inputs"
done
echo "Fuzzing took $(( $(date +%s) - start )) s with the build"
exit "$status"
