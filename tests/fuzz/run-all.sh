#!/bin/sh
# Builds the fuzz targets with clang under the sanitizers, replays every kept reproducer, then fuzzes each target for a bounded time.
# Usage: tests/fuzz/run-all.sh <repository> <fuzz build folder>
# SOMORA_FUZZ_SECONDS (30) sets each target's time, SOMORA_FUZZ_JOBS (the cores) how many fuzz at once.
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 <repository> <fuzz build folder>" >&2
    exit 2
fi
if ! command -v clang++ >/dev/null; then
    echo "clang++ is missing: the fuzz targets need clang and libclang-rt-14-dev." >&2
    exit 1
fi
repo=$(cd "$1" && pwd)
mkdir -p "$2"
build=$(cd "$2" && pwd)
fuzz=$repo/tests/fuzz
seconds=${SOMORA_FUZZ_SECONDS:-30}
jobs=${SOMORA_FUZZ_JOBS:-$(nproc)}
start=$(date +%s)

cmake -S "$fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
echo "Fuzz targets built in $(( $(date +%s) - start )) s"

targets=""
for source in "$fuzz"/fuzz_*.cpp; do
    targets="$targets $(basename "$source" .cpp)"
done
reproducers=$build/reproducers
rm -rf "$reproducers" "$build/work" "$build/logs"
mkdir -p "$reproducers" "$build/work" "$build/logs"

# The targets write every input to a file, and the printer file is written
# back through a synced save: in memory that costs nothing per input.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=$(mktemp -d /dev/shm/somora-fuzz.XXXXXX)
else
    TMPDIR=$(mktemp -d "$build/tmp.XXXXXX")
fi
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# A smaller quarantine than the default 256 MB keeps the freed pictures of
# past inputs from counting against the RSS limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:quarantine_size_mb=32"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1"
limits="-rss_limit_mb=512 -timeout=10"
replay_failed=""
fuzz_failed=""

# The report of a failed run, from its first line on, rather than libFuzzer's closing lines.
report() {
    first=$(grep -n -m 1 -E '^==[0-9]+== ?ERROR|^==fuzz==|runtime error:|ALARM|out-of-memory' "$1" | cut -d: -f1)
    sed -n "${first:-1},\$p" "$1" | head -n 40 >&2
}

# Every input a target once failed on stays beside it and must now pass.
for t in $targets; do
    kept=$fuzz/regressions/$t
    [ -d "$kept" ] || continue
    # shellcheck disable=SC2086
    if "$build/$t" $limits "$kept"/* >"$build/logs/$t.replay.log" 2>&1; then
        echo "$t: $(find "$kept" -type f | wc -l) kept reproducers pass"
    else
        echo "$t: a kept reproducer fails again:" >&2
        report "$build/logs/$t.replay.log"
        replay_failed="$replay_failed $t"
    fi
done

fuzz_one() {
    mkdir -p "$build/work/$1" "$reproducers/$1"
    # New inputs go to the work corpus; the committed seeds are only read.
    # shellcheck disable=SC2086
    "$build/$1" $limits -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$reproducers/$1/" "$build/work/$1" "$fuzz/corpus/$1" \
        >"$build/logs/$1.log" 2>&1
}

# One target per core at a time, each for the same bounded time.
pids=""
running=0
for t in $targets; do
    fuzz_one "$t" &
    pids="$pids $!:$t"
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        for entry in $pids; do
            wait "${entry%%:*}" || fuzz_failed="$fuzz_failed ${entry#*:}"
        done
        pids=""
        running=0
    fi
done
for entry in $pids; do
    wait "${entry%%:*}" || fuzz_failed="$fuzz_failed ${entry#*:}"
done

echo "Inputs executed per fuzz target in ${seconds} s each:"
for t in $targets; do
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log" | tail -n 1)
    echo "  $t: ${units:-?} inputs"
done
for t in $fuzz_failed; do
    echo "$t failed:" >&2
    report "$build/logs/$t.log"
done
if [ -n "$(find "$reproducers" -type f)" ]; then
    echo "Reproducers left in $reproducers:" >&2
    find "$reproducers" -type f >&2
fi
echo "Fuzzing took $(( $(date +%s) - start )) s with the build"
if [ -n "$replay_failed$fuzz_failed" ]; then
    echo "Fuzz targets failing:${replay_failed:+ kept reproducers of$replay_failed;}${fuzz_failed:+ fuzzing$fuzz_failed}" >&2
    exit 1
fi
echo "Every fuzz target ran clean"
