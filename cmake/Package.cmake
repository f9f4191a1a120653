# Packages: `cpack -G DEB` (a Debian package) and `cpack -G TGZ` (an archive),
# run in the build folder after the build.
#
# The program writes its settings, its log and the bank file only beside its
# executable, so it needs a program folder that the user can write to. The
# packages install a master copy of the program folder, owned by root, at
# /opt/kestrin-export; the menu entry starts the launcher in that folder
# (packaging/kestrin-export), which gives each user a copy of their own in
# ~/.local/share/kestrin-export and runs the program there.
#
# Both packages hold the same tree (the archive under kestrin-export-1.0-Linux/):
#   opt/kestrin-export/                 the program folder (component "program",
#                                       cmake/Install.cmake) with the launcher
#   usr/bin/kestrin-export              a link to the launcher
#   usr/share/applications/kestrin-export.desktop
#   usr/share/icons/hicolor/NxN/apps/kestrin-export.png    N = 16, 32, 48, 256
# The desktop files are the component "desktop", left out of a plain
# `cmake --install`, which still lays out nothing but a program folder.

set(EXPORT_PACKAGE_FOLDER /opt/kestrin-export)
# The class of the program's windows (its application name), which lets a
# desktop match the running window to the menu entry.
set(EXPORT_WM_CLASS Export)

configure_file(${CMAKE_SOURCE_DIR}/packaging/kestrin-export.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/kestrin-export.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kestrin-export.desktop
        DESTINATION share/applications COMPONENT desktop EXCLUDE_FROM_ALL)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/app/icon-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kestrin-export.png
          COMPONENT desktop EXCLUDE_FROM_ALL)
endforeach()
file(CREATE_LINK ${EXPORT_PACKAGE_FOLDER}/kestrin-export ${CMAKE_BINARY_DIR}/packaging/kestrin-export SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/kestrin-export DESTINATION bin COMPONENT desktop EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_NAME kestrin-export)
set(CPACK_PACKAGE_VENDOR "Kestrin-Ortava")
set(CPACK_PACKAGE_CONTACT "Kestrin-Ortava <support@kestrin-ortava.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://www.kestrin-ortava.example")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Payment orders from 1C to the client-bank system of AKB Talva")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrin Export reads the payment-order exchange file that the 1C accounting \
program writes for a bank and writes the import file of the client-bank system \
of AKB Talva. Each user runs it from a copy of the program folder in \
~/.local/share/kestrin-export, made on first start.")
set(CPACK_STRIP_FILES ON)
# One package of both components, each at its own place.
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;${EXPORT_PACKAGE_FOLDER}"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};desktop;/usr")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Besides the libraries that dpkg-shlibdeps finds: Qt's Russian texts for its
# own dialogs and menus, which the program loads at start.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
