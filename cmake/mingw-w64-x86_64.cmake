# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads: std::thread and the
# C++ runtime's locks need them). The presets windows-engine, windows and windows-bench use it;
# by hand: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake [-DVELDRANO_QT_WIN=<Qt prefix>]
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)
# The Windows libraries and headers; host programs (moc, rcc, uic) come from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The Qt for Windows (scripts/windows-qt.sh), when one is given: looked up inside the find root like
# the MinGW libraries, its host tools from the host's Qt (the default its build recorded).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELDRANO_QT_WIN)
if(VELDRANO_QT_WIN)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${VELDRANO_QT_WIN})
  list(PREPEND CMAKE_PREFIX_PATH ${VELDRANO_QT_WIN}/lib/cmake)
endif()
# Tests (and GoogleTest's discovery) run under Wine, in the tree's private prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-run.sh)
