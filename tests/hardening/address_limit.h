// Whether the tests may limit the program's address space to make its memory
// run out: not under AddressSanitizer, whose shadow memory alone is larger
// than any such limit. The program under test is built as the test is.
#ifndef MOVIE_MENU_TESTS_HARDENING_ADDRESS_LIMIT_H_
#define MOVIE_MENU_TESTS_HARDENING_ADDRESS_LIMIT_H_

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

#endif  // MOVIE_MENU_TESTS_HARDENING_ADDRESS_LIMIT_H_
