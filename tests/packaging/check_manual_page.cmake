# Formats MAN_SOURCE with every groff warning enabled and fails on any
# diagnostic at all, or unless its title line names release VERSION and a
# date.
execute_process(COMMAND "${GROFF}" -man -ww -z "${MAN_SOURCE}"
  OUTPUT_VARIABLE out ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "groff -man -ww reports on ${MAN_SOURCE}:\n${diagnostics}")
endif()

file(STRINGS "${MAN_SOURCE}" title REGEX "^\\.TH ")
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT title MATCHES
   "^\\.TH MOVIE-MENU 1 [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] \"movie-menu ${version_pattern}\" ")
  message(FATAL_ERROR "${MAN_SOURCE}: the title line does not give a date "
                      "and movie-menu ${VERSION}: ${title}")
endif()
