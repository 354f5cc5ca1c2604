# Installs the build into a fresh prefix under WORK_DIR with
# `cmake --install`, then checks the program, its manual page, copyright and
# changelog there.
include("${CHECKS}")

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
          --prefix "${prefix}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()

check_installed_tree("${prefix}/${BINDIR}/movie-menu"
                     "${prefix}/${MANDIR}/man1/movie-menu.1.gz"
                     "${prefix}/${DOCDIR}")
