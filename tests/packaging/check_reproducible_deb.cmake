# Copies the sources into two folders of WORK_DIR whose paths differ in name
# and in length, and in each one runs the README's commands, the same way
# and with no SOURCE_DATE_EPOCH set:
#   cmake --preset default && cmake --build --preset program
#   cd build && cpack -G DEB
# with this build's generator and compiler. Fails unless the two packages
# are the same bytes. The sources are the files of SOURCE_DIR outside its
# build folders, git's files and fuzzing corpora.
file(REMOVE_RECURSE "${WORK_DIR}")

function(run what folder)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=SOURCE_DATE_EPOCH ${ARGN}
    WORKING_DIRECTORY "${folder}"
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed in ${folder}:\n${log}")
  endif()
endfunction()

string(REGEX REPLACE "([][+.*()^$?\\|])" "\\\\\\1" source_pattern
  "${SOURCE_DIR}")
set(packages)
foreach(copy IN ITEMS a/movie-menu b/a-longer-folder-name/movie-menu)
  set(source "${WORK_DIR}/${copy}")
  file(MAKE_DIRECTORY "${source}")
  file(COPY "${SOURCE_DIR}/" DESTINATION "${source}"
       REGEX "^${source_pattern}/(build[^/]*|\\.git|fuzz)$" EXCLUDE
       REGEX "/__pycache__$" EXCLUDE)
  run("cmake --preset default" "${source}"
      "${CMAKE_COMMAND}" --preset default -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
  run("cmake --build --preset program" "${source}"
      "${CMAKE_COMMAND}" --build --preset program)
  run("cpack -G DEB" "${source}/build" "${CPACK}" -G DEB)
  file(GLOB package "${source}/build/movie-menu_${VERSION}_*.deb")
  list(LENGTH package count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one movie-menu_${VERSION}_*.deb in "
                        "${source}/build, found: ${package}")
  endif()
  list(APPEND packages "${package}")
endforeach()

list(GET packages 0 first)
list(GET packages 1 second)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${first}"
                        "${second}" RESULT_VARIABLE differ)
if(differ)
  file(SHA256 "${first}" first_sum)
  file(SHA256 "${second}" second_sum)
  message(FATAL_ERROR "the same sources in two folders packed to different "
                      "bytes:\n  ${first_sum}  ${first}\n"
                      "  ${second_sum}  ${second}\n"
                      "(diffoscope FIRST SECOND shows where)")
endif()
file(SIZE "${first}" size)
message("${first} and ${second}: the same ${size} bytes")
