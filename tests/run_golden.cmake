# Runs one golden case: feeds INPUT to PROGRAM as its standard input and
# demands exit status 0, nothing on standard error and standard output equal
# to EXPECTED byte for byte. Leaves the actual output in WORK_DIR. A program
# built for another system runs through EMULATOR, when that is given.
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DWORK_DIR=... -P run_golden.cmake
foreach(var PROGRAM INPUT EXPECTED WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_golden.cmake needs -D${var}=...")
  endif()
endforeach()

get_filename_component(case_name "${EXPECTED}" NAME_WE)
file(MAKE_DIRECTORY "${WORK_DIR}")
set(actual "${WORK_DIR}/${case_name}.actual")
set(errors "${WORK_DIR}/${case_name}.stderr")

execute_process(
  COMMAND ${EMULATOR} "${PROGRAM}"
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${actual}"
  ERROR_FILE "${errors}"
  RESULT_VARIABLE status)

set(failed FALSE)
if(NOT status STREQUAL "0")
  message(SEND_ERROR "exit status ${status}, expected 0")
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
  execute_process(COMMAND diff -u --text "${EXPECTED}" "${actual}"
    OUTPUT_VARIABLE difference)
  message(SEND_ERROR "standard output differs from ${EXPECTED}:\n${difference}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "golden case ${case_name} failed")
endif()
