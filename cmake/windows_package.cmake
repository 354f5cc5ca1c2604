# The Windows release: movie-menu.exe with its version resource, and a ZIP
# of it with LICENSE and the Windows users' README (doc/windows-readme.txt,
# as README.txt), made in the build folder by `cpack`
# (movie-menu-VERSION-win64.zip). The Debian packaging (cmake/install.cmake)
# is for the other systems. Included once the program's target is made.
set(movie_menu_product_name "Vidalto Movie Menu")
set(movie_menu_vendor "Vidalto")
set(movie_menu_file_description "${movie_menu_product_name}: ${PROJECT_DESCRIPTION}")
# The copyright line of LICENSE, which the resource repeats.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE movie_menu_copyright
  REGEX "^Copyright " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/doc/changelog)
if(NOT movie_menu_copyright)
  message(FATAL_ERROR "${PROJECT_SOURCE_DIR}/LICENSE has no Copyright line")
endif()

# Properties, Details: product, version, description and copyright.
enable_language(RC)
set(movie_menu_version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR}
  ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK} 0 0)
list(SUBLIST movie_menu_version_numbers 0 4 movie_menu_version_numbers)
list(JOIN movie_menu_version_numbers "," movie_menu_version_numbers)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows_version.rc.in
  ${PROJECT_BINARY_DIR}/movie-menu-version.rc @ONLY)
target_sources(movie-menu PRIVATE ${PROJECT_BINARY_DIR}/movie-menu-version.rc)

# Installing takes what is built and builds nothing: cpack builds the
# program alone (cpack_project_config.cmake), as for the Debian package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS movie-menu RUNTIME DESTINATION .)
# A stripped install (cpack, `cmake --install --strip`) strips the program
# again, for its time stamp: strip writes one, the time of the run or
# SOURCE_DATE_EPOCH, and 0 is none, as the linker leaves it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/movie-menu.exe\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=0
                            \"${CMAKE_STRIP}\" \"\${program}\"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"could not strip \${program}\")
    endif()
  endif()")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/doc/windows-readme.txt DESTINATION .
        RENAME README.txt)

# The date of the newest entry of doc/changelog, its trailer line
# " -- NAME <EMAIL>  Day, DD Mon YYYY HH:MM:SS +ZZZZ", in seconds since
# 1970-01-01 00:00 UTC: the date of every file in the ZIP unless the
# packager sets SOURCE_DATE_EPOCH, so that the same sources pack to the same
# bytes in any folder and at any time, as the Debian package does.
file(READ ${PROJECT_SOURCE_DIR}/doc/changelog movie_menu_changelog)
if(NOT movie_menu_changelog MATCHES
   "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])\n")
  message(FATAL_ERROR "The newest entry of doc/changelog has no trailer "
                      "line ' -- NAME <EMAIL>  Day, DD Mon YYYY HH:MM:SS +ZZZZ'")
endif()
set(zone_sign ${CMAKE_MATCH_7})
set(moment ${CMAKE_MATCH_1} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} ${CMAKE_MATCH_5}
  ${CMAKE_MATCH_6} ${CMAKE_MATCH_8} ${CMAKE_MATCH_9})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month EQUAL -1)
  message(FATAL_ERROR "doc/changelog: no month ${CMAKE_MATCH_2}")
endif()
# Leading zeros stripped, so that math() reads no octal.
list(TRANSFORM moment REPLACE "^0+([0-9])" "\\1")
list(POP_FRONT moment day year hour minute second zone_hours zone_minutes)
# Days since 1970-01-01 of the civil date, counted in years that begin in
# March (Howard Hinnant's days_from_civil); `month` counts from 0 here.
if(month LESS 2)
  math(EXPR year "${year} - 1")
  math(EXPR month "${month} + 10")
else()
  math(EXPR month "${month} - 2")
endif()
math(EXPR era "${year} / 400")
math(EXPR year_of_era "${year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
math(EXPR days "${era} * 146097 + ${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year} - 719468")
math(EXPR movie_menu_release_epoch
  "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} ${zone_sign} -1 * (${zone_hours} * 3600 + ${zone_minutes} * 60)")

set(CPACK_PACKAGE_NAME movie-menu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${movie_menu_vendor}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console menu for keeping a queue of movies to watch")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
# The program without its debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
# Read by cpack before it packs: it builds the program alone and dates every
# file at SOURCE_DATE_EPOCH, by default the changelog's date.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake)
set(CPACK_MOVIE_MENU_CMAKE_COMMAND ${CMAKE_COMMAND})
set(CPACK_MOVIE_MENU_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_MOVIE_MENU_PROGRAM_TARGET movie-menu)
set(CPACK_MOVIE_MENU_SOURCE_DATE_EPOCH ${movie_menu_release_epoch})
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
