#!/usr/bin/env bash
# Takes the README's pictures of the Windows build anew: builds it
# (tools/build-windows.sh), installs it silently into a fresh Wine prefix with
# Wine's own fonts, names the demo exchange file (dated today) in its
# settings, starts it on a Windows desktop (Wine's explorer /desktop under
# Xvfb, Russian regional settings) and writes
#   docs/screenshots/windows-main-window.png      the export tab with document 0, 1024 x 768 at 100 %
#   docs/screenshots/windows-main-window-150.png  the same on 1366 x 768 at 150 % (144 DPI), with a taskbar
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
  for prefix in "$work"/prefix-*; do WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Wine writes only into the temporary folder, in Russian regional settings.
export HOME=$work/home WINEDEBUG=-all LANG=ru_RU.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset LC_ALL LC_TIME LC_CTYPE LC_MESSAGES LC_NUMERIC
mkdir -p "$HOME" docs/screenshots
user=$(id -un)

# picture DPI WIDTH HEIGHT DESKTOP PICTURE: the installed program in a fresh
# prefix at DPI (Wine's LogPixels), on a Windows desktop of WIDTH x HEIGHT
# named DESKTOP ("shell" has a taskbar), maximised once the message of what
# the load found is closed, written to docs/screenshots/PICTURE.
picture() {
  local dpi=$1 width=$2 height=$3 desktop=$4 name=$5
  export WINEPREFIX=$work/prefix-$dpi
  "$wine" wineboot -i >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$wine" "$(echo build/windows-package/kestrin-export-*-win64-setup.exe)" /S
  local users=$WINEPREFIX/drive_c/users/$user
  local folder=$users/AppData/Local/Programs/Kestrin\ Export
  mkdir -p "$users/Documents/Обмен с 1С"
  bash tools/copy-demo-file.sh "$users/Documents/Обмен с 1С/1c_to_kl.txt"
  printf '[Main]\r\nImportFile=C:\\users\\%s\\Documents\\Обмен с 1С\\1c_to_kl.txt\r\nExportFile=\r\nLogSize=500\r\n' "$user" |
    iconv -f utf-8 -t cp1251 >"$folder/system.ini"

  exec 3<>"$work/display-$dpi"
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display-$dpi" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$work/display-$dpi")
  "$wine" explorer "/desktop=$desktop,${width}x${height}" \
    "C:\\users\\$user\\AppData\\Local\\Programs\\Kestrin Export\\Export.exe" >"$work/program.log" 2>&1 &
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
  xdotool mousemove $((width - 24)) $((height - 28))
  sleep 1
  import -window root "$work/shot.png"
  convert "$work/shot.png" -strip -define png:compression-level=9 "$root/docs/screenshots/$name"
  ls -l "docs/screenshots/$name"
  /usr/lib/wine/wineserver -k
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
}

picture 96 1024 768 Kestrin windows-main-window.png
picture 144 1366 768 shell windows-main-window-150.png
