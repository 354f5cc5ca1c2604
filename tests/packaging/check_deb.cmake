# Makes the Debian package with `cpack -G DEB` into WORK_DIR, checks its
# control fields, unpacks it with `dpkg-deb -x` and checks the program and its
# manual page in the unpacked tree.
include("${CHECKS}")

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CPACK}" -G DEB -C "${CONFIG}" -B "${WORK_DIR}"
          --config "${BUILD_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${BUILD_DIR}"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
endif()
file(GLOB packages "${WORK_DIR}/movie-menu_${VERSION}_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one movie-menu_${VERSION}_*.deb in "
                      "${WORK_DIR}, found: ${packages}\n${log}")
endif()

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

set(root "${WORK_DIR}/root")
execute_process(COMMAND "${DPKG_DEB}" -x "${packages}" "${root}"
  ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed:\n${log}")
endif()

check_installed_tree("${root}/usr/bin/movie-menu"
                     "${root}/usr/share/man/man1/movie-menu.1.gz")
