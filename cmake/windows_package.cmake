# The Windows release: movie-menu.exe with its version resource, and a ZIP
# of it with LICENSE and the Windows users' README (doc/windows-readme.txt,
# as README.txt), made in the build folder by `cpack`
# (movie-menu-VERSION-win64.zip). The Debian packaging (cmake/install.cmake)
# is for the other systems. Included once the program's target is made.
set(movie_menu_product_name "Vidalto Movie Menu")
set(movie_menu_vendor "Vidalto")
set(movie_menu_file_description "${movie_menu_product_name}: ${PROJECT_DESCRIPTION}")
# The copyright line of LICENSE, which the resource repeats.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE movie_menu_copyright
  REGEX "^Copyright " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT movie_menu_copyright)
  message(FATAL_ERROR "${PROJECT_SOURCE_DIR}/LICENSE has no Copyright line")
endif()

# Properties, Details: product, version, description and copyright.
enable_language(RC)
set(movie_menu_version_numbers ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR}
  ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK} 0 0)
list(SUBLIST movie_menu_version_numbers 0 4 movie_menu_version_numbers)
list(JOIN movie_menu_version_numbers "," movie_menu_version_numbers)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows_version.rc.in
  ${PROJECT_BINARY_DIR}/movie-menu-version.rc @ONLY)
target_sources(movie-menu PRIVATE ${PROJECT_BINARY_DIR}/movie-menu-version.rc)

# Installing takes what is built and builds nothing: cpack builds the
# program alone (cpack_project_config.cmake), as for the Debian package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS movie-menu RUNTIME DESTINATION .)
# A stripped install (cpack, `cmake --install --strip`) strips the program
# again, for its time stamp: strip writes one, the time of the run or
# SOURCE_DATE_EPOCH, and 0 is none, as the linker leaves it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/movie-menu.exe\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=0
                            \"${CMAKE_STRIP}\" \"\${program}\"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"could not strip \${program}\")
    endif()
  endif()")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/doc/windows-readme.txt DESTINATION .
        RENAME README.txt)

# Every file in the ZIP is dated at the release's date (release.cmake)
# unless the packager sets SOURCE_DATE_EPOCH, so that the same sources pack
# to the same bytes in any folder and at any time, as the Debian package
# does.
include(${PROJECT_SOURCE_DIR}/cmake/release.cmake)
set(CPACK_PACKAGE_VENDOR "${movie_menu_vendor}")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
