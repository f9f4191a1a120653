#!/usr/bin/env bash
# Builds the core, the windows and their tests with the address and
# undefined-behaviour sanitizers and runs the core and window tests: any leak,
# bad memory access or undefined behaviour fails the test that shows it.
# Usage: tools/run-sanitized-tests.sh [build folder, default build/sanitize]
# JOBS sets the parallel jobs of the build and the tests (default: all cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build/sanitize"}
jobs=${JOBS:-$(nproc)}
bash "$root/tools/install-packages.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXPORT_SANITIZE=ON -DEXPORT_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$jobs"

# A report stops the test with a failure. Full stacks, through Qt's own frames
# too (Qt is built without frame pointers), show where a leak comes from.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# The e2e tests start the installed program and its packages: not this build's business.
ctest --output-on-failure -j"$jobs" -LE e2e
