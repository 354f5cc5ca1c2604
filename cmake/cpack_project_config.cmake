# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE, set
# in release.cmake), with the values of CPackConfig.cmake and the generator
# of this run in CPACK_GENERATOR. It owns four rules of every package:
#   - a binary package builds the program alone before installing it, not
#     every target of the build (the install rules build nothing);
#   - a Debian package is made with its dependencies computed or not at all
#     (dpkg-shlibdeps and `file` are needed);
#   - every file of a package is dated SOURCE_DATE_EPOCH, by default the
#     date of the newest changelog entry, so that the same sources pack to
#     the same bytes. A packager's own SOURCE_DATE_EPOCH wins;
#   - the install into the package's staging folder is not an install that
#     the uninstall should remove: it adds nothing to the install record
#     (install_record.cmake).

# A file that is there but cannot be run is not a program found.
cmake_policy(SET CMP0109 NEW)

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_MOVIE_MENU_SOURCE_DATE_EPOCH}")
endif()

set(ENV{MOVIE_MENU_INSTALL_RECORD} none)

# The source tarball installs no project, so it builds nothing.
if(CPACK_INSTALL_CMAKE_PROJECTS)
  set(CPACK_INSTALL_COMMANDS
    "\"${CPACK_MOVIE_MENU_CMAKE_COMMAND}\" --build \"${CPACK_MOVIE_MENU_BINARY_DIR}\" --target ${CPACK_MOVIE_MENU_PROGRAM_TARGET}")
  if(CPACK_BUILD_CONFIG)
    string(APPEND CPACK_INSTALL_COMMANDS " --config \"${CPACK_BUILD_CONFIG}\"")
  endif()
endif()

# Without dpkg-shlibdeps, cpack would write a package that declares no
# dependency at all, which apt would install where the program cannot run.
# It is looked for in PATH alone, as a shell would look for it, and the one
# found is the one cpack runs.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(SHLIBDEPS_EXECUTABLE dpkg-shlibdeps NO_CACHE NO_DEFAULT_PATH
               PATHS ENV PATH)
  if(NOT SHLIBDEPS_EXECUTABLE)
    # One line, short enough that cpack does not break it.
    message(FATAL_ERROR "cannot compute the package's dependencies: no "
                        "dpkg-shlibdeps (dpkg-dev)")
  endif()
  # cpack asks `file` which of the packed files are programs, to hand them
  # to dpkg-shlibdeps, and would otherwise stop with a message about its own
  # options. It looks for `file` as find_program does.
  find_program(FILE_EXECUTABLE file NO_CACHE)
  if(NOT FILE_EXECUTABLE)
    message(FATAL_ERROR "cannot compute the package's dependencies: no "
                        "file (apt-get install file)")
  endif()
endif()
