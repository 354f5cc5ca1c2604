# The distribution's hardening flags for every target, so that the program
# that is tested is the one that is packaged: stack protector, fortified libc
# calls, and a read-only relocation table resolved at start (BIND_NOW).
# Two more protections that newer Debian releases turn on come on top where
# the compiler has them: stack clash protection, and control flow marks on
# x86 (-fcf-protection).
#
# Where dpkg-buildflags is installed they are asked of it, with every
# hardening feature on, as a Debian package build would get them; elsewhere
# the same set is used. Only the hardening is taken: optimisation and
# debugging flags stay the build type's, and link-time optimisation, which
# some releases add, is left out, since it depends on the machine's compiler.
# The prefix maps dpkg-buildflags gives name the folder it runs in: the
# build's own, which name its source and build folders, are in
# reproducible_build.cmake.
#
# Off under the sanitizers, whose interceptors the fortified calls bypass,
# and for Windows, where they are flags for ELF and glibc: its linker makes
# the program with ASLR and DEP of its own accord. MOVIE_MENU_HARDENED says
# whether they are in force.
option(MOVIE_MENU_HARDENING "Build with the distribution's hardening flags" ON)
set(MOVIE_MENU_HARDENED OFF)
if(NOT MOVIE_MENU_HARDENING OR MOVIE_MENU_SANITIZE OR WIN32)
  return()
endif()
set(MOVIE_MENU_HARDENED ON)

find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags)
if(DPKG_BUILDFLAGS_EXECUTABLE)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    # A packager's own DEB_BUILD_MAINT_OPTIONS come last, so they still win.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env
        "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
        ${DPKG_BUILDFLAGS_EXECUTABLE} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX
      "^-(g|O|f(file|debug|macro)-prefix-map=|flto|ffat-lto-objects)")
    set(movie_menu_${kind} ${flags})
  endforeach()
else()
  set(movie_menu_CPPFLAGS -D_FORTIFY_SOURCE=2)
  set(movie_menu_CXXFLAGS -fstack-protector-strong -Wformat
    -Werror=format-security)
  set(movie_menu_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()

# Fortification at level 3 also checks the calls whose buffer size is only
# known while the program runs (GCC 12 and Clang 9 have it; glibc takes an
# older compiler back to level 2 itself). -U first, since a packager's
# CPPFLAGS may already define level 2 in CMAKE_CXX_FLAGS, which come first.
list(TRANSFORM movie_menu_CPPFLAGS
  REPLACE "^-D_FORTIFY_SOURCE=2$" "-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3")
include(CheckCXXCompilerFlag)
set(movie_menu_extra_protection -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  list(APPEND movie_menu_extra_protection -fcf-protection)
endif()
foreach(flag IN LISTS movie_menu_extra_protection)
  string(MAKE_C_IDENTIFIER "MOVIE_MENU_HAS${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag} AND NOT flag IN_LIST movie_menu_CXXFLAGS)
    list(APPEND movie_menu_CXXFLAGS ${flag})
  endif()
endforeach()

# Fortification works only in an optimised build: without optimisation
# glibc leaves the checked calls out and warns about _FORTIFY_SOURCE in
# every file, which fails a build made with -Werror. A Debug build goes
# without it by design; a build of another type whose flags optimise
# nothing (a packager's build type None with no CXXFLAGS, for one) is told
# so, since it gives a program that looks hardened and is not fortified,
# and the packaging tests do not take it for a hardened build. A build tool
# with several configurations leaves it out of Debug alone.
get_property(movie_menu_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT movie_menu_multi_config)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  string(REGEX MATCHALL "(^| )-O[^ ]*" optimisations
    " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
  list(POP_BACK optimisations last_optimisation)
  string(STRIP "${last_optimisation}" last_optimisation)
  if(last_optimisation STREQUAL "" OR last_optimisation STREQUAL "-O0")
    list(FILTER movie_menu_CPPFLAGS EXCLUDE REGEX "_FORTIFY_SOURCE")
    list(APPEND movie_menu_CPPFLAGS -U_FORTIFY_SOURCE)
    if(build_type STREQUAL "DEBUG")
      message(STATUS "Fortification (_FORTIFY_SOURCE): off in a Debug build")
    else()
      set(MOVIE_MENU_HARDENED OFF)
      message(WARNING "This build's flags (CMAKE_CXX_FLAGS and those of "
        "build type '${CMAKE_BUILD_TYPE}') optimise nothing, and "
        "_FORTIFY_SOURCE needs optimisation: the program is built without "
        "fortification. Configure with -DCMAKE_BUILD_TYPE=RelWithDebInfo, "
        "or give CXXFLAGS an optimisation such as -O2.")
    endif()
  endif()
endif()

string(JOIN " " shown ${movie_menu_CPPFLAGS} ${movie_menu_CXXFLAGS}
  ${movie_menu_LDFLAGS})
message(STATUS "Hardening flags: ${shown}")

list(TRANSFORM movie_menu_CPPFLAGS
  REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
add_compile_options(${movie_menu_CPPFLAGS} ${movie_menu_CXXFLAGS})
add_link_options(${movie_menu_LDFLAGS})
