# Makes the source tarball with `cpack --config CPackSourceConfig.cmake` into
# WORK_DIR and fails unless it holds, under TARBALL/, exactly the files that
# git in SOURCE_DIR counts as sources: tracked, or new and not ignored.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CPACK}" -B "${WORK_DIR}"
          --config "${BUILD_DIR}/CPackSourceConfig.cmake"
  WORKING_DIRECTORY "${BUILD_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
set(tarball "${WORK_DIR}/${TARBALL}.tar.gz")
if(NOT status EQUAL 0 OR NOT EXISTS "${tarball}")
  message(FATAL_ERROR "cpack made no ${tarball}:\n${log}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${tarball}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list ${tarball}")
endif()
string(REPLACE "\n" ";" entries "${listing}")
set(packed)
foreach(entry IN LISTS entries)
  if(entry STREQUAL "" OR entry MATCHES "/$")
    continue()
  endif()
  string(FIND "${entry}" "${TARBALL}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "${tarball}: ${entry} is outside ${TARBALL}/")
  endif()
  string(LENGTH "${TARBALL}/" prefix_length)
  string(SUBSTRING "${entry}" ${prefix_length} -1 path)
  # Directories are listed by the tar library too, without a slash.
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${path}")
    list(APPEND packed "${path}")
  endif()
endforeach()

execute_process(
  COMMAND "${GIT}" -C "${SOURCE_DIR}" ls-files --cached --others
          --exclude-standard
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
endif()
string(REPLACE "\n" ";" tracked "${listing}")
set(sources)
foreach(path IN LISTS tracked)
  # A tracked file deleted from the work tree is not there to be packed.
  if(NOT path STREQUAL "" AND EXISTS "${SOURCE_DIR}/${path}")
    list(APPEND sources "${path}")
  endif()
endforeach()

if(NOT packed OR NOT sources)
  message(FATAL_ERROR "no files in ${tarball}, or none from git")
endif()
list(SORT packed)
list(SORT sources)
set(extra ${packed})
list(REMOVE_ITEM extra ${sources})
set(missing ${sources})
list(REMOVE_ITEM missing ${packed})
if(extra OR missing)
  list(LENGTH packed count)
  message(FATAL_ERROR "${tarball} (${count} files) does not hold the "
                      "sources alone.\nNot sources:\n  ${extra}\n"
                      "Sources left out:\n  ${missing}")
endif()
list(LENGTH packed count)
file(SIZE "${tarball}" size)
message("${tarball}: the ${count} source files, ${size} bytes")
