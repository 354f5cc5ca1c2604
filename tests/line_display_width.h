// The columns of the characters that the line screen tests use, as the
// model terminal there draws them: a table of their own, for characters on
// which every terminal agrees, so that the cases hold on every system.
#ifndef MOVIE_MENU_TESTS_LINE_DISPLAY_WIDTH_H_
#define MOVIE_MENU_TESTS_LINE_DISPLAY_WIDTH_H_

namespace testing_width {

// As wcwidth(3) in a UTF-8 locale for the characters of the tests: controls
// and C1 controls not printable, the combining diacritics and the zero-width
// space of no width, CJK ideographs two columns wide, the rest one.
inline int tableWidth(wchar_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return -1;
  if (static_cast<unsigned long>(c) == 0xE0001UL) return -1;  // a tag
  if ((c >= 0x300 && c < 0x370) || c == 0x200B) return 0;
  if (c >= 0x4E00 && c < 0xA000) return 2;
  return 1;
}

}  // namespace testing_width

#endif  // MOVIE_MENU_TESTS_LINE_DISPLAY_WIDTH_H_
