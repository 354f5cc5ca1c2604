# One copy of the sources, configured, built and packed as a Debian package
# with no SOURCE_DATE_EPOCH set, at the umask it is run at (the caller's,
# check_reproducible_deb.cmake). SETTINGS names a file that sets:
#   SOURCE_DIR, BUILD_DIR, GIT  the sources to copy (source_files.cmake)
#   COPY                        the folder to copy them into, made afresh
#   BUILD_FOLDER                "build": the README's commands,
#                                 cmake --preset default
#                                 cmake --build --preset program
#                                 cd build && cpack -G DEB
#                               any other name: the same in that folder,
#                               configured with -S . -B NAME as debhelper does
#   GENERATOR, CXX_COMPILER     this build's, for the copy's
#   CPACK, SOURCE_FILES, VERSION
# Leaves the package in COPY/BUILD_FOLDER; fails with the log of the step
# that failed.
include("${SETTINGS}")
include("${SOURCE_FILES}")

movie_menu_source_files(files "${SOURCE_DIR}" "${BUILD_DIR}" "${GIT}")
file(REMOVE_RECURSE "${COPY}")
foreach(path IN LISTS files)
  get_filename_component(folder "${COPY}/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE_DIR}/${path}" "${COPY}/${path}")
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/run_step.cmake")
function(run what folder)
  run_step("${what}" "${folder}" "${CMAKE_COMMAND}" -E env
           --unset=SOURCE_DATE_EPOCH ${ARGN})
endfunction()

set(compiler "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
if(BUILD_FOLDER STREQUAL "build")
  run("cmake --preset default" "${COPY}"
      "${CMAKE_COMMAND}" --preset default -G "${GENERATOR}" "${compiler}")
  run("cmake --build --preset program" "${COPY}"
      "${CMAKE_COMMAND}" --build --preset program)
else()
  run("cmake -S . -B ${BUILD_FOLDER}" "${COPY}"
      "${CMAKE_COMMAND}" -S . -B "${BUILD_FOLDER}" -G "${GENERATOR}"
      "${compiler}" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  run("cmake --build ${BUILD_FOLDER} --target movie-menu" "${COPY}"
      "${CMAKE_COMMAND}" --build "${BUILD_FOLDER}" --target movie-menu
      --parallel)
endif()
run("cpack -G DEB" "${COPY}/${BUILD_FOLDER}" "${CPACK}" -G DEB)
file(GLOB package "${COPY}/${BUILD_FOLDER}/movie-menu_${VERSION}_*.deb")
list(LENGTH package count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one movie-menu_${VERSION}_*.deb in "
                      "${COPY}/${BUILD_FOLDER}, found: ${package}")
endif()
