# Cross-compiling for Windows with Debian's mingw-w64. The core and its tests alone:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DEXPORT_BUILD_UI=OFF -DEXPORT_BUILD_BENCH=OFF
# links everything statically; the program and the window tests over Qt for
# Windows are configured by tools/windows-qt.sh (windows_program_configure),
# which links the mingw runtime from its DLLs instead. The tests run under
# Wine (CMAKE_CROSSCOMPILING_EMULATOR).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-target.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
find_program(WINE_PROGRAM NAMES wine64 wine)
if(WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_PROGRAM})
endif()
