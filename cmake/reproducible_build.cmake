# Keeps the folders a build is made in out of what it makes, so that two
# copies of the sources built in two different places give the same program,
# build ID included: the source and build folders are both written as "."
# in the debugging information and in __FILE__. A debugger finds the sources
# when started at the top of the source tree.
#
# The build folder is named last because it may lie inside the source
# folder: the compilers try the maps from the last one given.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
