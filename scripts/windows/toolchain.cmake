# Cross-builds for Windows x86-64 with Debian's MinGW-w64 (the -posix flavour:
# the win32-thread one has no std::mutex). LDZ_WINDOWS_PREFIX is the folder the
# Windows builds of SDL2 and its libraries were installed in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Passed on to try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LDZ_WINDOWS_PREFIX)
if(NOT LDZ_WINDOWS_PREFIX AND DEFINED ENV{LDZ_WINDOWS_PREFIX})
  set(LDZ_WINDOWS_PREFIX "$ENV{LDZ_WINDOWS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${LDZ_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${LDZ_WINDOWS_PREFIX})
# Programs from the build machine; libraries and headers from the target only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
