#!/usr/bin/env bash
# Builds the Debian package and the archive from the build folder into a
# temporary folder and checks what they hold: the whole program folder at
# /opt/kestrin-export, the launcher link, a valid menu entry and the icons,
# and the shared-library dependencies computed for the executable.
# Usage: package_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1 build=$2
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cpack" --config "$build/CPackConfig.cmake" -G "DEB;TGZ" -B "$temp" >"$temp/cpack.log" 2>&1 || { cat "$temp/cpack.log"; exit 1; }
deb=$(echo "$temp"/kestrin-export_*.deb)
tgz=$(echo "$temp"/kestrin-export-*.tar.gz)

dpkg-deb -c "$deb" | awk '{ print $1 " " $6 }' | sed 's| \./| /|' >"$temp/deb.list"
tar -tvzf "$tgz" | awk '{ print $1 " " $6 }' | sed 's| kestrin-export-[^/]*/| /|' >"$temp/tgz.list"
expected=(
  "-rwxr-xr-x /opt/kestrin-export/Export"
  "-rwxr-xr-x /opt/kestrin-export/kestrin-export"
  "-rw-r--r-- /opt/kestrin-export/system.ini"
  "drwxr-xr-x /opt/kestrin-export/log/"
  "drwxr-xr-x /opt/kestrin-export/export/"
  "-rw-r--r-- /opt/kestrin-export/help/index.htm"
  "-rw-r--r-- /opt/kestrin-export/help/help.css"
  "lrwxrwxrwx /usr/bin/kestrin-export"
  "-rw-r--r-- /usr/share/applications/kestrin-export.desktop"
  "-rw-r--r-- /usr/share/icons/hicolor/16x16/apps/kestrin-export.png"
  "-rw-r--r-- /usr/share/icons/hicolor/32x32/apps/kestrin-export.png"
  "-rw-r--r-- /usr/share/icons/hicolor/48x48/apps/kestrin-export.png"
  "-rw-r--r-- /usr/share/icons/hicolor/256x256/apps/kestrin-export.png"
)
for list in deb tgz; do
  for entry in "${expected[@]}"; do
    grep -qxF -e "$entry" "$temp/$list.list" || fail "$list lacks $entry"
  done
  [ "$(grep -c ' /opt/kestrin-export/help/.' "$temp/$list.list")" -eq "$(ls "$(dirname "$0")/../../help" | wc -l)" ] \
    || fail "$list: not every help page"
done

depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *qt6-translations-l10n* ]] || fail "Depends lacks qt6-translations-l10n: $depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$temp/root"
[ "$(readlink "$temp/root/usr/bin/kestrin-export")" = /opt/kestrin-export/kestrin-export ] || fail "the link in /usr/bin"
entry=$temp/root/usr/share/applications/kestrin-export.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
for line in 'Name=Экспорт в АКБ "Талва"' 'Exec=/opt/kestrin-export/kestrin-export' 'Icon=kestrin-export' 'Categories=Office;Finance;'; do
  grep -qxF "$line" "$entry" || fail "menu entry lacks $line"
done
for size in 16 32 48 256; do
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r -a header < <(od -An -tu1 -j16 -N8 "$temp/root/usr/share/icons/hicolor/${size}x${size}/apps/kestrin-export.png")
  [ "${header[*]}" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] \
    || fail "icon ${size}x${size} is ${header[*]}"
done

[ "$failures" -eq 0 ] && echo "PASS: package" || exit 1
