# Installing the program with its manual page, and packing both as a Debian
# package:
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB
include(GNUInstallDirs)

install(TARGETS movie-menu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian carries manual pages compressed, and -n keeps the original name and
# time stamp out of the gzip header, so the same page always packs to the same
# bytes. The page is copied first so that gzip replaces the copy, not the
# source.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(MOVIE_MENU_MAN_SOURCE ${PROJECT_SOURCE_DIR}/doc/movie-menu.1)
set(MOVIE_MENU_MAN_PAGE ${PROJECT_BINARY_DIR}/movie-menu.1.gz)
add_custom_command(
  OUTPUT ${MOVIE_MENU_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${MOVIE_MENU_MAN_SOURCE}
          ${PROJECT_BINARY_DIR}/movie-menu.1
  COMMAND ${GZIP_EXECUTABLE} -9nf ${PROJECT_BINARY_DIR}/movie-menu.1
  DEPENDS ${MOVIE_MENU_MAN_SOURCE}
  COMMENT "Compressing the manual page movie-menu.1"
  VERBATIM)
add_custom_target(movie-menu-man ALL DEPENDS ${MOVIE_MENU_MAN_PAGE})
install(FILES ${MOVIE_MENU_MAN_PAGE}
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
include(CPack)
