# lintian_clean(PACKAGE): runs LINTIAN on PACKAGE and fails on any error,
# any warning and any hardening tag. Everything lintian says is shown.
function(lintian_clean package)
  execute_process(
    COMMAND "${LINTIAN}" --display-info --fail-on none "${package}"
    OUTPUT_VARIABLE report ERROR_VARIABLE diagnostics RESULT_VARIABLE status)
  message("lintian ${package}:\n${report}${diagnostics}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian failed (status ${status})")
  endif()
  string(REGEX MATCHALL "(^|\n)([EW]: [^\n]*|I: [^ \n]+ hardening-[^\n]*)"
    faults "${report}")
  if(faults)
    message(FATAL_ERROR "lintian reports errors, warnings or hardening tags")
  endif()
endfunction()
