# movie_menu_source_files(RESULT SOURCE_DIR BUILD_DIR GIT): sets RESULT to
# the project's source files, as paths relative to SOURCE_DIR:
#   - where SOURCE_DIR is the top of a git work tree (and GIT is git), the
#     files git tracks that are there, as they are now, changes and all;
#   - elsewhere (an unpacked tarball, a Debian source package being built),
#     every file but those of a build folder, wherever it is and whatever
#     its name (BUILD_DIR, and any folder that holds a CMakeCache.txt),
#     git's own, fuzzing corpora and Python caches.
# Nothing a build makes is ever taken for a source, so a copy of the
# sources made inside a build folder does not copy itself.
function(movie_menu_source_files result source_dir build_dir git)
  set(top "")
  if(git)
    execute_process(COMMAND "${git}" -C "${source_dir}" rev-parse
                            --show-toplevel
      OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
      file(REAL_PATH "${top}" top)
    else()
      set(top "")
    endif()
  endif()
  file(REAL_PATH "${source_dir}" source_top)

  set(files)
  if(top STREQUAL source_top)
    execute_process(
      COMMAND "${git}" -C "${source_dir}" -c core.quotePath=false ls-files
      OUTPUT_VARIABLE listing RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "git ls-files failed in ${source_dir}")
    endif()
    string(REGEX MATCHALL "[^\n]+" tracked "${listing}")
    foreach(path IN LISTS tracked)
      # A tracked file deleted from the work tree is no source now.
      if(EXISTS "${source_dir}/${path}")
        list(APPEND files "${path}")
      endif()
    endforeach()
  else()
    file(GLOB_RECURSE caches RELATIVE "${source_top}"
      "${source_top}/CMakeCache.txt")
    set(left_out .git fuzz)
    # A build made in the source folder itself leaves its files among the
    # sources: only what it made in folders of their own is left out.
    foreach(cache IN LISTS caches)
      get_filename_component(folder "${cache}" DIRECTORY)
      if(NOT folder STREQUAL "")
        list(APPEND left_out "${folder}")
      endif()
    endforeach()
    file(REAL_PATH "${build_dir}" build_top)
    file(RELATIVE_PATH build_folder "${source_top}" "${build_top}")
    if(NOT build_folder MATCHES "^(\\.\\.(/|$)|$)")
      list(APPEND left_out "${build_folder}")
    endif()
    file(GLOB_RECURSE every RELATIVE "${source_top}" "${source_top}/*")
    foreach(path IN LISTS every)
      set(taken TRUE)
      foreach(folder IN LISTS left_out)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0)
          set(taken FALSE)
          break()
        endif()
      endforeach()
      if(taken AND NOT path MATCHES "(^|/)__pycache__/")
        list(APPEND files "${path}")
      endif()
    endforeach()
  endif()
  if(NOT files)
    message(FATAL_ERROR "no source files found in ${source_dir}")
  endif()
  set(${result} "${files}" PARENT_SCOPE)
endfunction()
