# Installs the build with `cmake --install` into a prefix under WORK_DIR
# that already holds a folder of its own, checks the program, its manual
# page, copyright and changelog there and that nothing else was installed;
# then packs the build with `cpack -G DEB` (where DEBIAN_PACKAGE is on),
# installs it again into a second, new prefix, changes one file there, and
# removes both installs with the uninstall (UNINSTALL, as the uninstall
# target runs it). Fails unless the uninstall removes exactly the files the
# installs wrote and the folders they made, and keeps the changed file and
# the folder that was there.
# Every install here is recorded in an install record of the test's own
# (MOVIE_MENU_INSTALL_RECORD); the build's own, BUILD_RECORD, belongs to
# whoever installs from the build, and must be as it was, cpack included.
include("${CHECKS}")

file(REMOVE_RECURSE "${WORK_DIR}")
set(record "${WORK_DIR}/install_record.txt")
set(build_record_before "(none)")
if(EXISTS "${BUILD_RECORD}")
  file(READ "${BUILD_RECORD}" build_record_before)
endif()

include("${CMAKE_CURRENT_LIST_DIR}/run_step.cmake")
# Every install and package here records into the test's own record.
function(run what)
  run_step("${what}" "${BUILD_DIR}" "${CMAKE_COMMAND}" -E env
           "MOVIE_MENU_INSTALL_RECORD=${record}" ${ARGN})
endfunction()

# Every path under FOLDER, folders included, relative to it and sorted.
function(tree folder result)
  file(GLOB_RECURSE paths LIST_DIRECTORIES true RELATIVE "${folder}"
    "${folder}/*")
  list(SORT paths)
  set(${result} "${paths}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK_DIR}/prefix")
set(theirs "${prefix}/share/man/not-ours.txt")
file(WRITE "${theirs}" "a file the install did not write\n")
run("cmake --install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}"
    --config "${CONFIG}" --prefix "${prefix}")

check_installed_tree("${prefix}/${BINDIR}/movie-menu"
                     "${prefix}/${MANDIR}/man1/movie-menu.1.gz"
                     "${prefix}/${DOCDIR}")

# Nothing else is installed, and the record names every file of it, with
# the bytes each one holds.
file(GLOB_RECURSE installed RELATIVE "${prefix}" "${prefix}/*")
list(REMOVE_ITEM installed share/man/not-ours.txt)
list(SORT installed)
set(expected "${BINDIR}/movie-menu" "${DOCDIR}/changelog.gz"
  "${DOCDIR}/copyright" "${MANDIR}/man1/movie-menu.1.gz")
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed into ${prefix}: ${installed}; expected "
                      "${expected}")
endif()
file(STRINGS "${record}" entries REGEX "^file ")
set(listed)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^file ([0-9a-f]+) (.*)$" "\\1;\\2" entry "${entry}")
  list(GET entry 0 sum)
  list(GET entry 1 path)
  file(SHA256 "${path}" now)
  if(NOT now STREQUAL sum)
    message(FATAL_ERROR "${record}: ${path} recorded with ${sum}, holds ${now}")
  endif()
  list(APPEND listed "${path}")
endforeach()
list(SORT listed)
list(TRANSFORM installed PREPEND "${prefix}/")
if(NOT listed STREQUAL installed)
  message(FATAL_ERROR "${record} lists ${listed}; installed: ${installed}")
endif()

# cpack installs too, into its staging folder, and records none of it.
# Only where a Debian package can be made (DEBIAN_PACKAGE): the test run
# names this step among those not run elsewhere.
if(DEBIAN_PACKAGE)
  file(READ "${record}" before_cpack)
  run("cpack -G DEB" "${CPACK}" -G DEB -C "${CONFIG}" -B "${WORK_DIR}/deb"
      --config "${BUILD_DIR}/CPackConfig.cmake")
  file(READ "${record}" after_cpack)
  if(NOT after_cpack STREQUAL before_cpack)
    message(FATAL_ERROR "cpack added to the install record:\n${after_cpack}")
  endif()
  file(REMOVE_RECURSE "${WORK_DIR}/deb")
endif()

set(second "${WORK_DIR}/second/prefix")
run("cmake --install into a second prefix" "${CMAKE_COMMAND}" --install
    "${BUILD_DIR}" --config "${CONFIG}" --prefix "${second}")
set(changed "${second}/${DOCDIR}/copyright")
file(APPEND "${changed}" "changed since it was installed\n")

execute_process(COMMAND "${CMAKE_COMMAND}" "-DRECORD=${record}"
                        -P "${UNINSTALL}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the uninstall failed:\n${log}")
endif()
string(FIND "${log}" "Kept, changed since it was installed: ${changed}\n"
  named)
if(named EQUAL -1)
  message(FATAL_ERROR "the uninstall did not name the changed file it kept "
                      "(${changed}):\n${log}")
endif()

# Left: what was there before the first install, and the changed file with
# the folders that hold it.
tree("${prefix}" left)
if(NOT left STREQUAL "share;share/man;share/man/not-ours.txt")
  message(FATAL_ERROR "after the uninstall, ${prefix} holds: ${left}\n${log}")
endif()
tree("${WORK_DIR}/second" left)
set(expected prefix prefix/share prefix/share/doc "prefix/${DOCDIR}"
  "prefix/${DOCDIR}/copyright")
list(REMOVE_DUPLICATES expected)
list(SORT expected)
if(NOT left STREQUAL expected)
  message(FATAL_ERROR "after the uninstall, ${WORK_DIR}/second holds: "
                      "${left}; expected ${expected}\n${log}")
endif()
file(STRINGS "${record}" entries)
if(NOT entries MATCHES "^file [0-9a-f]+ ${changed};")
  message(FATAL_ERROR "${record} does not keep the changed file first: "
                      "${entries}")
endif()

set(build_record_after "(none)")
if(EXISTS "${BUILD_RECORD}")
  file(READ "${BUILD_RECORD}" build_record_after)
endif()
if(NOT build_record_after STREQUAL build_record_before)
  message(FATAL_ERROR "the test's installs changed ${BUILD_RECORD}")
endif()
