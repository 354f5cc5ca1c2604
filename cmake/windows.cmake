# What a build for Windows adds, natively (MSYS2's MinGW-w64) or cross from
# Debian (the `windows` preset, cmake/toolchain-mingw-w64-x86_64.cmake).
# Included before any target is made.
#
# MinGW-w64's C++ runtime (libgcc, libstdc++, winpthread) is linked into
# the program, so that movie-menu.exe runs alone on a Windows that has none
# of its DLLs; the C runtime is Windows' own msvcrt.dll.
#
# The stack protector guards every function with an array on its stack, as
# on Debian; the guard's random value comes from the C runtime's rand_s
# (stack_guard_windows.cpp), not from its library libssp, which would ask
# ADVAPI32.dll's crypto calls for it at every start. The linker writes no time stamp into the program,
# so that the same sources build to the same bytes (the ZIP's dates are set
# in windows_package.cmake); it marks the program for ASLR and DEP of its
# own accord.
if(MINGW)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-static -fstack-protector-strong
    LINKER:--no-insert-timestamp)
endif()

# Cross-built programs run under Wine for the tests, through a wrapper that
# keeps a Wine prefix in this build folder (unless an emulator was given).
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(WINE_EXECUTABLE wine)
  find_program(WINEBOOT_EXECUTABLE wineboot)
  find_program(WINESERVER_EXECUTABLE wineserver)
  if(WINE_EXECUTABLE AND WINEBOOT_EXECUTABLE AND WINESERVER_EXECUTABLE)
    set(movie_menu_wine ${WINE_EXECUTABLE})
    set(movie_menu_wineboot ${WINEBOOT_EXECUTABLE})
    set(movie_menu_wineserver ${WINESERVER_EXECUTABLE})
    set(movie_menu_wine_prefix ${PROJECT_BINARY_DIR}/wine-prefix)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in
      ${PROJECT_BINARY_DIR}/wine-run @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
    message(STATUS "Tests run under Wine: ${CMAKE_CROSSCOMPILING_EMULATOR}")
  else()
    message(STATUS "Wine not found: the tests of this cross build cannot "
                   "run here (apt-get install wine wine64)")
  endif()
endif()
