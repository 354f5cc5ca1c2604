# Makes the Debian package with `cpack -G DEB` into WORK_DIR, checks its
# control fields, unpacks it with `dpkg-deb -x` and checks the program (its
# hardening with hardening-check too, where HARDENING_CHECK is given), its
# manual page, copyright and changelog in the unpacked tree.
include("${CHECKS}")

include("${CMAKE_CURRENT_LIST_DIR}/make_deb.cmake")
make_deb(packages)

# The fields apt shows and decides by.
function(expect_field field pattern)
  execute_process(COMMAND "${DPKG_DEB}" --field "${packages}" "${field}"
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${field}: '${value}' does not match '${pattern}'")
  endif()
endfunction()
expect_field(Package "^movie-menu$")
expect_field(Version "^${VERSION}$")
expect_field(Section "^[a-z]+$")
expect_field(Maintainer "^[^<>]+ <[^<>@]+@[^<>@]+>$")
# A one-line summary, then a long description on lines of their own.
expect_field(Description "^[^\n]+\n .+")
# Computed by dpkg-shlibdeps from the libraries the program links.
expect_field(Depends "(^|, )libc6 \\(>= [0-9.]+\\)")
# The line editor is the program's own: no editing library is needed, and
# utf8proc, which cuts the line into units, is.
expect_field(Depends "(^|, )libutf8proc2 \\(>= [0-9.~a-z-]+\\)")
execute_process(COMMAND "${DPKG_DEB}" --field "${packages}" Depends
  OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
if(depends MATCHES "libedit")
  message(FATAL_ERROR "Depends names libedit: '${depends}'")
endif()

set(root "${WORK_DIR}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${packages}" "${root}"
  ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed:\n${log}")
endif()

# The packaged program is stripped as Debian strips, of its symbols and of
# the compiler's .comment notes, and, unless this build is not HARDENED (as
# under the sanitizers), built with the distribution's hardening: bound at
# start (BIND_NOW), with a stack protector.
set(program "${root}/usr/bin/movie-menu")
execute_process(COMMAND "${READELF}" --wide --dynamic --dyn-syms --syms
                        --section-headers "${program}"
  OUTPUT_VARIABLE elf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${program}")
endif()
if(HARDENED AND NOT elf MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW")
  message(FATAL_ERROR "${program} is not linked with -z now (no BIND_NOW)")
endif()
if(HARDENED AND NOT elf MATCHES "UND __stack_chk_fail")
  message(FATAL_ERROR "${program} has no stack protector (no __stack_chk_fail)")
endif()
if(elf MATCHES "] \\.comment " OR elf MATCHES "] \\.symtab ")
  message(FATAL_ERROR "${program} is not stripped of .symtab and .comment")
endif()

# hardening-check (devscripts), where it is installed, confirms the
# hardening as a packager's tool sees it: PIE, stack protector, fortified
# calls, RELRO and BIND_NOW. Its control flow check looks for the x86 IBT
# and SHSTK marks, which the linker gives a program only when every object
# linked into it has them; where the C library's own start file has none
# (as on Debian 12), no program linked there can have them, and that check
# alone is left out, saying so.
if(HARDENED AND HARDENING_CHECK)
  set(options)
  execute_process(COMMAND "${CXX_COMPILER}" -print-file-name=Scrt1.o
    OUTPUT_VARIABLE start OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND "${READELF}" --notes "${start}"
    OUTPUT_VARIABLE notes ERROR_QUIET)
  if(NOT notes MATCHES "IBT")
    set(options --nocfprotection)
    message("hardening-check --nocfprotection: ${start} has no IBT mark, "
            "so no program linked with it has one")
  endif()
  execute_process(COMMAND "${HARDENING_CHECK}" ${options} "${program}"
    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
  message("${report}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "hardening-check fails on ${program}")
  endif()
endif()

check_installed_tree("${root}/usr/bin/movie-menu"
                     "${root}/usr/share/man/man1/movie-menu.1.gz"
                     "${root}/usr/share/doc/movie-menu")
