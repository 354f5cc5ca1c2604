# Copies the sources into two folders of WORK_DIR whose paths differ in name
# and in length, and in each one makes the Windows ZIP as the README says,
# with no SOURCE_DATE_EPOCH set:
#   cmake --preset windows
#   cd build-windows && cpack
# Fails unless the two ZIPs are the same bytes. The sources are the files of
# SOURCE_DIR outside its build folders, git's files and fuzzing corpora.
file(REMOVE_RECURSE "${WORK_DIR}")

function(run what folder)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=SOURCE_DATE_EPOCH
            CMAKE_BUILD_PARALLEL_LEVEL=2 ${ARGN}
    WORKING_DIRECTORY "${folder}"
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed in ${folder}:\n${log}")
  endif()
endfunction()

string(REGEX REPLACE "([][+.*()^$?\\|])" "\\\\\\1" source_pattern
  "${SOURCE_DIR}")
set(zips)
foreach(copy IN ITEMS a/movie-menu b/a-longer-folder-name/movie-menu)
  set(source "${WORK_DIR}/${copy}")
  file(MAKE_DIRECTORY "${source}")
  file(COPY "${SOURCE_DIR}/" DESTINATION "${source}"
       REGEX "^${source_pattern}/(build[^/]*|\\.git|fuzz)$" EXCLUDE
       REGEX "/__pycache__$" EXCLUDE)
  run("cmake --preset windows" "${source}"
      "${CMAKE_COMMAND}" --preset windows -G "${GENERATOR}")
  run("cpack" "${source}/build-windows" "${CPACK}")
  set(zip "${source}/build-windows/movie-menu-${VERSION}-win64.zip")
  if(NOT EXISTS "${zip}")
    message(FATAL_ERROR "cpack made no ${zip}")
  endif()
  list(APPEND zips "${zip}")
endforeach()

list(GET zips 0 first)
list(GET zips 1 second)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${first}"
                        "${second}" RESULT_VARIABLE differ)
file(SHA256 "${first}" first_sum)
file(SHA256 "${second}" second_sum)
if(differ)
  message(FATAL_ERROR "the same sources in two folders packed to different "
                      "bytes:\n  ${first_sum}  ${first}\n"
                      "  ${second_sum}  ${second}\n"
                      "(diffoscope FIRST SECOND shows where)")
endif()
file(SIZE "${first}" size)
message("${first} and ${second}: the same ${size} bytes, SHA-256 ${first_sum}")
