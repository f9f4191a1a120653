#!/bin/sh
# Runs the exchange-file fuzz target for the given number of seconds.
# Usage: tools/fuzz.sh SECONDS [extra libFuzzer options]
# Configures its own clang build in build-fuzz/ (address and undefined-behaviour
# sanitizers), seeds from tests/fuzz/corpus and keeps what it finds in
# build-fuzz/corpus; a crashing input is written to build-fuzz/crash-*.
set -eu
seconds=${1:?usage: tools/fuzz.sh SECONDS [libFuzzer options]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DEXPORT_BUILD_UI=OFF -DEXPORT_BUILD_BENCH=OFF -DEXPORT_BUILD_FUZZ=ON >/dev/null
cmake --build "$build" --target exportfuzz -j"$(nproc 2>/dev/null || echo 4)"

mkdir -p "$build/corpus"
cd "$build"
exec ./tests/fuzz/exportfuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -dict="$root/tests/fuzz/exchange.dict" -artifact_prefix="$build/" "$@" \
    "$build/corpus" "$root/tests/fuzz/corpus"
