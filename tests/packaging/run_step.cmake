# run_step(WHAT FOLDER COMMAND...): runs COMMAND in FOLDER and fails the
# test, showing all it wrote, unless it succeeds. Sets `log` in the caller
# to what it wrote on both of its outputs.
function(run_step what folder)
  execute_process(COMMAND ${ARGN}
    WORKING_DIRECTORY "${folder}"
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed in ${folder}:\n${log}")
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()
