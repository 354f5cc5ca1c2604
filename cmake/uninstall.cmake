# Removes what the installs from one build wrote, as their install record
# says (install_record.cmake), and nothing else:
#   cmake -DRECORD=build/install_record.txt -P cmake/uninstall.cmake
# which `cmake --build build --target uninstall` runs. A file is removed
# only while it still holds the bytes the install wrote: one that something
# else has since replaced (another install, a package manager) is kept and
# named. Then each folder an install made is removed, deepest first, if
# nothing else is left in it. The record is removed once nothing it names
# is left to remove, and otherwise keeps what was kept.
# Fails, removing nothing, without a record.
if(NOT DEFINED RECORD)
  message(FATAL_ERROR "usage: cmake -DRECORD=FILE -P uninstall.cmake")
endif()
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "nothing to uninstall: no install from this build is "
                      "recorded (${RECORD} is missing)")
endif()

file(STRINGS "${RECORD}" entries)
set(folders)
set(left)
set(removed 0)
foreach(entry IN LISTS entries)
  if(entry MATCHES "^folder (.+)$")
    list(APPEND folders "${CMAKE_MATCH_1}")
  elseif(entry MATCHES "^file ([0-9a-f]+) (.+)$")
    set(sum "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    if(IS_SYMLINK "${path}" OR IS_DIRECTORY "${path}")
      message(STATUS "Kept, no longer the file installed: ${path}")
      list(APPEND left "${entry}")
    elseif(NOT EXISTS "${path}")
      message(STATUS "Already gone: ${path}")
    else()
      file(SHA256 "${path}" now)
      if(now STREQUAL sum)
        file(REMOVE "${path}")
        if(EXISTS "${path}")
          message(FATAL_ERROR "cannot remove ${path}")
        endif()
        message(STATUS "Removed: ${path}")
        math(EXPR removed "${removed} + 1")
      else()
        message(STATUS "Kept, changed since it was installed: ${path}")
        list(APPEND left "${entry}")
      endif()
    endif()
  elseif(NOT entry STREQUAL "")
    message(FATAL_ERROR "${RECORD}: not an install record line: ${entry}")
  endif()
endforeach()

# Deepest first, so that a folder's own folders go before it.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
  # The pattern * takes in hidden names too.
  file(GLOB inside LIST_DIRECTORIES true "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT inside)
    file(REMOVE_RECURSE "${folder}")
  endif()
  if(IS_DIRECTORY "${folder}")
    list(APPEND left "folder ${folder}")
  else()
    message(STATUS "Removed: ${folder}/")
  endif()
endforeach()

if(left)
  list(JOIN left "\n" text)
  file(WRITE "${RECORD}" "${text}\n")
else()
  file(REMOVE "${RECORD}")
endif()
message(STATUS "Uninstalled ${removed} files")
