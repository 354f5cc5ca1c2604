# make_deb(RESULT_VARIABLE): makes the Debian package with `cpack -G DEB` into
# a fresh WORK_DIR and sets the variable to its path; fails unless exactly
# one movie-menu_VERSION_*.deb comes out.
function(make_deb result)
  file(REMOVE_RECURSE "${WORK_DIR}")
  execute_process(
    COMMAND "${CPACK}" -G DEB -C "${CONFIG}" -B "${WORK_DIR}"
            --config "${BUILD_DIR}/CPackConfig.cmake"
    WORKING_DIRECTORY "${BUILD_DIR}"
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
  endif()
  file(GLOB packages "${WORK_DIR}/movie-menu_${VERSION}_*.deb")
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one movie-menu_${VERSION}_*.deb in "
                        "${WORK_DIR}, found: ${packages}\n${log}")
  endif()
  set(${result} "${packages}" PARENT_SCOPE)
endfunction()
