# Makes the Debian package into WORK_DIR and runs lintian on it: any error,
# any warning and any hardening tag fails the test. Everything lintian says
# is shown.
include("${CMAKE_CURRENT_LIST_DIR}/make_deb.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/lintian_clean.cmake")
make_deb(package)
lintian_clean("${package}")
