#!/usr/bin/env bash
# The Windows program under Wine, in five stages, counted at the end:
#   core       the core's tests, cross-built for Windows (build/windows-tests)
#   windows    the window tests, on Qt's Windows platform on a virtual screen
#   installed  the setup program installed silently into a fresh Wine prefix;
#              the installed program started on the demo file, "Экспорт > Все
#              документы" from the keyboard, its bank file byte for byte the
#              one the Linux program writes from the same file; Export.exe's
#              details and manifest; an upgrade and the uninstaller keep the
#              user's files; the desktop shortcut; a folder that cannot be
#              written told apart from a running program
#   portable   the zip unpacked into a folder with Cyrillic letters and
#              spaces in its path, and the same run there; the zip unpacked
#              under "C:\Program Files" made read-only, where the program says
#              so in one message and ends, changing nothing
#   screens    the portable program on a laptop's 1366 x 768 at 120 and 144
#              DPI (125 % and 150 %) with a taskbar: the main window, under
#              its first message and maximised, and every dialog, opened from
#              the keyboard, within the screen less the taskbar, as Windows
#              itself tells it (tests/windows/screen_fit.py)
# Builds first what it needs: tools/build-windows.sh (Qt for Windows from its
# cache), the tests for Windows, and the Linux program in build/release.
# As root on Debian 12; installs what it lacks (Wine, the Russian locale).
# Not part of the README's test command.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
started=$SECONDS

bash tools/install-packages.sh
source tools/windows-qt.sh
# Wine, its own fonts (Tahoma, Marlett), the X libraries its display uses.
windows_qt_install_packages wine64 fonts-wine locales unzip libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 \
  libxinerama1 libxfixes3 libxxf86vm1
# The Russian regional settings inside Wine come from the host's locale.
if ! locale -a | grep -qx 'ru_RU.utf8'; then
  sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

bash tools/build-windows.sh
windows_qt_ensure
tests=$root/build/windows-tests
wine=/usr/lib/wine/wine64
windows_program_configure "$tests" -DEXPORT_BUILD_TESTS=ON -DWINE_PROGRAM="$wine"
cmake --build "$tests" -j"$(nproc)"
# Qt's Russian texts beside the test programs, where the program folder has them.
mkdir -p "$tests/tests/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$tests/tests/translations/"
# The Linux program, for the bank file to compare with.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DEXPORT_BUILD_TESTS=OFF -DEXPORT_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target Export

package=$root/build/windows-package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows-program/CMakeCache.txt)
name=kestrin-export-$version-win64
python=/usr/bin/python3  # Debian's, the one python3-xlib is installed for

work=$(mktemp -d /tmp/kestrin-wine.XXXXXX)
xvfb=""
prefixes=()
mounts=()
cleanup() {
  for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  for mounted in "${mounts[@]}"; do umount "$mounted" 2>/dev/null || true; done
  rm -rf "$work"
}
# A folder that nobody may write, root included: a read-only bind mount of itself.
read_only() {  # read_only FOLDER
  mount --bind "$1" "$1" && mounts+=("$1") && mount -o remount,ro,bind "$1"
}
trap cleanup EXIT

# Wine writes only into the temporary folder: its prefixes, and a home of its
# own (no menu entries or icons land in the real one). Its date and time
# formats are the Russian regional settings'.
export HOME=$work/home WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" LANG=ru_RU.UTF-8
unset LC_ALL LC_TIME LC_CTYPE LC_MESSAGES LC_NUMERIC
mkdir -p "$HOME"
user=$(id -un)
# Wine's drive Z: is the host's root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
qt_dlls="$(windows_path "$WINDOWS_QT/bin");$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"

new_prefix() {  # new_prefix FOLDER: a fresh Wine prefix with Wine's fonts in its Windows folder
  prefixes+=("$1")
  WINEPREFIX=$1 "$wine" wineboot -i >/dev/null 2>&1
  WINEPREFIX=$1 /usr/lib/wine/wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/"
}

# One virtual screen with a window manager for the window tests and the
# program run in the background (the keyboard runs start screens of their own).
exec 3<>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
openbox >"$work/openbox.log" 2>&1 &

# The counts per stage: tests and checks run, passed, skipped.
stages=(core windows installed portable screens)
declare -A ran=() passed=() skipped=()
for stage in "${stages[@]}"; do ran[$stage]=0 passed[$stage]=0 skipped[$stage]=0; done
failures=0
check() {  # check STAGE WHAT COMMAND...: one check, counted in STAGE
  local stage=$1 what=$2
  shift 2
  ran[$stage]=$((ran[$stage] + 1))
  if "$@" >"$work/check.log" 2>&1; then
    passed[$stage]=$((passed[$stage] + 1))
  else
    failures=$((failures + 1))
    echo "FAIL ($stage): $what"
    sed 's/^/    /' "$work/check.log"
  fi
}
counted_ctest() {  # counted_ctest STAGE CTEST ARGS...: runs CTest in the test build, its counts go to STAGE
  local stage=$1 log=$work/ctest-$1-$RANDOM.log total failed
  shift
  (cd "$tests" && ctest --output-on-failure "$@") >"$log" 2>&1 || true
  total=$(sed -n 's/.*tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n1)
  failed=$(sed -n 's/.* \([0-9]*\) tests failed out of [0-9]*$/\1/p' "$log" | tail -n1)
  if [ -z "$total" ]; then
    failures=$((failures + 1))
    echo "FAIL ($stage): CTest ran nothing: ctest $*"
    tail -n 20 "$log"
    return
  fi
  local skips
  skips=$(grep -c '(Skipped)$' "$log" || true)
  ran[$stage]=$((ran[$stage] + total))
  skipped[$stage]=$((skipped[$stage] + skips))
  passed[$stage]=$((passed[$stage] + total - failed - skips))
  if [ "$failed" != 0 ]; then
    failures=$((failures + failed))
    echo "FAIL ($stage): $failed of $total tests; their output:"
    sed -n '/The following tests FAILED/,$p' "$log"
    grep -B2 -A12 'Failure$' "$log" | head -n 200 || true  # head may close the pipe first
  fi
}
same_bytes() { cmp "$1" "$2"; }
lacks() { [ ! -e "$1" ]; }

echo "== core: the core's tests under Wine"
export WINEPREFIX=$work/tests-prefix WINEPATH=$qt_dlls
new_prefix "$WINEPREFIX"
counted_ctest core -LE 'ui|program|e2e' -j"$(nproc)"

# Qt's offscreen platform has no fonts on Windows (every letter would measure
# as wide as the font is tall), so the window tests run on the Windows
# platform, where Windows' fonts and metrics are. Wine passes QT_* variables
# to Windows programs only under the name WINEQT_*.
echo "== windows: the window tests under Wine"
WINEQT_QPA_PLATFORM=windows counted_ctest windows -L ui -j8
unset WINEPATH

echo "== installed: the setup program in a fresh Wine prefix"
export WINEPREFIX=$work/prefix
new_prefix "$WINEPREFIX"
users=$WINEPREFIX/drive_c/users/$user
installed=$users/AppData/Local/Programs/Kestrin\ Export
installed_windows="C:\\users\\$user\\AppData\\Local\\Programs\\Kestrin Export"
shortcut=$users/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Экспорт\ в\ АКБ\ «Талва».lnk
desktop_shortcut=$users/Desktop/Экспорт\ в\ АКБ\ «Талва».lnk
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\KestrinExport'
setup() { "$wine" "$package/$name-setup.exe" /S; }
check installed "the setup program installs silently" setup
program_files=(Export.exe system.ini help/index.htm help/help.css Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll
               platforms/qwindows.dll styles/qwindowsvistastyle.dll translations/qtbase_ru.qm libstdc++-6.dll
               libgcc_s_seh-1.dll libwinpthread-1.dll Uninstall.exe)
for file in "${program_files[@]}" log export; do
  check installed "the installed folder holds $file" test -e "$installed/$file"
done
check installed "the Linux launcher stays out" lacks "$installed/kestrin-export"
check installed "Export.exe is the packaged one" same_bytes "$installed/Export.exe" "$package/$name/Export.exe"
check installed "a Start-menu entry \"Экспорт в АКБ «Талва»\"" test -f "$shortcut"
# The shortcut names its target in UTF-16 or in the ANSI code page.
shortcut_names_the_program() {
  grep -qa 'Export.exe' "$shortcut" || iconv -f utf-16le -t utf-8 <"$shortcut" 2>/dev/null | grep -qa 'Kestrin Export.Export\.exe'
}
check installed "the Start-menu entry starts Export.exe" shortcut_names_the_program
check installed "a shortcut on the desktop" test -f "$desktop_shortcut"
check installed "the program is listed for uninstalling, per user" "$wine" reg query "$uninstall_key" /v DisplayName
WINEPATH=$qt_dlls EXPORT_EXECUTABLE="$installed_windows\\Export.exe" counted_ctest installed -L program

documents=$users/Documents/Обмен\ с\ 1С
mkdir -p "$documents"
bash tools/copy-demo-file.sh "$documents/1c_to_kl.txt"
exchange_windows="C:\\users\\$user\\Documents\\Обмен с 1С\\1c_to_kl.txt"
check installed "the Linux program exports the demo file from the keyboard" \
  "$python" tests/windows/keyboard_export.py linux cmake build/release "$documents/1c_to_kl.txt" 7 "$work/linux-bank.txt"
keyboard_run() {  # keyboard_run FOLDER WINDOWS_FOLDER: the run of tests/windows/keyboard_export.py there
  (cd "$HOME" && "$python" "$root/tests/windows/keyboard_export.py" wine "$1" "$2" "$exchange_windows" 7 \
    "$work/linux-bank.txt" -- "$wine" "$2\\Export.exe")
}
check installed "the installed program: start, load, export all from the keyboard, the Linux bank file, close" \
  keyboard_run "$installed" "$installed_windows"

# The user's files, as an upgrade and the uninstaller must leave them.
printf 'the journal of orders sent\r\n' >"$installed/sent-orders.txt"
user_files=(system.ini log/log.txt export/bank.txt sent-orders.txt)
snapshot() { (cd "$installed" && md5sum "${user_files[@]}"); }
same_user_files() { diff <(snapshot) "$work/user-files"; }
listing() { (cd "$installed" && find . -type f -exec md5sum {} + | sort -k2); }
unchanged() { diff <(listing) "$work/listing"; }

# While the program runs its files cannot be replaced: setup and uninstaller
# refuse, and change nothing. The uninstaller runs in place ("_?=" and the
# folder, unquoted to the end of its command line: from a batch file, since
# Wine would quote an argument with spaces).
"$wine" "$installed_windows\\Export.exe" >/dev/null 2>&1 &
running=$!
loaded() { iconv -f cp1251 -t utf-8 "$installed/log/log.txt" | tail -n1 | grep -q 'загружено 7 платежных документов'; }
for _ in $(seq 150); do loaded && break; sleep 0.2; done
snapshot >"$work/user-files"
listing >"$work/listing"
printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$installed_windows" "$installed_windows" \
  >"$WINEPREFIX/drive_c/uninstall-in-place.bat"
# The script's exit codes: 2 the program is running, 3 the folder cannot be written.
stops_with() { local want=$1 status=0; shift; "$@" || status=$?; [ "$status" -eq "$want" ]; }
uninstall_in_place() { "$wine" cmd /c 'C:\uninstall-in-place.bat'; }
check installed "setup refuses while the program runs" stops_with 2 setup
check installed "the uninstaller refuses while the program runs" stops_with 2 uninstall_in_place
check installed "…and neither changed a file" unchanged
kill "$running" 2>/dev/null || true
/usr/lib/wine/wineserver -k
wait "$running" 2>/dev/null || true

check installed "an upgrade over the installed program" setup
check installed "the upgrade keeps system.ini, log/, export/ and sent-orders.txt" same_user_files
check installed "the upgrade puts the program in place" same_bytes "$installed/Export.exe" "$package/$name/Export.exe"
check installed "the upgrade keeps the Start-menu entry" test -f "$shortcut"
check installed "the upgrade keeps the desktop shortcut" test -f "$desktop_shortcut"
mv "$desktop_shortcut" "$work/desktop-shortcut.lnk" 2>/dev/null || true
check installed "an upgrade once the user took the desktop shortcut away" setup
check installed "…leaves it away" lacks "$desktop_shortcut"

# A folder nobody may write is told as such, not as a running program, and
# nothing loops: setup into it, and the uninstaller in an installed folder
# made read-only, stop at once with their own code and write nothing.
mkdir -p "$work/read-only"
read_only "$work/read-only"
setup_into_read_only() { "$wine" "$package/$name-setup.exe" /S "/D=$(windows_path "$work/read-only/KestrinExport")"; }
check installed "setup into a folder that cannot be written stops (code 3)" stops_with 3 setup_into_read_only
check installed "…and makes nothing there" lacks "$work/read-only/KestrinExport"
listing >"$work/listing"
read_only "$installed"
check installed "the uninstaller in a folder that cannot be written stops (code 3)" stops_with 3 uninstall_in_place
umount "$installed" || true
check installed "…and changes nothing" unchanged

# The desktop shortcut back, for the uninstaller to take away.
mv "$work/desktop-shortcut.lnk" "$desktop_shortcut" 2>/dev/null || true
# The uninstaller copies itself away and runs from there: wait for Wine to be idle.
uninstall() { "$wine" "$installed_windows\\Uninstall.exe" /S && /usr/lib/wine/wineserver -w; }
check installed "the uninstaller runs silently" uninstall
for file in "${program_files[@]}" help platforms styles translations; do
  [ "$file" = system.ini ] && continue
  check installed "the uninstaller removes $file" lacks "$installed/$file"
done
check installed "the uninstaller removes the Start-menu entry" lacks "$shortcut"
check installed "…and the desktop shortcut" lacks "$desktop_shortcut"
absent_key() { ! "$wine" reg query "$uninstall_key"; }
check installed "the uninstaller removes the uninstall entry" absent_key
check installed "the uninstaller keeps system.ini, log/, export/ and sent-orders.txt" same_user_files

echo "== portable: the zip in a folder with Cyrillic letters and spaces"
unpacked=$users/Рабочий\ стол/Платежи\ в\ банк
mkdir -p "$unpacked"
check portable "the zip unpacks" unzip -q "$package/$name.zip" -d "$unpacked"
portable=$unpacked/$name
portable_windows="C:\\users\\$user\\Рабочий стол\\Платежи в банк\\$name"
check portable "the portable program: start, load, export all from the keyboard, the Linux bank file, close" \
  keyboard_run "$portable" "$portable_windows"

# The zip unpacked by an administrator under "C:\Program Files", where the
# user may not write: one message that says so, the program ends (code 3)
# and nothing in the folder changes. Made read-only as a mount of itself,
# since Wine run by root writes where the rights say no.
program_files_folder=$WINEPREFIX/drive_c/Program\ Files
check portable "the zip unpacks under C:\Program Files" unzip -q "$package/$name.zip" -d "$program_files_folder"
read_only "$program_files_folder/$name"
read_only_run() {  # read_only_run FOLDER WINDOWS_FOLDER
  (cd "$HOME" && "$python" "$root/tests/e2e/read_only_folder.py" wine "$1" -- "$wine" "$2\\Export.exe")
}
check portable "in a folder it may not write the program says so once, ends with code 3 and changes nothing" \
  read_only_run "$program_files_folder/$name" "C:\\Program Files\\$name"
umount "$program_files_folder/$name" || true

# Qt lays the windows out in its own pixels, of which a screen at 125 % and
# 150 % has fewer: Wine's DPI is that of the registry's LogPixels, and Wine's
# desktop named "shell" has a taskbar.
echo "== screens: a laptop's 1366 x 768 at 125 % and 150 %"
helper=$(windows_path "$tests/tests/windows/WindowsOnScreen.exe")
for dpi in 120 144; do
  export WINEPREFIX=$work/screens-$dpi-prefix
  new_prefix "$WINEPREFIX"
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
  # Not under the user's folders, which Wine links to the same home for every prefix.
  check screens "the zip unpacks (at $dpi DPI)" unzip -q "$package/$name.zip" -d "$WINEPREFIX/drive_c"
  mkdir -p "$WINEPREFIX/drive_c/Обмен с 1С"
  bash tools/copy-demo-file.sh "$WINEPREFIX/drive_c/Обмен с 1С/1c_to_kl.txt"
  screen_run() {  # screen_run DPI
    (cd "$HOME" && "$python" "$root/tests/windows/screen_fit.py" "$WINEPREFIX/drive_c/$name" "C:\\$name" \
      'C:\Обмен с 1С\1c_to_kl.txt' 7 "$1" "$helper" -- "$wine")
  }
  check screens "at $dpi DPI the main window, under its first message and maximised, and every dialog lie within the screen less the taskbar" \
    screen_run "$dpi"
done

echo
printf '%-10s %5s %7s %8s %7s\n' stage run passed skipped failed
for stage in "${stages[@]}"; do
  printf '%-10s %5d %7d %8d %7d\n' "$stage" "${ran[$stage]}" "${passed[$stage]}" "${skipped[$stage]}" \
    $((ran[$stage] - passed[$stage] - skipped[$stage]))
done
echo "Took $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s."
[ "$failures" -eq 0 ]
