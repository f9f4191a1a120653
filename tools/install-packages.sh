#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, if any
# are missing; given package names, those instead (the Windows scripts' own).
# Run as root on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-translations-l10n  # Qt's own texts (file dialog, context menus, buttons) in Russian
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool python3 python3-xlib
  locales  # tools/take-screenshots.sh makes ru_RU.UTF-8, the regional settings the pictures show
  openbox imagemagick  # tools/take-screenshots.sh: a window manager for the frames, and the screenshots
  poppler-utils  # pdftotext and pdfinfo read the register's PDF in the tests; pdftoppm draws its page for the README
  dpkg-dev desktop-file-utils file  # the packages: dpkg-shlibdeps, desktop-file-validate, CPack's file check
)

[ $# -gt 0 ] && packages=("$@")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
