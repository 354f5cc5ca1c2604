# Formats MAN_SOURCE with every groff warning enabled and fails on any
# diagnostic at all.
execute_process(COMMAND "${GROFF}" -man -ww -z "${MAN_SOURCE}"
  OUTPUT_VARIABLE out ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT diagnostics STREQUAL "")
  message(FATAL_ERROR "groff -man -ww reports on ${MAN_SOURCE}:\n${diagnostics}")
endif()
