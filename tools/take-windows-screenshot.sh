#!/usr/bin/env bash
# Takes the README's picture of the Windows build anew: builds it
# (tools/build-windows.sh), installs it silently into a fresh Wine prefix with
# Wine's own fonts, names the demo exchange file (dated today) in its
# settings, starts it on a Windows desktop of 1024 x 768 (Wine's explorer
# /desktop under Xvfb, Russian regional settings) and writes
#   docs/screenshots/windows-main-window.png  the export tab with document 0
# As root on Debian 12; installs what it lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/install-packages.sh
source tools/windows-qt.sh
windows_qt_install_packages wine64 fonts-wine locales libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 \
  libxinerama1 libxfixes3 libxxf86vm1
if ! locale -a | grep -qx 'ru_RU.utf8'; then
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
bash tools/build-windows.sh >/dev/null

wine=/usr/lib/wine/wine64
work=$(mktemp -d /tmp/kestrin-wine-shot.XXXXXX)
xvfb=""
cleanup() {
  WINEPREFIX=$work/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Wine writes only into the temporary folder, in Russian regional settings.
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=ru_RU.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset LC_ALL LC_TIME LC_CTYPE LC_MESSAGES LC_NUMERIC
mkdir -p "$HOME"
"$wine" wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

"$wine" "$(echo build/windows-package/kestrin-export-*-win64-setup.exe)" /S
user=$(id -un)
users=$WINEPREFIX/drive_c/users/$user
folder=$users/AppData/Local/Programs/Kestrin\ Export
mkdir -p "$users/Documents/Обмен с 1С"
bash tools/copy-demo-file.sh "$users/Documents/Обмен с 1С/1c_to_kl.txt"
printf '[Main]\r\nImportFile=C:\\users\\%s\\Documents\\Обмен с 1С\\1c_to_kl.txt\r\nExportFile=\r\nLogSize=500\r\n' "$user" |
  iconv -f utf-8 -t cp1251 >"$folder/system.ini"

exec 3<>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
"$wine" explorer /desktop=Kestrin,1024x768 "C:\\users\\$user\\AppData\\Local\\Programs\\Kestrin Export\\Export.exe" \
  >"$work/program.log" 2>&1 &
# The windows are inside Wine's desktop, not windows of the X server: the log
# tells when the file is loaded.
for _ in $(seq 150); do
  iconv -f cp1251 -t utf-8 "$folder/log/log.txt" 2>/dev/null | grep -q 'загружено 7 платежных документов' && break
  sleep 0.2
done
# The demo file holds payments to the budget: the load tells of them in a
# message, which has the focus; the window maximises itself once it is closed.
sleep 2
xdotool key --clearmodifiers Return
sleep 3
xdotool mousemove 1000 740
sleep 1
mkdir -p docs/screenshots
import -window root "$work/shot.png"
convert "$work/shot.png" -strip -define png:compression-level=9 "$root/docs/screenshots/windows-main-window.png"
ls -l docs/screenshots/windows-main-window.png
