#!/bin/sh
# One fuzz target's test: replays the inputs it once failed on, then fuzzes it for a bounded time.
# Usage: fuzzone.sh <target binary> <fuzz source folder> <build folder>
# SOMORA_FUZZ_SECONDS (30) sets the time. Logs go to <build folder>/logs/<target>.log, a
# failing input to <build folder>/reproducers/<target>/.
set -eu
if [ $# -ne 3 ]; then
    echo "usage: $0 <target binary> <fuzz source folder> <build folder>" >&2
    exit 2
fi
binary=$1 fuzz=$2 build=$3
t=$(basename "$binary")
seconds=${SOMORA_FUZZ_SECONDS:-30}
reproducers=$build/reproducers/$t
work=$build/work/$t
log=$build/logs/$t.log
rm -rf "$reproducers" "$work" "$log" "$build/logs/$t.replay.log"
mkdir -p "$reproducers" "$work" "$build/logs"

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

# The report of a failed run, from its first line on, rather than libFuzzer's closing lines.
report() {
    first=$(grep -n -m 1 -E '^==[0-9]+== ?ERROR|^==fuzz==|runtime error:|ALARM|out-of-memory' "$1" | cut -d: -f1)
    sed -n "${first:-1},\$p" "$1" | head -n 40 >&2
}

# Every input the target once failed on stays beside it and must now pass.
kept=$fuzz/regressions/$t
if [ -d "$kept" ]; then
    # shellcheck disable=SC2086
    if "$binary" $limits "$kept"/* >"$build/logs/$t.replay.log" 2>&1; then
        echo "$t: $(find "$kept" -type f | wc -l) kept reproducers pass"
    else
        echo "$t: a kept reproducer fails again:" >&2
        report "$build/logs/$t.replay.log"
        exit 1
    fi
fi

# New inputs go to the work corpus; the committed seeds are only read.
# shellcheck disable=SC2086
if ! "$binary" $limits -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$reproducers/" "$work" "$fuzz/corpus/$t" >"$log" 2>&1; then
    echo "$t failed:" >&2
    report "$log"
    echo "Its input is in $reproducers" >&2
    exit 1
fi
units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "$t: ${units:-?} inputs in ${seconds} s, clean"
