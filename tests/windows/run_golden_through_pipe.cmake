# Runs one golden case with its input coming through a pipe rather than from
# the file: `cmake -E cat INPUT | PROGRAM`, through EMULATOR when given (Wine
# then sees the pipe of the host, which reads differently from a Windows
# pipe at its end). Demands exit status 0, nothing on standard error and
# standard output equal to EXPECTED byte for byte; the actual output stays
# in WORK_DIR.
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DWORK_DIR=... -P run_golden_through_pipe.cmake
foreach(var PROGRAM INPUT EXPECTED WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_golden_through_pipe.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(case_name "${EXPECTED}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(actual "${WORK_DIR}/${case_name}.actual")
set(errors "${WORK_DIR}/${case_name}.stderr")

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E cat "${INPUT}"
  COMMAND ${EMULATOR} "${PROGRAM}"
  OUTPUT_FILE "${actual}"
  ERROR_FILE "${errors}"
  RESULTS_VARIABLE statuses)

set(failed FALSE)
if(NOT statuses STREQUAL "0;0")
  message(SEND_ERROR "exit statuses ${statuses} (cat, program), expected 0;0")
  set(failed TRUE)
endif()
file(SIZE "${errors}" error_bytes)
if(NOT error_bytes EQUAL 0)
  file(READ "${errors}" error_text)
  message(SEND_ERROR "standard error is not empty:\n${error_text}")
  set(failed TRUE)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${actual}"
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(SEND_ERROR "standard output differs from ${EXPECTED}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "golden case ${case_name} through a pipe failed")
endif()
