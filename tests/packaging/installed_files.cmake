# Checks shared by the packaging tests, for a tree that holds an installed
# movie-menu: check_installed_tree(PROGRAM MAN_PAGE) fails the test unless
# MAN_PAGE is MAN_SOURCE compressed by gzip without name or time stamp, and
# PROGRAM passes the golden case GOLDEN_INPUT / GOLDEN_EXPECTED.

function(check_installed_tree program man_page)
  foreach(file IN ITEMS "${program}" "${man_page}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()

  # gzip -n leaves the name flag (bit 3 of byte 3) clear and the time stamp
  # (bytes 4 to 7) zero, so that the same page always gives the same bytes.
  file(READ "${man_page}" header LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 4 magic)
  string(SUBSTRING "${header}" 6 2 flags)
  string(SUBSTRING "${header}" 8 8 mtime)
  math(EXPR name_flag "0x${flags} & 8")
  if(NOT magic STREQUAL "1f8b" OR NOT name_flag EQUAL 0
     OR NOT mtime STREQUAL "00000000")
    message(FATAL_ERROR "${man_page} is not compressed with gzip -n "
                        "(header ${header})")
  endif()
  execute_process(COMMAND "${GZIP}" -dc "${man_page}"
    OUTPUT_VARIABLE page RESULT_VARIABLE status)
  file(READ "${MAN_SOURCE}" source)
  if(NOT status EQUAL 0 OR NOT page STREQUAL source)
    message(FATAL_ERROR "${man_page} does not unpack to ${MAN_SOURCE}")
  endif()

  set(PROGRAM "${program}")
  set(INPUT "${GOLDEN_INPUT}")
  set(EXPECTED "${GOLDEN_EXPECTED}")
  set(WORK_DIR "${WORK_DIR}/golden")
  include("${GOLDEN_RUNNER}")
endfunction()
