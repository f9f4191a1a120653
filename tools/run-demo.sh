#!/usr/bin/env bash
# Builds the program, lays out a demo program folder in build/demo with the
# bundled sample exchange file, and starts the program there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DEXPORT_BUILD_TESTS=OFF -DEXPORT_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target Export
demo="$PWD/build/demo"
# The demo's own settings name the sample file; a later run keeps what the user changed.
kept=""
[ -f "$demo/system.ini" ] && kept=$(mktemp) && cp "$demo/system.ini" "$kept"
cmake --install build/release --prefix "$demo" >/dev/null
bash tools/copy-demo-file.sh "$demo/1c_to_kl.txt"
if [ -n "$kept" ]; then
  mv "$kept" "$demo/system.ini"
else
  printf '[Main]\r\nImportFile=%s\r\nExportFile=\r\nLogSize=500\r\n' "$demo/1c_to_kl.txt" > "$demo/system.ini"
fi
echo "Demo program folder: $demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: the program runs on a virtual screen (xvfb-run) until you stop it with Ctrl+C."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$demo/Export"
fi
exec "$demo/Export"
