#!/usr/bin/env bash
# Takes the README's screenshots anew: builds the program, lays out a demo
# program folder with the bundled sample exchange file (as tools/run-demo.sh
# does), starts it on a virtual 1024 x 768 screen (Xvfb) with a small window
# manager (openbox, for the window frames), drives it with the keyboard and
# the mouse (xdotool) as an accountant would, and writes the PNGs into
# docs/screenshots/:
#   main-window.png  the export tab with document 0, the pointer on its long purpose
#   help-tab.png     the help tab with the topic "Управление log-файлом"
#   settings.png     the settings dialog
#   file-dialog.png  the file-open dialog of the settings' browse button
#   viewer-menu.png  the log in the text viewer with its right-click menu (a corner of the screen)
#   register-preview.png  the print preview of the register of payments
#   register-page.png     the first page of that register, saved as a PDF by the program and drawn by pdftoppm
# Clicks go to places in the window as the program lays it out on that screen;
# after a change of the layout, look at the pictures before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh

# The pictures show the program as an accountant's machine runs it, in the
# Russian regional settings: the clock's date, the register's dates, and the
# file dialog's sizes, kinds and months. Debian keeps only the locales that
# /etc/locale.gen names, so ru_RU.UTF-8 is named there before it is made.
if ! locale -a | grep -qix 'ru_RU\.utf-\?8'; then
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi
export LANG=ru_RU.UTF-8
unset LC_ALL LANGUAGE
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DEXPORT_BUILD_TESTS=OFF -DEXPORT_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target Export

out=$PWD/docs/screenshots
# A fixed folder, so that the paths the pictures show stay the same from run to run.
folder=/tmp/kestrin-export-screenshots
work=$(mktemp -d)
xvfb="" program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work" "$folder"
}
trap cleanup EXIT

rm -rf "$folder"
cmake --install build/release --prefix "$folder" >/dev/null
bash tools/copy-demo-file.sh "$folder/1c_to_kl.txt"
printf '[Main]\r\nImportFile=%s\r\nExportFile=\r\nLogSize=500\r\n' "$folder/1c_to_kl.txt" >"$folder/system.ini"

# A display number that no other X server uses, from Xvfb itself.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
openbox >"$work/openbox.log" 2>&1 &

wait_for_window() {  # wait_for_window NAME-PATTERN: prints the window's id
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n1
}
settle() { sleep "${1:-1}"; }
shoot_screen() { import -window root "$work/$1"; }
shoot_window() { import -frame -window "$2" "$work/$1"; }
click_at() { xdotool mousemove "$1" "$2" click 1; }
# The upper left corner and width of a window's client area, as X and Y and
# WIDTH (xdotool's own geometry is off by the frame under a window manager).
client_geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
}

(cd "$folder" && exec ./Export) >"$work/program.log" 2>&1 &
program=$!
main=$(wait_for_window '^ Экспорт платежных поручений')
settle 3  # the first activation loads the file and maximises the window
# The demo file holds two tax payments: the load names them in a message, closed as a user closes it.
message=$(wait_for_window '^Экспорт в АКБ "Талва"$')
xdotool windowactivate --sync "$message" key Return
settle

# The export tab, the pointer resting on the purpose of document 0 (row 8 of
# the grid), whose whole text its tooltip shows.
xdotool mousemove 700 230
settle 2
shoot_screen main-window.png

# "Экспорт" → "Реестр платежей…" (no document selected: all of them), its
# preview, and the register saved as a PDF through the program's save dialog.
click_at 95 29
xdotool key Down Down Down Return
preview=$(wait_for_window '^Реестр платежей$')
settle 2
shoot_window register-preview.png "$preview"
xdotool windowactivate --sync "$preview" key ctrl+s
saving=$(wait_for_window '^Сохранить как')
settle
xdotool windowactivate --sync "$saving" key ctrl+a
xdotool type "$work/register.pdf"
xdotool key Return
settle 2
xdotool key Return  # the message "Реестр сохранен в файл …"
settle
xdotool windowactivate --sync "$preview" key Escape
settle
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$work/register.pdf" "$work/register-page"

# "?" → "Разделы справки" → "Управление log-файлом".
click_at 211 29
xdotool key Down Down Right Down Down Down Down Return
xdotool mousemove 600 700
settle 2
shoot_screen help-tab.png

# "Сервис" → "Настройки"; then its first browse button.
click_at 162 29
xdotool key Down Return
dialog=$(wait_for_window '^ Настройки$')
settle
shoot_window settings.png "$dialog"
client_geometry "$dialog"
click_at $((X + WIDTH - 26)) $((Y + 38))  # right in the import file's field
files=$(wait_for_window '^Открыть$')
settle
shoot_window file-dialog.png "$files"
xdotool key Escape  # to the dialog, which has the focus (sent to the window found above, it once met BadWindow)
settle
xdotool windowactivate --sync "$dialog" key alt+F4
settle

# "Сервис" → "Показать log-файл", all its text selected, and the viewer's
# right-click menu.
click_at 162 29
xdotool key Down Down Down Return
viewer=$(wait_for_window '^ Просмотр log-файла$')
settle
click_at 300 200
xdotool key ctrl+a
xdotool click 3
settle
shoot_screen viewer-menu.png
xdotool key Escape
xdotool windowactivate --sync "$viewer" key alt+F4
settle

xdotool windowactivate --sync "$main" key alt+F4
timeout 10 tail --pid="$program" -f /dev/null
program=""

# Small files: no metadata, the strongest compression; of the maximised
# viewer only the corner with its text and the menu.
mkdir -p "$out"
convert "$work/viewer-menu.png" -crop 700x390+0+0 +repage "$work/viewer-menu.png"
for shot in main-window help-tab settings file-dialog viewer-menu register-preview register-page; do
  convert "$work/$shot.png" -strip -define png:compression-level=9 "$out/$shot.png"
done
ls -l "$out"
