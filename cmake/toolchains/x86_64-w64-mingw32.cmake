# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which gives
# std::thread and std::mutex). Everything is linked statically, so the built files need only
# Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(quorvel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quorvel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quorvel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quorvel_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${quorvel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
