# Sanitizer and fuzzing builds. Included before any target is made, so that
# every library, the program and every test are built the same way: a fault
# in the program only shows when the code that has it is instrumented.
#
#   MOVIE_MENU_SANITIZE  AddressSanitizer (with LeakSanitizer) and
#                        UndefinedBehaviorSanitizer. Every report ends the
#                        process with a failure, so a test that provokes one
#                        fails instead of printing a warning and going on.
#   MOVIE_MENU_FUZZ      Also instruments every target for libFuzzer's
#                        coverage and builds the fuzzer in tests/hardening.
#                        clang++ only; implies MOVIE_MENU_SANITIZE.
option(MOVIE_MENU_SANITIZE "Build everything with ASan and UBSan" OFF)
option(MOVIE_MENU_FUZZ "Build the libFuzzer target (clang++ only)" OFF)

if(MOVIE_MENU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR
      "MOVIE_MENU_FUZZ needs clang++ (libFuzzer); "
      "${CMAKE_CXX_COMPILER_ID} was found. Configure with "
      "-DCMAKE_CXX_COMPILER=clang++ or leave MOVIE_MENU_FUZZ off.")
  endif()
  # A plain variable, not the cache entry: turning the fuzzer off again
  # leaves the sanitizers as they were asked for.
  set(MOVIE_MENU_SANITIZE ON)
  # Coverage counters everywhere; only the fuzzer itself links libFuzzer's
  # main, so the other programs keep their own.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MOVIE_MENU_SANITIZE)
  set(movie_menu_sanitizer_flags
    -fsanitize=address,undefined
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${movie_menu_sanitizer_flags})
  add_link_options(${movie_menu_sanitizer_flags})
endif()
