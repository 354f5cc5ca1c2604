# Runs `cpack -G DEB` into WORK_DIR with a PATH that holds no dpkg-shlibdeps,
# as on a machine without dpkg-dev, and fails unless cpack fails, says why in
# one line, and leaves no package behind: a package that declares no
# dependency must never be made.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/empty-path")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "PATH=${WORK_DIR}/empty-path"
          "${CPACK}" -G DEB -C "${CONFIG}" -B "${WORK_DIR}/out"
          --config "${BUILD_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${BUILD_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
set(reason "\n  cannot compute the package's dependencies: no dpkg-shlibdeps (dpkg-dev)\n")
string(FIND "${log}" "${reason}" reason_at)
if(status EQUAL 0 OR reason_at EQUAL -1)
  message(FATAL_ERROR "cpack -G DEB without dpkg-shlibdeps: status "
                      "${status}, and not the one line that says why:\n${log}")
endif()
file(GLOB_RECURSE packages "${WORK_DIR}/out/*.deb")
if(packages)
  message(FATAL_ERROR "cpack -G DEB without dpkg-shlibdeps left ${packages}")
endif()
