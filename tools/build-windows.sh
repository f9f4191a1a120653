#!/usr/bin/env bash
# Builds the Windows program on Debian 12, as root, from Debian's packages
# alone, and writes into build/windows-package/:
#   kestrin-export-<version>-win64/               the program folder, laid out
#   kestrin-export-<version>-win64.zip            that folder, to unpack and run anywhere the user may write
#   kestrin-export-<version>-win64-setup.exe      the per-user installer (NSIS)
# Qt for Windows is built once from Debian's source of qtbase into a cache
# outside the checkout (tools/windows-qt.sh; EXPORT_WINDOWS_QT_CACHE names
# another cache folder). The program is cross-built with mingw-w64 in
# build/windows-program (Release, stripped).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source tools/windows-qt.sh
windows_qt_install_packages nsis zip
windows_qt_ensure

build=$root/build/windows-program
windows_program_configure "$build" -DEXPORT_BUILD_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target Export
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=kestrin-export-$version-win64
out=$root/build/windows-package
folder=$out/$name
rm -rf "$out"
mkdir -p "$out"

# The program folder as on Linux: Export.exe, system.ini, help/, log/, export/.
cmake --install "$build" --prefix "$folder" --component program --strip >/dev/null

# Then every DLL that Export.exe needs, and what those need in turn, from the
# Qt for Windows and the mingw runtime. What neither has comes with Windows.
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
dll_folders=("$WINDOWS_QT/bin" "$runtime" /usr/x86_64-w64-mingw32/lib)
declare -A from_windows=()
imports_of() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'
}
deploy_imports() {  # deploy_imports FILE: copies the DLLs FILE imports beside Export.exe
  local dll found place
  for dll in $(imports_of "$1"); do
    [ -e "$folder/$dll" ] && continue
    found=""
    for place in "${dll_folders[@]}"; do
      [ -f "$place/$dll" ] && found=$place/$dll && break
    done
    if [ -z "$found" ]; then
      from_windows[$dll]=1
      continue
    fi
    cp "$found" "$folder/$dll"
    x86_64-w64-mingw32-strip --strip-unneeded "$folder/$dll"
    deploy_imports "$folder/$dll"
  done
}
deploy_plugin() {  # deploy_plugin KIND/NAME.dll
  mkdir -p "$folder/$(dirname "$1")"
  cp "$WINDOWS_QT/plugins/$1" "$folder/$1"
  x86_64-w64-mingw32-strip --strip-unneeded "$folder/$1"
  deploy_imports "$folder/$1"
}
deploy_imports "$folder/Export.exe"
deploy_plugin platforms/qwindows.dll
deploy_plugin styles/qwindowsvistastyle.dll
# Printing finds the printers through a plugin; Qt 6.4 builds the Windows one
# into Qt6PrintSupport.dll, a Qt that has it apart gets it copied.
if [ -e "$folder/Qt6PrintSupport.dll" ] && [ -e "$WINDOWS_QT/plugins/printsupport/windowsprintersupport.dll" ]; then
  deploy_plugin printsupport/windowsprintersupport.dll
fi
for dll in "${!from_windows[@]}"; do
  # A Qt or mingw DLL that is missing here would be missing on the user's machine.
  case ${dll,,} in
    qt6*|lib*) echo "$dll is needed but found in neither Qt for Windows nor the mingw runtime" >&2; exit 1 ;;
  esac
done
# Qt's own texts in Russian, where the program looks for them beside itself.
mkdir -p "$folder/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$folder/translations/"
echo "Program folder: $folder"
echo "  DLLs from Qt and mingw: $(cd "$folder" && ls -- *.dll | tr '\n' ' ')"
echo "  DLLs from Windows: $(printf '%s\n' "${!from_windows[@]}" | sort -f | tr '\n' ' ')"

# The portable program folder, as a zip with the folder at its top.
(cd "$out" && zip -qr -X "$name.zip" "$name")

# The installer. The files the user keeps are installed only where missing
# and never removed: the settings, the journal of orders sent, and whatever
# lies in log/ and export/. Everything else is the program's own: replaced
# by an upgrade, removed by the uninstaller.
user_files=(system.ini sent-orders.txt)
is_user_file() {
  local file
  for file in "${user_files[@]}"; do [ "$1" = "./$file" ] && return 0; done
  return 1
}
lists=$build/packaging
program_files=()
while read -r file; do
  is_user_file "$file" || program_files+=("${file#./}")
done < <(cd "$folder" && find . -type f ! -path './log/*' ! -path './export/*' | sort)
{
  for file in "${program_files[@]}"; do
    where=$(dirname "$file")
    [ "$where" = . ] && where="" || where="\\${where//\//\\}"
    printf 'SetOutPath "$INSTDIR%s"\nFile "%s"\n' "$where" "$folder/$file"
  done
  printf 'SetOutPath "$INSTDIR"\nSetOverwrite off\n'
  for file in "${user_files[@]}"; do
    [ -f "$folder/$file" ] && printf 'File "%s"\n' "$folder/$file"
  done
  printf 'SetOverwrite on\n'
} >"$lists/program-files.nsh"
{
  for file in "${program_files[@]}"; do printf 'Delete "$INSTDIR\\%s"\n' "${file//\//\\}"; done
  # Folders deepest first; RMDir takes only an empty one.
  (cd "$folder" && find . -mindepth 1 -type d ! -path ./log ! -path ./export) | sort -r |
    sed 's|^\./||; s|/|\\|g; s/.*/RMDir "$INSTDIR\\&"/'
} >"$lists/program-removal.nsh"
makensis -INPUTCHARSET UTF8 -V2 \
  -DPROGRAM_FILES="$lists/program-files.nsh" -DPROGRAM_REMOVAL="$lists/program-removal.nsh" \
  -DOUTPUT_FILE="$out/$name-setup.exe" "$lists/installer.nsi"

ls -l "$out"
