#!/usr/bin/env bash
# Cross-builds the core and its tests for Windows with mingw-w64 and runs them
# under Wine. Installs what it lacks. Not part of the README's test command:
# Wine is a large install.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
for package in g++-mingw-w64-x86-64-posix wine64 libgtest-dev cmake; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DEXPORT_BUILD_UI=OFF -DEXPORT_BUILD_BENCH=OFF -DWINE_PROGRAM="$wine" >/dev/null
cmake --build build/windows -j"$(nproc)"
cd build/windows
WINEDEBUG=-all ctest --output-on-failure -LE e2e
