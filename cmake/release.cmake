# What every package of the release shares, the Debian package
# (install.cmake) and the Windows ZIP (windows_package.cmake) alike: its
# date, taken from the newest entry of doc/changelog, and how cpack makes it.
# Sets MOVIE_MENU_RELEASE_DATE (YYYY-MM-DD, as the manual page shows it),
# MOVIE_MENU_RELEASE_EPOCH (the same moment in seconds since 1970-01-01 00:00
# UTC) and the CPACK_ values below; a changelog without a dated entry stops
# the configure. Included once per build, before include(CPack).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/doc/changelog)

block(SCOPE_FOR VARIABLES
      PROPAGATE MOVIE_MENU_RELEASE_DATE MOVIE_MENU_RELEASE_EPOCH)
  set(changelog_file ${PROJECT_SOURCE_DIR}/doc/changelog)
  file(READ ${changelog_file} changelog)
  # The first trailer line is the newest entry's:
  # " -- NAME <EMAIL>  Day, DD Mon YYYY HH:MM:SS +ZZZZ".
  if(NOT changelog MATCHES
     "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])\n")
    message(FATAL_ERROR "The newest entry of ${changelog_file} has no "
                        "trailer line ' -- NAME <EMAIL>  Day, DD Mon YYYY "
                        "HH:MM:SS +ZZZZ'")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(month_name ${CMAKE_MATCH_2})
  set(year ${CMAKE_MATCH_3})
  set(zone_sign ${CMAKE_MATCH_7})
  # Leading zeros stripped, so that math() reads no octal.
  set(clock ${CMAKE_MATCH_4} ${CMAKE_MATCH_5} ${CMAKE_MATCH_6} ${CMAKE_MATCH_8}
    ${CMAKE_MATCH_9})
  list(TRANSFORM clock REPLACE "^0([0-9])$" "\\1")
  list(POP_FRONT clock hour minute second zone_hours zone_minutes)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${month_name} month)
  if(month EQUAL -1)
    message(FATAL_ERROR "${changelog_file}: no month ${month_name}")
  endif()
  math(EXPR month "${month} + 1")

  # The same moment in seconds since 1970-01-01 00:00 UTC: the default
  # SOURCE_DATE_EPOCH of the packages, so that the same sources always pack
  # to the same bytes in any folder and at any time. Days from the civil date
  # as in Howard Hinnant's days_from_civil, with March as the first month of
  # the year.
  if(month LESS_EQUAL 2)
    math(EXPR era_year "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  else()
    set(era_year ${year})
    math(EXPR shifted_month "${month} - 3")
  endif()
  math(EXPR era "${era_year} / 400")
  math(EXPR year_of_era "${era_year} - ${era} * 400")
  string(REGEX REPLACE "^0" "" day_number "${day}")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day_number} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR MOVIE_MENU_RELEASE_EPOCH
    "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} ${zone_sign} -1 * (${zone_hours} * 3600 + ${zone_minutes} * 60)")
  foreach(part month day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
      set(${part} 0${${part}})
    endif()
  endforeach()
  set(MOVIE_MENU_RELEASE_DATE ${year}-${month}-${day})
endblock()

set(CPACK_PACKAGE_NAME movie-menu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console menu for keeping a queue of movies to watch")
# A package carries the program without its debugging information.
set(CPACK_STRIP_FILES ON)
# Read by cpack for every package it makes, with these values: it builds
# the program alone, refuses a Debian package without its dependencies, and
# dates every file of a package at SOURCE_DATE_EPOCH, by default the
# release's date.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake)
set(CPACK_MOVIE_MENU_CMAKE_COMMAND ${CMAKE_COMMAND})
set(CPACK_MOVIE_MENU_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_MOVIE_MENU_PROGRAM_TARGET movie-menu)
set(CPACK_MOVIE_MENU_SOURCE_DATE_EPOCH ${MOVIE_MENU_RELEASE_EPOCH})
# Every CPACK_ value reaches cpack exactly as it is set here.
set(CPACK_VERBATIM_VARIABLES ON)
