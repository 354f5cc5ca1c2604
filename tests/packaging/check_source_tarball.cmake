# Makes the source tarball twice, into WORK_DIR, with
# `cpack --config CPackSourceConfig.cmake`:
#   - from this build, of the sources in SOURCE_DIR;
#   - from a clone of the commit checked out in SOURCE_DIR, at umask 0002,
#     after untracked notes, an editor's folder, a core file, a second build
#     folder (_bld) and a change to a tracked file have been added to it,
#     and with the clone configured in a build folder named as an IDE names
#     it (cmake-build-debug).
# Fails unless both tarballs are the same bytes, and hold under TARBALL/
# exactly the files of that commit; and unless the second says that the
# changes are not in it.
file(REMOVE_RECURSE "${WORK_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/run_step.cmake")
file(MAKE_DIRECTORY "${WORK_DIR}")
function(run what)
  run_step("${what}" "${WORK_DIR}" ${ARGN})
  set(log "${log}" PARENT_SCOPE)
endfunction()

function(make_tarball build_folder out result)
  run("cpack of ${build_folder}" sh -c "umask \"$1\" && shift && exec \"$@\""
      sh "${ARGN}" "${CPACK}" -B "${out}"
      --config "${build_folder}/CPackSourceConfig.cmake")
  set(tarball "${out}/${TARBALL}.tar.gz")
  if(NOT EXISTS "${tarball}")
    message(FATAL_ERROR "cpack made no ${tarball}:\n${log}")
  endif()
  set(${result} "${tarball}" PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND sh -c umask OUTPUT_VARIABLE umask
  OUTPUT_STRIP_TRAILING_WHITESPACE)
make_tarball("${BUILD_DIR}" "${WORK_DIR}/from-build" from_build ${umask})

set(clone "${WORK_DIR}/clone")
run("git init" "${GIT}" init --quiet "${clone}")
run("git fetch" "${GIT}" -C "${clone}" fetch --quiet "${SOURCE_DIR}" HEAD)
run("git checkout" "${GIT}" -C "${clone}" checkout --quiet FETCH_HEAD)
foreach(path IN ITEMS notes.txt .vscode/settings.json core _bld/CMakeCache.txt
                      _bld/movie-menu)
  file(WRITE "${clone}/${path}" "not a source\n")
endforeach()
file(APPEND "${clone}/README.md" "A change not committed.\n")
run("configuring the clone" "${CMAKE_COMMAND}" -S "${clone}"
    -B "${clone}/cmake-build-debug" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DBUILD_TESTING=OFF)
make_tarball("${clone}/cmake-build-debug" "${WORK_DIR}/from-clone" from_clone
             0002)
string(FIND "${log}" "The source tarball holds commit " said)
if(said EQUAL -1)
  message(FATAL_ERROR "packing a work tree with changes did not say that "
                      "they are not in the tarball:\n${log}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${from_build}"
                        "${from_clone}" RESULT_VARIABLE differ)
if(differ)
  file(SHA256 "${from_build}" first)
  file(SHA256 "${from_clone}" second)
  message(FATAL_ERROR "the same commit packed to different bytes:\n"
                      "  ${first}  ${from_build}\n  ${second}  ${from_clone}")
endif()

run("listing ${from_clone}" "${CMAKE_COMMAND}" -E tar tf "${from_clone}")
string(REGEX MATCHALL "[^\n]+" entries "${log}")
set(packed)
string(LENGTH "${TARBALL}/" prefix_length)
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "${TARBALL}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${from_clone}: ${entry} is outside ${TARBALL}/")
  endif()
  string(SUBSTRING "${entry}" ${prefix_length} -1 path)
  # Folders are listed too, with a slash or without one.
  string(REGEX REPLACE "/$" "" path "${path}")
  if(NOT path STREQUAL "" AND NOT IS_DIRECTORY "${clone}/${path}")
    list(APPEND packed "${path}")
  endif()
endforeach()
run("git ls-tree" "${GIT}" -C "${clone}" -c core.quotePath=false ls-tree -r
    --name-only HEAD)
string(REGEX MATCHALL "[^\n]+" committed "${log}")
list(SORT packed)
list(SORT committed)
if(NOT packed STREQUAL committed)
  set(extra ${packed})
  list(REMOVE_ITEM extra ${committed})
  set(missing ${committed})
  list(REMOVE_ITEM missing ${packed})
  message(FATAL_ERROR "${from_clone} does not hold the files of the commit "
                      "alone.\nNot of the commit:\n  ${extra}\n"
                      "Of the commit, left out:\n  ${missing}")
endif()
list(LENGTH packed count)
file(SIZE "${from_clone}" size)
file(SHA256 "${from_clone}" sum)
message("${TARBALL}.tar.gz: the ${count} files of the commit, ${size} bytes, "
        "the same from the build and from the clone:\n  ${sum}")
file(REMOVE_RECURSE "${WORK_DIR}")
