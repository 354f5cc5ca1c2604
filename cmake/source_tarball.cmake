# The source tarball, made for cpack's External generator (install.cmake)
# with CPackSourceConfig.cmake's values: CPACK_PACKAGE_FILE_NAME.tar.gz, in
# CPACK_TEMPORARY_DIRECTORY, which cpack copies to the build folder.
#
# It holds the files of the commit checked out in CPACK_MOVIE_MENU_SOURCE_DIR,
# packed by `git archive`, so nothing else in the work tree can get in: no
# build folder under any name, no untracked note, editor folder or core
# file. Changes not committed are not in it either, and a line says so.
# git packs the same commit to the same bytes: the members in the order of
# their names, each dated at the commit, owned by root, and 0644 or 0755
# whatever the umask (tar.umask); gzip -n adds no name or date of its own.
# Refuses, with the reason, where the sources are not a git work tree.
set(source "${CPACK_MOVIE_MENU_SOURCE_DIR}")
set(git "${CPACK_MOVIE_MENU_GIT}")
if(NOT git)
  message(FATAL_ERROR "The source tarball is packed by git from a commit, "
                      "and git was not found when this build was configured "
                      "(apt-get install git, then configure again).")
endif()
execute_process(COMMAND "${git}" -C "${source}" rev-parse --show-toplevel
  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status ERROR_QUIET)
if(status EQUAL 0)
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${source}" source_top)
endif()
if(NOT status EQUAL 0 OR NOT top STREQUAL source_top)
  message(FATAL_ERROR "The source tarball is packed by git from a commit, "
                      "and ${source} is not the top of a git work tree: pack "
                      "it from a clone of the sources.")
endif()
execute_process(COMMAND "${git}" -C "${source}" rev-parse --verify
                        --short HEAD^{commit}
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${source} has no commit to pack.")
endif()

execute_process(COMMAND "${git}" -C "${source}" status --porcelain
  OUTPUT_VARIABLE changes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git status failed in ${source}")
endif()
if(NOT changes STREQUAL "")
  string(REGEX MATCHALL "[^\n]+" changed "${changes}")
  list(LENGTH changed count)
  message(NOTICE "The source tarball holds commit ${commit}: the ${count} "
                 "uncommitted changes and untracked files that "
                 "`git status` shows are not in it.")
endif()

set(tarball "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.tar.gz")
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
execute_process(
  COMMAND "${git}" -C "${source}" -c tar.umask=0022 archive --format=tar
          "--prefix=${CPACK_PACKAGE_FILE_NAME}/" "${commit}"
  COMMAND "${CPACK_MOVIE_MENU_GZIP}" -9n
  OUTPUT_FILE "${tarball}" RESULTS_VARIABLE statuses ERROR_VARIABLE log)
if(NOT statuses MATCHES "^0;0$")
  message(FATAL_ERROR "git archive | gzip failed (${statuses}):\n${log}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${tarball}")
