#!/usr/bin/env bash
# The launcher that the packages start (packaging/kestrin-export), on an
# installed program folder whose executable is replaced by a stand-in that
# records where it was started from and ends. Checks the first start, a start
# after the user's work and a package upgrade, the fallback to
# ~/.local/share, and a data folder that cannot be made.
# Usage: launcher_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

master=$temp/opt/kestrin-export
"$cmake" --install "$build" --prefix "$master" >/dev/null
stand_in() { printf '#!/bin/sh\n# %s\necho "$0" > "%s/started"\n' "$1" "$temp" > "$master/Export"; }
stand_in v1
mkdir -p "$temp/bin" "$temp/home" "$temp/data"
ln -s "$master/kestrin-export" "$temp/bin/kestrin-export"  # as /usr/bin/kestrin-export links to it
launch() { rm -f "$temp/started"; (cd "$temp" && env -u XDG_DATA_HOME HOME="$temp/home" "$@" "$temp/bin/kestrin-export" </dev/null); }
started() { [ "$(cat "$temp/started" 2>/dev/null)" = "$1" ] || fail "$2: started ${3:-$1}? got '$(cat "$temp/started" 2>/dev/null)'"; }

# First start: the whole folder is copied and the copy is started.
user=$temp/data/kestrin-export
launch XDG_DATA_HOME="$temp/data" || fail "first start: status $?"
started "$user/Export" "first start"
for file in Export system.ini help/index.htm help/help.css; do
  cmp -s "$master/$file" "$user/$file" || fail "first start: $file not copied"
done
[ -d "$user/log" ] && [ -d "$user/export" ] || fail "first start: log/ or export/ missing"
[ -x "$user/Export" ] || fail "first start: the copy of Export is not executable"

# The user's settings, log, bank file and journal stay; an upgraded executable and help page replace the old ones.
printf '[Main]\r\nImportFile=/home/buh/1c_to_kl.txt\r\n' > "$user/system.ini"
echo "log" > "$user/log/log.txt"
echo "bank" > "$user/export/bank.txt"
echo "sent" > "$user/sent-orders.txt"
stand_in v2
echo "<p>new</p>" >> "$master/help/index.htm"
launch XDG_DATA_HOME="$temp/data" || fail "after upgrade: status $?"
started "$user/Export" "after upgrade"
grep -q v2 "$user/Export" || fail "after upgrade: the old executable still runs"
cmp -s "$master/help/index.htm" "$user/help/index.htm" || fail "after upgrade: old help page kept"
[ "$(cat "$user/system.ini")" = "$(printf '[Main]\r\nImportFile=/home/buh/1c_to_kl.txt\r\n')" ] || fail "after upgrade: system.ini replaced"
[ "$(cat "$user/log/log.txt")" = log ] && [ "$(cat "$user/export/bank.txt")" = bank ] || fail "after upgrade: user files changed"
[ "$(cat "$user/sent-orders.txt")" = sent ] || fail "after upgrade: the journal of the orders sent changed"

# Without XDG_DATA_HOME, or with a relative one, the folder is ~/.local/share/kestrin-export.
for setting in "" "XDG_DATA_HOME=relative"; do
  launch $setting || fail "home fallback ($setting): status $?"
  started "$temp/home/.local/share/kestrin-export/Export" "home fallback ($setting)"
done

# A data folder that cannot be made: an error, and nothing started.
touch "$temp/not-a-folder"
if launch XDG_DATA_HOME="$temp/not-a-folder" 2>"$temp/err"; then fail "blocked folder: status 0"; fi
[ ! -e "$temp/started" ] || fail "blocked folder: the program was started"
grep -q "kestrin-export: cannot create" "$temp/err" || fail "blocked folder: no message ($(cat "$temp/err"))"

[ "$failures" -eq 0 ] && echo "PASS: launcher" || exit 1
