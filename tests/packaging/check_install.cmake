# Installs the build into a fresh prefix under WORK_DIR with
# `cmake --install`, then checks the program, its manual page, copyright and
# changelog there, and that nothing else was installed.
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

# Nothing else is installed, and the install's list of what it installed,
# by which the README removes an install, names every file of it.
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
list(SORT installed)
set(expected "${BINDIR}/movie-menu" "${DOCDIR}/changelog.gz"
  "${DOCDIR}/copyright" "${MANDIR}/man1/movie-menu.1.gz")
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed into ${prefix}: ${installed}; expected "
                      "${expected}")
endif()
file(STRINGS "${BUILD_DIR}/install_manifest.txt" listed)
list(TRANSFORM installed PREPEND "${prefix}/")
list(SORT listed)
if(NOT listed STREQUAL installed)
  message(FATAL_ERROR "${BUILD_DIR}/install_manifest.txt lists ${listed}; "
                      "installed: ${installed}")
endif()
