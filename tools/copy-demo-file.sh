#!/usr/bin/env bash
# Copies the bundled sample exchange file to the given path with its orders
# dated today, as an accountant's freshly exported file would be: the date
# checks then have nothing to say, and the demo shows the one mistake the
# file holds on purpose (a mistyped digit in the payee account of № 105).
# The file is 1251 text: "Дата=" is matched as its bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
today=$(date +%d.%m.%Y)
LC_ALL=C sed "s/^\xC4\xE0\xF2\xE0=[0-9.]*/\xC4\xE0\xF2\xE0=$today/" demo/1c_to_kl.txt > "$1"
