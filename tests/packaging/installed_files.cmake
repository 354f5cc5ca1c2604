# Checks shared by the packaging tests, for a tree that holds an installed
# movie-menu: check_installed_tree(PROGRAM MAN_PAGE DOC_DIR) fails the test
# unless
# - MAN_PAGE is MAN_SOURCE compressed by gzip without name or time stamp;
# - DOC_DIR holds copyright, in Debian's machine-readable format with the
#   copyright line and the whole text of LICENSE, and changelog.gz, CHANGELOG
#   compressed in the same way, whose newest entry is VERSION's;
# - PROGRAM passes the golden case GOLDEN_INPUT / GOLDEN_EXPECTED.

# Fails unless FILE is gzip -n output that unpacks to the bytes of SOURCE.
function(check_gzipped file source)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
  # gzip -n leaves the name flag (bit 3 of byte 3) clear and the time stamp
  # (bytes 4 to 7) zero, so that the same file always gives the same bytes.
  file(READ "${file}" header LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 4 magic)
  string(SUBSTRING "${header}" 6 2 flags)
  string(SUBSTRING "${header}" 8 8 mtime)
  math(EXPR name_flag "0x${flags} & 8")
  if(NOT magic STREQUAL "1f8b" OR NOT name_flag EQUAL 0
     OR NOT mtime STREQUAL "00000000")
    message(FATAL_ERROR "${file} is not compressed with gzip -n "
                        "(header ${header})")
  endif()
  execute_process(COMMAND "${GZIP}" -dc "${file}"
    OUTPUT_VARIABLE unpacked RESULT_VARIABLE status)
  file(READ "${source}" expected)
  if(NOT status EQUAL 0 OR NOT unpacked STREQUAL expected)
    message(FATAL_ERROR "${file} does not unpack to ${source}")
  endif()
endfunction()

function(check_installed_tree program man_page doc_dir)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "not installed: ${program}")
  endif()
  check_gzipped("${man_page}" "${MAN_SOURCE}")

  set(copyright "${doc_dir}/copyright")
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "not installed: ${copyright}")
  endif()

  # The licence's text, in the copyright file's form: every line indented
  # by one blank, blank lines as " .".
  file(READ "${LICENSE}" licence)
  if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "${LICENSE} holds no 'Copyright (c)' line")
  endif()
  set(holders "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  file(READ "${copyright}" installed)
  string(FIND "${installed}" "\nCopyright: ${holders}\n" holders_at)
  string(FIND "${installed}" "\nLicense: Expat\n ${text}\n" text_at)
  if(NOT installed MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     OR holders_at EQUAL -1 OR text_at EQUAL -1)
    message(FATAL_ERROR "${copyright} is not a machine-readable copyright "
                        "file with the copyright and licence of ${LICENSE}:\n"
                        "${installed}")
  endif()

  check_gzipped("${doc_dir}/changelog.gz" "${CHANGELOG}")
  file(STRINGS "${CHANGELOG}" newest LIMIT_COUNT 1)
  string(REPLACE "." "\\." version_pattern "${VERSION}")
  if(NOT newest MATCHES "^movie-menu \\(${version_pattern}\\) ")
    message(FATAL_ERROR "the changelog's newest entry is not ${VERSION}'s: "
                        "${newest}")
  endif()

  set(PROGRAM "${program}")
  set(INPUT "${GOLDEN_INPUT}")
  set(EXPECTED "${GOLDEN_EXPECTED}")
  set(WORK_DIR "${WORK_DIR}/golden")
  include("${GOLDEN_RUNNER}")
endfunction()
