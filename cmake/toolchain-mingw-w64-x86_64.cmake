# Cross-building for 64-bit Windows from Debian with MinGW-w64
# (apt-get install g++-mingw-w64-x86-64-posix): the `windows` preset uses
# this file. The compiler of the posix threading flavour is taken where it
# is installed. The project's own settings for Windows (a static runtime,
# the tests under Wine) are in cmake/windows.cmake, which a native build
# with MSYS2's MinGW-w64 gets too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${mingw_triplet}-g++-posix
  ${mingw_triplet}-g++ REQUIRED)
# The program is C++ only; GoogleTest, built with the tests, enables C.
find_program(CMAKE_C_COMPILER NAMES ${mingw_triplet}-gcc-posix
  ${mingw_triplet}-gcc REQUIRED)
# The program's version resource.
find_program(CMAKE_RC_COMPILER NAMES ${mingw_triplet}-windres REQUIRED)

# Headers and libraries come from the MinGW-w64 tree only, never from the
# host's /usr/include or /usr/lib; programs still from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config, too, is asked about the MinGW-w64 tree only: a library found
# through the host's .pc files would be one built for Linux.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
