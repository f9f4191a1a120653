#!/bin/sh
# Runs one fuzz target for the given number of seconds, on one processor.
# Usage: tools/fuzz.sh TARGET SECONDS [extra libFuzzer options]
# TARGET: exchange (the 1С exchange file), journal (the journal of the orders
# sent), ini (system.ini), fields (the field values and their checks) or text
# (the text decoders). Configures its own clang build in build-fuzz/ (address
# and undefined-behaviour sanitizers), seeds from tests/fuzz/corpus (the
# exchange file's) or tests/fuzz/corpus-TARGET and keeps what it finds in
# build-fuzz/corpus-TARGET; a failing input is written to build-fuzz/TARGET-crash-*.
set -eu
usage="usage: tools/fuzz.sh exchange|journal|ini|fields|text SECONDS [libFuzzer options]"
target=${1:?$usage}
seconds=${2:?$usage}
shift 2
case "$target" in
    exchange) seeds=corpus; dict="-dict=tests/fuzz/exchange.dict" ;;
    journal|ini|fields|text) seeds=corpus-$target; dict="" ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DEXPORT_BUILD_UI=OFF -DEXPORT_BUILD_BENCH=OFF -DEXPORT_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" --target "fuzz-$target" -j"${FUZZ_BUILD_JOBS:-4}"

mkdir -p "$build/corpus-$target"
# The journal's target writes and syncs a journal at every input: in memory, where the system has it.
if [ "$target" = journal ] && [ -d /dev/shm ] && [ -z "${TMPDIR:-}" ]; then export TMPDIR=/dev/shm; fi
cd "$root"
exec "$build/tests/fuzz/fuzz-$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    $dict -artifact_prefix="$build/$target-" "$@" "$build/corpus-$target" "$root/tests/fuzz/$seeds"
