# Cross build for 64-bit Windows with mingw-w64 (the POSIX thread model, for std::thread).
# Every program is linked statically: one .exe each, needing only the system's own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(RU_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RU_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RU_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${RU_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${RU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No link time in the programs' headers, so a build gives the same bytes every time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# Test programs run through wine (cmake/wine-run.sh keeps a prefix under the build folder).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
