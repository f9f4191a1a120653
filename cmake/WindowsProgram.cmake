# The Windows program: what Export.exe carries (its icon, version details and manifest)
# and the installer's script, both from the one set of names below. Included
# by app/CMakeLists.txt when building for Windows; tools/build-windows.sh
# lays out the program folder and runs makensis on the script.
enable_language(RC)

set(EXPORT_PRODUCT "Kestrin Export")
set(EXPORT_DESCRIPTION "Экспорт в АКБ «Талва»")  # also the Start-menu entry
# The same name quoted in a sentence: the quotes inside it become „…“.
set(EXPORT_QUOTED_DESCRIPTION "«Экспорт в АКБ „Талва“»")
set(EXPORT_COMPANY "ООО «КЕСТРИН-ОРТАВА»")
set(EXPORT_COPYRIGHT "© ООО «КЕСТРИН-ОРТАВА», 2003")
set(EXPORT_PROGRAM_ICON ${PROJECT_SOURCE_DIR}/resources/app/kestrin-export.ico)
set(EXPORT_MANIFEST ${PROJECT_SOURCE_DIR}/app/Export.exe.manifest)

configure_file(${CMAKE_CURRENT_LIST_DIR}/../app/ExportVersion.rc.in ${CMAKE_CURRENT_BINARY_DIR}/ExportVersion.rc @ONLY)
target_sources(Export PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/ExportVersion.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/ExportVersion.rc APPEND PROPERTY OBJECT_DEPENDS ${EXPORT_PROGRAM_ICON}
                                                                                           ${EXPORT_MANIFEST})

configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsi.in ${CMAKE_BINARY_DIR}/packaging/installer.nsi @ONLY)
