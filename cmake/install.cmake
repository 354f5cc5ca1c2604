# Installing the program with its manual page and its copyright and
# changelog, removing that install again, and packing them as a Debian
# package and as a source tarball:
#   cmake --install build --prefix /usr/local
#   cmake --build build --target uninstall
#   cd build && cpack -G DEB
#   cmake --build build --target package_source
include(GNUInstallDirs)

# Installing takes what is built and builds nothing, so that the Debian
# package, which holds only the program, does not wait for every test to be
# built: cpack builds the program alone (cpack_project_config.cmake), and
# `cmake --install` wants it built first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Directories an install makes are 0755 whatever the installer's umask, so
# that an install at umask 0077 is still readable by every user.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

# Every install records what it wrote in an install record of its own,
# which `cmake --build build --target uninstall` reads. Unlike
# install_manifest.txt, which every install from the build rewrites, cpack's
# and the tests' included, the record only grows by the installs a person
# asked for: cpack's install into its staging folder records nothing
# (cpack_project_config.cmake), and a test names a record of its own
# (install_record.cmake says how). The first rule notes the folders the
# install is about to make, the last one records them with every file.
set(MOVIE_MENU_INSTALL_RECORD ${PROJECT_BINARY_DIR}/install_record.txt)
install(CODE "
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_record.cmake\")
  movie_menu_note_made_folders(\"${MOVIE_MENU_INSTALL_RECORD}\"
    ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_DOCDIR})")

install(TARGETS movie-menu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, `cmake --install --strip`) also drops the
# compiler's notes, as Debian's own packages are stripped: nothing reads them
# and lintian reports them.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/movie-menu\")
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                            --remove-section=.note \"\${program}\"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"could not strip the notes of \${program}\")
    endif()
  endif()")

# The release: its version must be the newest entry of doc/changelog, whose
# date is the release date that the manual page shows.
set(MOVIE_MENU_CHANGELOG ${PROJECT_SOURCE_DIR}/doc/changelog)
set(MOVIE_MENU_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(MOVIE_MENU_MAN_TEMPLATE ${PROJECT_SOURCE_DIR}/doc/movie-menu.1.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${MOVIE_MENU_CHANGELOG} ${MOVIE_MENU_LICENSE} ${MOVIE_MENU_MAN_TEMPLATE})

file(READ ${MOVIE_MENU_CHANGELOG} changelog)
if(NOT changelog MATCHES "^${PROJECT_NAME} \\(([^)]+)\\) ")
  message(FATAL_ERROR "${MOVIE_MENU_CHANGELOG} does not begin with an entry "
                      "'${PROJECT_NAME} (VERSION) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of ${MOVIE_MENU_CHANGELOG} is for "
                      "${CMAKE_MATCH_1}, not for ${PROJECT_VERSION}: give the "
                      "release an entry of its own")
endif()
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)

# The manual page as installed: doc/movie-menu.1.in with the release's version
# and date in its title line (`man -l build/movie-menu.1` reads it).
set(MOVIE_MENU_MAN_SOURCE ${PROJECT_BINARY_DIR}/movie-menu.1)
configure_file(${MOVIE_MENU_MAN_TEMPLATE} ${MOVIE_MENU_MAN_SOURCE} @ONLY)

# The copyright file in Debian's machine-readable format, its licence text
# taken from LICENSE so that there is only one copy to keep. Debian calls
# this form of the MIT licence "Expat".
file(READ ${MOVIE_MENU_LICENSE} licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "${MOVIE_MENU_LICENSE} is not 'MIT License', a blank "
                      "line, 'Copyright (c) ...', a blank line and the text")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
set(MOVIE_MENU_COPYRIGHT ${PROJECT_BINARY_DIR}/copyright)
file(CONFIGURE OUTPUT ${MOVIE_MENU_COPYRIGHT} @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${licence_text}
")

# Debian carries manual pages and changelogs compressed, and -n keeps the
# original name and time stamp out of the gzip header, so the same file
# always packs to the same bytes. Done while configuring, so that an install
# needs nothing built but the program; a file is replaced only when its
# bytes change.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
function(movie_menu_compress source output)
  execute_process(COMMAND ${GZIP_EXECUTABLE} -9n -c ${source}
    OUTPUT_FILE ${output}.new RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
  file(COPY_FILE ${output}.new ${output} ONLY_IF_DIFFERENT)
  file(REMOVE ${output}.new)
endfunction()
set(MOVIE_MENU_MAN_PAGE ${PROJECT_BINARY_DIR}/movie-menu.1.gz)
movie_menu_compress(${MOVIE_MENU_MAN_SOURCE} ${MOVIE_MENU_MAN_PAGE})
set(MOVIE_MENU_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/changelog.gz)
movie_menu_compress(${MOVIE_MENU_CHANGELOG} ${MOVIE_MENU_CHANGELOG_GZ})

install(FILES ${MOVIE_MENU_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package: its changelog is changelog.gz, not changelog.Debian.gz.
install(FILES ${MOVIE_MENU_COPYRIGHT} ${MOVIE_MENU_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Only the Debian package carries lintian's overrides, in the place where
# lintian looks for them: a component of its own, left out of a plain
# install and added to the package's (CPACK_INSTALL_CMAKE_PROJECTS below).
install(FILES ${PROJECT_SOURCE_DIR}/doc/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME movie-menu
        COMPONENT debian EXCLUDE_FROM_ALL)

# The last rule, once every file is written.
install(CODE "movie_menu_write_install_record()")

# Removing what the installs recorded, and nothing else.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${MOVIE_MENU_INSTALL_RECORD}
          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the files that the installs from this build wrote"
  VERBATIM)

# The Debian package: `cpack -G DEB` in the build folder writes
# movie-menu_VERSION_ARCH.deb there. Its dependencies are computed from the
# libraries the binary links (dpkg-shlibdeps, from dpkg-dev); without that
# tool the package is not made at all (cpack_project_config.cmake).
set(MOVIE_MENU_MAINTAINER
  "Vidalto Movie Menu developers <movie-menu@vidalto.invalid>"
  CACHE STRING "The Debian package's maintainer, 'NAME <EMAIL>': set a real \
one before handing the package to anyone")
message(STATUS "Package maintainer: ${MOVIE_MENU_MAINTAINER} "
               "(MOVIE_MENU_MAINTAINER)")
set(CPACK_PACKAGE_VENDOR "Vidalto")
set(CPACK_PACKAGE_CONTACT "${MOVIE_MENU_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION
    "movie-menu keeps one person's queue of movies to watch for the length of
one run. Through numbered menus on the console the user lists the queue
(highest or lowest ranking first, by name, or only the movies of one
rating), and adds, edits, removes and searches movies, each with a name, a
release year, a ranking from 1 to 5 and a rating.

The queue is held in memory only: it starts empty at every start and is
discarded at exit. Answers are read a line at a time from standard input,
so a session can also be scripted from a file.")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
# Every Debian package is packed again with fixed folder permissions and an
# Installed-Size counted from its files, whatever the umask and the file
# system it was staged on.
set(CPACK_POST_BUILD_SCRIPTS
  ${PROJECT_SOURCE_DIR}/cmake/debian_package_normalise.cmake)

# The source tarball, `cmake --build build --target package_source`:
# build/movie-menu-VERSION.tar.gz, the files of the commit checked out and
# nothing else, packed by git (source_tarball.cmake). CPack's External
# generator runs that script instead of copying the source folder, and
# writes its own description of the result, movie-menu-VERSION.json, beside
# it.
find_package(Git QUIET)
set(CPACK_SOURCE_GENERATOR External)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/source_tarball.cmake)
set(CPACK_MOVIE_MENU_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_MOVIE_MENU_GIT "${GIT_EXECUTABLE}")
set(CPACK_MOVIE_MENU_GZIP ${GZIP_EXECUTABLE})
include(CPack)
