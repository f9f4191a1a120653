# `cmake --install` lays out a complete program folder at the prefix: the
# executable with "system.ini" beside it, and the folders "log", "export" and
# "help" that the program expects and never creates. Beside them goes the
# launcher that the installed packages start (packaging/kestrin-export): it
# copies this folder to the user's own data folder and runs the copy there.
# On Windows the program folder itself is the user's (tools/build-windows.sh).
# All of it is the component "program"; cmake/Package.cmake places it in the
# packages.
if(TARGET Export)
  install(TARGETS Export RUNTIME DESTINATION . COMPONENT program)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/system.ini DESTINATION . COMPONENT program)
if(NOT WIN32)  # Windows has no use for the Linux launcher
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/kestrin-export DESTINATION . COMPONENT program)
endif()
install(DIRECTORY DESTINATION log COMPONENT program)
install(DIRECTORY DESTINATION export COMPONENT program)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION help COMPONENT program)
