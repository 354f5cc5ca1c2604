# The Windows release: a ZIP of movie-menu.exe, LICENSE and README.md, made
# in the build folder by `cpack` (movie-menu-VERSION-win64.zip). The Debian
# packaging (cmake/install.cmake) is for the other systems.
install(TARGETS movie-menu RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION .)

set(CPACK_PACKAGE_NAME movie-menu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vidalto")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console menu for keeping a queue of movies to watch")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
# The program without its debugging information.
set(CPACK_STRIP_FILES ON)
include(CPack)
