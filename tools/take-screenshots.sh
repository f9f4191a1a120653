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
#   history.png      «История экспорта» on a journal of four earlier runs, one of them marked «не дошло до банка»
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
saving=$(wait_for_window '^Сохранение реестра платежей')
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
files=$(wait_for_window '^Выбор файла обмена с 1С$')
settle
shoot_window file-dialog.png "$files"
xdotool key Escape  # to the dialog, which has the focus (sent to the window found above, it once met BadWindow)
settle
xdotool windowactivate --sync "$dialog" key alt+F4
settle

# "Сервис" → "Показать log-файл", all its text selected, and the viewer's
# right-click menu.
click_at 162 29
xdotool key Down Down Down Down Return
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

# "Сервис" → "История экспорта…" on a journal of four earlier runs (written
# only now, so that the pictures above show no document as sent before): the
# run of three days ago chosen, one of its orders marked as not reaching the bank.
day() { date -d "-$1 day" +%d.%m.%Y; }
kept() { date -d "-$1 day" +%d%m%Y; }
bank="$folder/export/bank.txt"
payer=40702810700000012345
{
  printf 'Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n'
  printf 'Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n'
  printf 'Не дошло до банка;%s 09:30:00;%s 10:03:15\r\n' "$(day 6)" "$(day 7)"
  printf 'Не дошло до банка;%s 17:10:00;%s 16:45:02;94;%s;8345.67;%s;40702810500000007778;7799000051\r\n' \
    "$(day 3)" "$(day 3)" "$(kept 4)" "$payer"
  run() {  # run DAYS-AGO TIME, then lines of payee;number;date-days-ago;amount;account;inn
    local when="$(day "$1") $2"; shift 2
    printf 'Экспорт;%s;%s\r\n' "$when" "$bank"
    for order in "$@"; do
      IFS=';' read -r payee number ago amount account inn <<<"$order"
      printf '%s;%s;%s;%s;%s;%s;%s;%s\r\n' "$when" "$payee" "$number" "$(kept "$ago")" "$amount" "$payer" "$account" "$inn"
    done
  }
  run 14 09:12:40 'ООО «Канцтовары-Опт»;81;15;12800.00;40702810100000067890;7799000020' \
    'ООО «Бизнес-центр "Северная звезда"»;82;15;185000.00;40702810100000011111;7799000037' \
    'ИП Елкин Петр Семенович;83;14;9900.00;40802810700000008888;779900004431' \
    'АО «Ромашка-Инвест»;84;14;50000.00;40702810100000053535;7799000069' \
    'ПАО «Энергосбыт Центр»;85;14;7920.15;40702810500000007778;7799000051'
  run 7 10:03:15 'ООО «Канцтовары-Опт»;88;8;4350.00;40702810100000067890;7799000020' \
    'ИП Елкин Петр Семенович;89;8;12500.00;40802810700000008888;779900004431' \
    'АО «Ромашка-Инвест»;90;7;25000.00;40702810100000053535;7799000069'
  run 3 16:45:02 'ООО «Бизнес-центр "Северная звезда"»;92;4;185000.00;40702810100000011111;7799000037' \
    'ООО «Канцтовары-Опт»;93;4;15400.00;40702810100000067890;7799000020' \
    'ПАО «Энергосбыт Центр»;94;4;8345.67;40702810500000007778;7799000051' \
    'АО «Ромашка-Инвест»;95;3;50000.00;40702810100000053535;7799000069'
  run 1 11:20:37 'ИП Елкин Петр Семенович;97;2;12500.00;40802810700000008888;779900004431' \
    'ООО «Канцтовары-Опт»;98;1;3120.50;40702810100000067890;7799000020'
} | iconv -f UTF-8 -t CP1251 >"$folder/sent-orders.txt"
click_at 162 29
xdotool key Down Down Down Return
history=$(wait_for_window '^История экспорта$')
settle 2
client_geometry "$history"
click_at $((X + 100)) $((Y + 107))  # the list's second run
settle 2
shoot_window history.png "$history"
xdotool windowactivate --sync "$history" key Escape
settle

xdotool windowactivate --sync "$main" key alt+F4
timeout 10 tail --pid="$program" -f /dev/null
program=""

# Small files: no metadata, the strongest compression; of the maximised
# viewer only the corner with its text and the menu.
mkdir -p "$out"
convert "$work/viewer-menu.png" -crop 700x390+0+0 +repage "$work/viewer-menu.png"
for shot in main-window help-tab settings file-dialog viewer-menu register-preview register-page history; do
  convert "$work/$shot.png" -strip -define png:compression-level=9 "$out/$shot.png"
done
ls -l "$out"
