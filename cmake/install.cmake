# Installing the program with its manual page and its copyright and
# changelog, and packing them as a Debian package and as a source tarball:
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB
#   cmake --build build --target package_source
include(GNUInstallDirs)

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
set(MOVIE_MENU_MAN_TEMPLATE ${PROJECT_SOURCE_DIR}/doc/movie-menu.1)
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
# The first trailer line is the newest entry's: " -- NAME <EMAIL>  DATE".
if(NOT changelog MATCHES
   "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "The newest entry of ${MOVIE_MENU_CHANGELOG} has no "
                      "trailer line ' -- NAME <EMAIL>  Day, DD Mon YYYY ...'")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month EQUAL -1)
  message(FATAL_ERROR "${MOVIE_MENU_CHANGELOG}: no month ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1")
foreach(part month day)
  string(LENGTH "${${part}}" length)
  if(length EQUAL 1)
    set(${part} 0${${part}})
  endif()
endforeach()
set(MOVIE_MENU_RELEASE_DATE ${year}-${month}-${day})

# The manual page as installed: doc/movie-menu.1 with the release's version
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

# The Debian package: `cpack -G DEB` in the build folder writes
# movie-menu_VERSION_ARCH.deb there. Its dependencies are computed from the
# libraries the binary links (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_PACKAGE_NAME movie-menu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vidalto")
set(CPACK_PACKAGE_CONTACT "Vidalto Movie Menu developers <movie-menu@vidalto.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console menu for keeping a queue of movies to watch")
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
# A package carries the binary without its debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")

# The source tarball, `cmake --build build --target package_source`:
# build/movie-menu-VERSION.tar.gz, with the sources alone. Left out is what
# .gitignore leaves out (build folders, fuzzing corpora, Python caches), git's
# own files, and this build folder wherever it is.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
foreach(dir IN ITEMS SOURCE BINARY)
  string(REGEX REPLACE "([][+.*()^$?\\|])" "\\\\\\1" ${dir}_pattern
    "${PROJECT_${dir}_DIR}")
endforeach()
set(CPACK_SOURCE_IGNORE_FILES
  "^${BINARY_pattern}/"
  "/\\.git(/|$)"
  "^${SOURCE_pattern}/build(-[^/]*)?/"
  "^${SOURCE_pattern}/fuzz/"
  "/__pycache__/"
  "\\.deb$"
  "~$"
  "\\.swp$")
include(CPack)
