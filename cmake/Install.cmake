# `cmake --install` lays out a complete program folder at the prefix: the
# executable with "system.ini" beside it, and the folders "log", "export" and
# "help" that the program expects and never creates.
if(TARGET Export)
  install(TARGETS Export RUNTIME DESTINATION .)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/app/system.ini DESTINATION .)
install(DIRECTORY DESTINATION log)
install(DIRECTORY DESTINATION export)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION help)
