# The install record: which files and folders the installs from one build
# wrote, read by the uninstall (uninstall.cmake). Included by the install
# script itself (install.cmake), which calls the two functions below as its
# first and its last rule. One line an entry:
#   folder PATH          a folder that an install made
#   file SHA256 PATH     a file that an install wrote, and what it held
# The record is the file that MOVIE_MENU_INSTALL_RECORD names in the
# environment, when set ("none": record nothing), or else the build's own.

# The install script sets no policies: these functions keep the project's.
cmake_policy(VERSION 3.25)

# movie_menu_note_made_folders(RECORD DESTINATION...): picks the record and
# notes, for the last rule, every folder on the way to each DESTINATION
# (relative to the prefix, or absolute) that is not there yet, under DESTDIR.
macro(movie_menu_note_made_folders default_record)
  if(DEFINED ENV{MOVIE_MENU_INSTALL_RECORD})
    set(movie_menu_record "$ENV{MOVIE_MENU_INSTALL_RECORD}")
  else()
    set(movie_menu_record "${default_record}")
  endif()
  set(movie_menu_made_folders)
  foreach(movie_menu_destination IN ITEMS ${ARGN})
    if(NOT IS_ABSOLUTE "${movie_menu_destination}")
      set(movie_menu_destination
        "${CMAKE_INSTALL_PREFIX}/${movie_menu_destination}")
    endif()
    set(movie_menu_folder "$ENV{DESTDIR}${movie_menu_destination}")
    # Up to the first folder that is there: the root always is.
    while(NOT movie_menu_folder STREQUAL ""
          AND NOT EXISTS "${movie_menu_folder}")
      list(APPEND movie_menu_made_folders "${movie_menu_folder}")
      get_filename_component(movie_menu_folder "${movie_menu_folder}"
        DIRECTORY)
    endwhile()
  endforeach()
endmacro()

# movie_menu_write_install_record(): adds the noted folders and every file
# this install wrote (CMAKE_INSTALL_MANIFEST_FILES, under DESTDIR) to the
# record. A path
# installed again keeps one entry, the newest.
function(movie_menu_write_install_record)
  if(movie_menu_record STREQUAL "none")
    return()
  endif()
  set(entries)
  if(EXISTS "${movie_menu_record}")
    file(STRINGS "${movie_menu_record}" entries)
  endif()
  foreach(folder IN LISTS movie_menu_made_folders)
    list(APPEND entries "folder ${folder}")
  endforeach()
  # The install lists its files as they are seen once installed, without
  # the DESTDIR they were staged in.
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    set(file "$ENV{DESTDIR}${file}")
    file(SHA256 "${file}" sum)
    list(APPEND entries "file ${sum} ${file}")
  endforeach()
  list(REVERSE entries)
  set(paths)
  set(kept)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^(folder|file [0-9a-f]+) " "" path "${entry}")
    if(NOT path IN_LIST paths)
      list(APPEND paths "${path}")
      list(APPEND kept "${entry}")
    endif()
  endforeach()
  list(REVERSE kept)
  list(JOIN kept "\n" text)
  file(WRITE "${movie_menu_record}" "${text}\n")
endfunction()
