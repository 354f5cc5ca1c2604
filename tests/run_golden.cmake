# Runs one golden case: feeds INPUT to PROGRAM as its standard input and
# demands exit status 0, nothing on standard error and standard output equal
# to EXPECTED byte for byte. Leaves the actual output in WORK_DIR. A program
# built for another system runs through EMULATOR, when that is given. With
# THROUGH_PIPE on, the input comes through a pipe rather than from the file:
# `cmake -E cat INPUT | PROGRAM` (under Wine the pipe of the host, which
# reads differently from a Windows pipe at its end), and cat must succeed as
# well.
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DWORK_DIR=...
#         [-DTHROUGH_PIPE=ON] -P run_golden.cmake
foreach(var PROGRAM INPUT EXPECTED WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_golden.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(case_name "${EXPECTED}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(actual "${WORK_DIR}/${case_name}.actual")
set(errors "${WORK_DIR}/${case_name}.stderr")

set(failed FALSE)
if(THROUGH_PIPE)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E cat "${INPUT}"
    COMMAND ${EMULATOR} "${PROGRAM}"
    OUTPUT_FILE "${actual}"
    ERROR_FILE "${errors}"
    RESULTS_VARIABLE statuses)
  if(NOT statuses STREQUAL "0;0")
    message(SEND_ERROR "exit statuses ${statuses} (cat, program), expected 0;0")
    set(failed TRUE)
  endif()
  set(case_description "${case_name} through a pipe")
else()
  execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}"
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${actual}"
    ERROR_FILE "${errors}"
    RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(SEND_ERROR "exit status ${status}, expected 0")
    set(failed TRUE)
  endif()
  set(case_description "${case_name}")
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
  execute_process(COMMAND diff -u --text "${EXPECTED}" "${actual}"
    OUTPUT_VARIABLE difference)
  message(SEND_ERROR "standard output differs from ${EXPECTED}:\n${difference}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "golden case ${case_description} failed")
endif()
