# Copies the sources (source_files.cmake) three times and makes the Debian
# package from each copy at the same time (make_package_copy.cmake), each
# copy differing from the others in what a package must not depend on:
#   WORK_DIR/a/movie-menu                        umask 0022, build/ (README)
#   WORK_DIR/b/a-longer-folder-name/movie-menu   umask 0002, in a build folder
#                                                named obj-x86_64-linux-gnu
#   a folder on tmpfs (/dev/shm)                 umask 0077, build/ (README)
# with this build's generator and compiler. Fails unless the three packages
# are the same bytes, and, where LINTIAN is given, unless lintian finds that
# package clean (lintian_clean.cmake). Where /dev/shm is no tmpfs, the third copy is made in
# WORK_DIR, and the result says so. The copies are removed once they agree,
# and kept, to be compared, when they do not.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(file_system_of folder result)
  execute_process(COMMAND stat -f -c %T "${folder}"
    OUTPUT_VARIABLE type OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(type "unknown")
  endif()
  set(${result} "${type}" PARENT_SCOPE)
endfunction()

# A folder of this build's own on tmpfs, named after WORK_DIR so that two
# builds never share one.
string(SHA256 tag "${WORK_DIR}")
string(SUBSTRING "${tag}" 0 12 tag)
set(shared_memory_copy "/dev/shm/movie-menu-reproducible-${tag}")
file(REMOVE_RECURSE "${shared_memory_copy}")
file_system_of(/dev/shm shared_memory_type)
if(shared_memory_type STREQUAL "tmpfs" AND IS_DIRECTORY /dev/shm)
  set(third "${shared_memory_copy}/movie-menu")
else()
  set(third "${WORK_DIR}/c/movie-menu")
endif()

set(copies
  "a/movie-menu|0022|build"
  "b/a-longer-folder-name/movie-menu|0002|obj-x86_64-linux-gnu"
  "${third}|0077|build")
set(runs)
set(packages)
set(described)
set(index 0)
foreach(copy IN LISTS copies)
  string(REPLACE "|" ";" copy "${copy}")
  list(GET copy 0 folder)
  list(GET copy 1 umask)
  list(GET copy 2 build_folder)
  if(NOT IS_ABSOLUTE "${folder}")
    set(folder "${WORK_DIR}/${folder}")
  endif()
  math(EXPR index "${index} + 1")
  set(settings "${WORK_DIR}/copy-${index}.cmake")
  file(WRITE "${settings}" "
set(SOURCE_DIR [==[${SOURCE_DIR}]==])
set(BUILD_DIR [==[${BUILD_DIR}]==])
set(GIT [==[${GIT}]==])
set(COPY [==[${folder}]==])
set(BUILD_FOLDER [==[${build_folder}]==])
set(GENERATOR [==[${GENERATOR}]==])
set(CXX_COMPILER [==[${CXX_COMPILER}]==])
set(CPACK [==[${CPACK}]==])
set(SOURCE_FILES [==[${SOURCE_FILES}]==])
set(VERSION [==[${VERSION}]==])
")
  list(APPEND runs "${umask}" "${settings}" "${WORK_DIR}/copy-${index}.log")
  list(APPEND packages "${folder}/${build_folder}")
  get_filename_component(parent "${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file_system_of("${parent}" type)
  list(APPEND described "umask ${umask}, ${type}, ${folder}/${build_folder}")
endforeach()

# The three at once, each at its own umask; each one's output goes to its
# log, shown when it fails.
execute_process(
  COMMAND sh -c [[
cmake=$1 script=$2
shift 2
pids=
while [ $# -ge 3 ]; do
  (umask "$1" && exec "$cmake" -DSETTINGS="$2" -P "$script") >"$3" 2>&1 &
  pids="$pids $!"
  shift 3
done
status=0
for pid in $pids; do wait "$pid" || status=1; done
exit $status
]] sh "${CMAKE_COMMAND}" "${MAKE_COPY}" ${runs}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  set(logs "")
  foreach(index RANGE 1 3)
    file(READ "${WORK_DIR}/copy-${index}.log" log)
    if(NOT log STREQUAL "")
      string(APPEND logs "copy ${index}:\n${log}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "a copy could not be packed:\n${logs}")
endif()

set(sums)
set(report "")
set(first_sum "")
set(differ FALSE)
foreach(folder description IN ZIP_LISTS packages described)
  file(GLOB package "${folder}/movie-menu_${VERSION}_*.deb")
  file(SHA256 "${package}" sum)
  string(APPEND report "  ${sum}  ${description}\n")
  if(first_sum STREQUAL "")
    set(first_sum "${sum}")
    file(SIZE "${package}" size)
  elseif(NOT sum STREQUAL first_sum)
    set(differ TRUE)
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "the same sources packed to different bytes:\n"
                      "${report}(diffoscope FIRST SECOND shows where; the "
                      "copies are kept)")
endif()
message("the same ${size} bytes from each copy:\n${report}")
# The same bytes: lintian's word on one is its word on each.
if(LINTIAN)
  include("${CMAKE_CURRENT_LIST_DIR}/lintian_clean.cmake")
  lintian_clean("${package}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}" "${shared_memory_copy}")
