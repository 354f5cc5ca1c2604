// Names for the cases of a parameterised test. GoogleTest names a case by
// its index unless it is given a name, and CTest then shows a dump of the
// case's bytes after it, pointers included, so that the name changes from
// build to build and cannot be asked for again with `ctest -R`. A case named
// here keeps its name in every build, and reads as what it checks.
#ifndef MOVIE_MENU_TESTS_CASE_NAME_H_
#define MOVIE_MENU_TESTS_CASE_NAME_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// `description` as GoogleTest takes a name, letters, digits and underscores
// only: each run of other characters becomes one underscore, and none is
// left at either end ("back over an accent" is back_over_an_accent, "Alt-b"
// is Alt_b). Two descriptions that differ only in their punctuation give
// the same name, which GoogleTest refuses when it lists the tests.
inline std::string caseName(std::string_view description) {
  std::string name;
  bool gap = false;
  for (const char c : description) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9');
    if (!kept) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += c;
  }
  return name.empty() ? "none" : name;
}

// `bytes` spelled out for a name, so that inputs that differ only in their
// blanks, signs and control characters keep names of their own: letters and
// digits as they are, a few signs by name, any other byte by its value
// ("  7" is Space_Space_7, "-3" is Minus_3, "\t" is x09), and the empty
// text as Empty.
inline std::string spelledName(std::string_view bytes) {
  std::string name;
  const auto part = [&name](std::string_view piece) {
    if (!name.empty()) name += '_';
    name += piece;
  };
  bool inWord = false;
  for (const char c : bytes) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9');
    if (kept) {
      if (!inWord && !name.empty()) name += '_';
      name += c;
      inWord = true;
      continue;
    }
    inWord = false;
    switch (c) {
      case ' ':
        part("Space");
        break;
      case '+':
        part("Plus");
        break;
      case '-':
        part("Minus");
        break;
      case '.':
        part("Point");
        break;
      case ',':
        part("Comma");
        break;
      default: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        part(std::string{'x', kHex[byte >> 4], kHex[byte & 0xF]});
      }
    }
  }
  return name.empty() ? "Empty" : name;
}

// The name generator of a table whose cases say what they check in a
// field `what`.
struct NamedByWhat {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.what);
  }
};

#endif  // MOVIE_MENU_TESTS_CASE_NAME_H_
