# Qt for Windows, built from Debian's own source package of qtbase with
# mingw-w64, once per key, into a cache folder outside the checkout, and the
# configuration of the program's cross build over it. Sourced by
# tools/build-windows.sh and tools/run-windows-tests.sh; as root on Debian 12.
# After `windows_qt_ensure`, WINDOWS_QT holds the installed Qt.
#
# The cache folder is ${EXPORT_WINDOWS_QT_CACHE:-/var/cache/kestrin-export}/
# qt-windows-<key>, the key made of the qtbase version (the one of Debian's host
# tools, which the cross build needs at the same version), the compiler's
# package version and a hash of the configure options and the toolchain. Any
# change of one builds a new Qt beside the old one; delete old folders by hand.

windows_qt_packages=(
  g++-mingw-w64-x86-64-posix  # the compiler, binutils (objdump, strip, windres) and the posix runtime DLLs
  cmake ninja-build dpkg-dev   # dpkg-dev unpacks the source package
  qt6-base-dev qt6-base-dev-tools  # the host's moc, rcc, uic and the CMake files of the host Qt
  qt6-translations-l10n        # translations/qtbase_ru.qm of the program folder
)

# The toolchain of the Qt build: the program's target (cmake/mingw-w64-target.cmake,
# its comments left out, so that only a change of what it sets makes a new key),
# and packages looked for under the mingw root only.
windows_qt_toolchain="$(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/../cmake/mingw-w64-target.cmake")"$'\nset(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)\n'

# What the program does not use is left out: no OpenGL, SQL, network, D-Bus,
# Concurrent, XML or Vulkan. Print support stays in (print preview and PDF).
# Debian's source drops wintab.h (no tablet events), and with OpenGL off the
# windows platform plugin must not ask for dynamic GL. Debian has no mingw
# builds of the third-party libraries, so Qt's bundled copies are used.
windows_qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DFEATURE_opengl=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_printsupport=ON
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_system_libb2=OFF
  -DFEATURE_system_textmarkdownreader=OFF
)

windows_qt_install_packages() {
  bash "$(dirname "${BASH_SOURCE[0]}")/install-packages.sh" "${windows_qt_packages[@]}" "$@"
}

# The source version of Debian's host Qt: the cross-built Qt must be the same.
windows_qt_version() {
  dpkg-query -W -f='${source:Version}' qt6-base-dev-tools
}

windows_qt_key() {
  local compiler hash
  compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
  hash=$({ printf '%s\n' "${windows_qt_options[@]}"; printf '%s' "$windows_qt_toolchain"; } | sha256sum | cut -c1-12)
  # A version may hold ":" (an epoch), which has no place in a folder name.
  printf 'qt-windows-%s-mingw-%s-%s' "$(windows_qt_version | tr ':' '_')" "$(tr ':' '_' <<<"$compiler")" "$hash"
}

# The source package comes from Debian's archive, through deb-src entries in
# a sources file of their own (the machine's own sources stay as they are),
# from the mirrors and suites the machine already takes bookworm's main from.
windows_qt_fetch_source() {  # windows_qt_fetch_source FOLDER: unpacks qtbase into FOLDER/qtbase
  local folder=$1 version sources=/etc/apt/sources.list.d/kestrin-export-src.sources
  version=$(windows_qt_version)
  if ! apt-get source --print-uris -qq "qt6-base=$version" >/dev/null 2>&1; then
    local mirrors uri suites
    mirrors=$(apt-cache policy | sed -n 's|^ *[0-9]* \(https\{0,1\}://[^ ]*\) \(bookworm[a-z-]*\)/main .*|\1 \2|p' | sort -u)
    [ -n "$mirrors" ] || mirrors="http://deb.debian.org/debian bookworm"
    {
      echo "# Debian's source packages, for tools/build-windows.sh (apt-get source qt6-base)."
      for uri in $(cut -d' ' -f1 <<<"$mirrors" | sort -u); do
        suites=$(awk -v uri="$uri" '$1 == uri { printf "%s ", $2 }' <<<"$mirrors")
        printf '\nTypes: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
          "$uri" "${suites% }"
      done
    } >"$sources"
    apt-get update -qq
  fi
  rm -rf "$folder"
  mkdir -p "$folder"
  # apt's download user writes there, so that apt need not fall back to root.
  chown _apt "$folder" 2>/dev/null || true
  (cd "$folder" && apt-get source -qq "qt6-base=$version" >/dev/null)
  local unpacked
  unpacked=$(find "$folder" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  [ -n "$unpacked" ] || { echo "apt-get source qt6-base=$version unpacked nothing into $folder" >&2; return 1; }
  mv "$unpacked" "$folder/qtbase"
}

# Sets WINDOWS_QT to the cached Qt for Windows, building it first if the cache
# lacks it. A build that stops half way is taken up again by the next run.
windows_qt_ensure() {
  local root=${EXPORT_WINDOWS_QT_CACHE:-/var/cache/kestrin-export} key
  windows_qt_install_packages
  key=$(windows_qt_key)
  WINDOWS_QT=$root/$key
  mkdir -p "$root"
  # One build at a time per cache: a second run waits for the first.
  exec 9>"$root/.lock"
  flock 9
  if [ -f "$WINDOWS_QT/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    echo "Qt for Windows: $WINDOWS_QT (cached)"
    exec 9>&-
    return 0
  fi
  local work=$root/$key.build started=$SECONDS
  echo "Qt for Windows: building $key in $work (about 7 minutes on 15 cores; once per key)"
  [ -f "$work/source/qtbase/CMakeLists.txt" ] || windows_qt_fetch_source "$work/source"
  mkdir -p "$work/build"
  printf '%s' "$windows_qt_toolchain" >"$work/toolchain.cmake"
  cmake -S "$work/source/qtbase" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$WINDOWS_QT.part" \
    "${windows_qt_options[@]}" >"$work/configure.log" 2>&1 ||
    { echo "Qt's configure failed; see $work/configure.log" >&2; tail -n 30 "$work/configure.log" >&2; return 1; }
  cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 ||
    { echo "Qt's build failed; see $work/build.log" >&2; grep -m5 -B2 -A10 'FAILED\|error:' "$work/build.log" >&2; return 1; }
  rm -rf "$WINDOWS_QT.part"
  cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { echo "Qt's install failed; see $work/install.log" >&2; return 1; }
  # The finished folder appears in one step: a half-installed Qt is never taken for the cache.
  mv "$WINDOWS_QT.part" "$WINDOWS_QT"
  rm -rf "$work"
  echo "Qt for Windows: built in $(( (SECONDS - started) / 60 )) min into $WINDOWS_QT"
  exec 9>&-
}

# Configures a cross build of the program (and, with -DEXPORT_BUILD_TESTS=ON,
# its tests) over WINDOWS_QT: windows_program_configure BUILD_DIR [CMAKE ARGS...]
# The executables take the mingw runtime from its DLLs, as the Qt DLLs do: one
# C++ runtime in the process. Debian's rcc would compress with zstd, which
# this Qt cannot read back.
windows_program_configure() {
  local build=$1
  shift
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS= \
    -DCMAKE_PREFIX_PATH="$WINDOWS_QT" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_AUTORCC_OPTIONS=--no-zstd -DEXPORT_BUILD_BENCH=OFF "$@" >/dev/null
}
