# Run by cpack after it has made each package (CPACK_POST_BUILD_SCRIPTS, set
# in install.cmake); only Debian packages are touched. CPack takes two
# things of a Debian package from the place it was staged in rather than
# from its files: the permissions of the folders it made, which follow the
# builder's umask (0775 at 0002, 0700 at 0077), and Installed-Size, to which
# it adds each folder's own size on the file system (4096 bytes on ext4, a
# few dozen on tmpfs). So every package is unpacked and packed again by
# dpkg-deb with those fixed:
#   - every folder 0755, every file 0644, or 0755 where it can be run;
#   - Installed-Size counted from the files as dpkg-gencontrol counts it: a
#     file's size in KiB, rounded up, and 1 for any other entry;
#   - owner root, dates no later than SOURCE_DATE_EPOCH (cpack dated every
#     file at that moment: cpack_project_config.cmake), and the files in
#     order of their names, as dpkg-deb packs them.
# The package is the same bytes from any folder, any umask and any file
# system.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(DPKG_DEB_EXECUTABLE dpkg-deb NO_CACHE REQUIRED)

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name "${package}" NAME_WE)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/normalise/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${tree}")
  execute_process(COMMAND "${DPKG_DEB_EXECUTABLE}" --raw-extract "${package}"
                          "${tree}"
    RESULT_VARIABLE status ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --raw-extract ${package} failed:\n${log}")
  endif()

  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${tree}/*")
  set(kibibytes 1) # the top folder, ./ in the package
  foreach(entry IN LISTS entries)
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    if(IS_DIRECTORY "${entry}" OR IS_SYMLINK "${entry}")
      if(NOT IS_SYMLINK "${entry}")
        list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
        file(CHMOD "${entry}" PERMISSIONS ${mode})
      endif()
      set(size 1)
    else()
      # A file that could be run by anyone stays a program.
      execute_process(COMMAND test -x "${entry}" RESULT_VARIABLE runnable)
      if(runnable EQUAL 0)
        list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
      endif()
      file(CHMOD "${entry}" PERMISSIONS ${mode})
      file(SIZE "${entry}" bytes)
      math(EXPR size "(${bytes} + 1023) / 1024")
    endif()
    # The package's control files do not count in what it installs.
    file(RELATIVE_PATH path "${tree}" "${entry}")
    if(NOT path MATCHES "^DEBIAN(/|$)")
      math(EXPR kibibytes "${kibibytes} + ${size}")
    endif()
  endforeach()
  file(CHMOD "${tree}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  set(control "${tree}/DEBIAN/control")
  file(READ "${control}" fields)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n"
    "\nInstalled-Size: ${kibibytes}\n" fields "${fields}")
  file(WRITE "${control}" "${fields}")

  execute_process(
    COMMAND "${DPKG_DEB_EXECUTABLE}" --root-owner-group -Zgzip -z9
            --build "${tree}" "${package}"
    RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --build ${package} failed:\n${log}")
  endif()
  file(REMOVE_RECURSE "${tree}")
endforeach()
