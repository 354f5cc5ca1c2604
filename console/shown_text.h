// What a person sees at a terminal of text that may hold what is not text:
// the characters that are never written as they are, because a terminal
// would obey them or show nothing, and the visible form written in their
// place. The line editor (console/editor/text_units.h) and the dialogue's
// names and ratings (console/typed_text.h) both show such characters by these
// rules, so an answer looks the same while it is typed and when it is
// listed. Free of any Unicode library: built on every system.
//
// The visible forms, all printable ASCII:
//   ^@ to ^_, and ^?    the control characters U+0000 to U+001F, and DEL
//   \xNN               a byte that is not text (two capital hex digits)
//   \uXXXX, \UXXXXXXXX  any other character that is not shown as it is:
//                      the C1 controls U+0080 to U+009F, and the invisible
//                      format characters and separators below, in four or
//                      eight capital hex digits, as C++ and Python write
//                      them
#ifndef MOVIE_MENU_CONSOLE_SHOWN_TEXT_H_
#define MOVIE_MENU_CONSOLE_SHOWN_TEXT_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The control characters shown in caret form: C0 and DEL.
constexpr bool isCaretControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The C1 controls: a terminal may take U+009B for CSI and obey what follows.
constexpr bool isC1Control(char32_t c) { return c >= 0x80 && c < 0xA0; }

// The invisible format characters and separators, which a terminal draws as
// nothing, or lets reorder the text around them so that a name may look like
// another: the zero-width space, non-joiner and joiner, the left-to-right
// and right-to-left marks (U+200B to U+200F), the line and paragraph
// separators and the directional embeddings and overrides (U+2028 to
// U+202E), the word joiner and invisible operators (U+2060 to U+2064), the
// directional isolates and the deprecated format characters (U+2066 to
// U+206F), the Arabic letter mark (U+061C), the Mongolian vowel separator
// (U+180E), the byte order mark or zero-width no-break space (U+FEFF), the
// interlinear annotation characters (U+FFF9 to U+FFFB), the format
// controls of Egyptian hieroglyphs, shorthand and musical notation, and the
// language tag (U+E0001): with the non-joiner and the joiner, the characters
// of Unicode's format category that take no column and join nothing else.
// A joiner between two pictographs is kept as it is (joinsPictographs).
constexpr bool isFormatCharacter(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) ||
         c == 0x061C || c == 0x180E || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0x13430 && c <= 0x1343F) ||
         (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
         c == 0xE0001;
}

// Whether `c` is shown in a visible form rather than as it is, by the rules
// above, but for a joiner between two pictographs; the line editor shows
// more characters so (console/editor/text_units.h), this being what needs
// no tables of Unicode.
constexpr bool isShownVisibly(char32_t c) {
  return isCaretControl(c) || isC1Control(c) || isFormatCharacter(c);
}

inline constexpr char32_t kZeroWidthJoiner = 0x200D;
inline constexpr char32_t kEmojiPresentation = 0xFE0F;  // selector 16

// The characters that emoji sequences join: the symbols and dingbats
// (U+2600 to U+27BF), the arrows and shapes of U+2B00 to U+2BFF, and the
// pictographs, emoji and skin tones from U+1F000 to U+1FAFF but the regional
// indicators, which pair into flags and join nothing.
constexpr bool isPictograph(char32_t c) {
  return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF) ||
         (c >= 0x1F000 && c <= 0x1FAFF && !(c >= 0x1F1E6 && c <= 0x1F1FF));
}

// Whether a zero-width joiner between `before` (the character before it,
// U+FE0F skipped) and `after` joins two pictographs into one emoji, such as
// a family or a heart on fire: it is then written as it is, and shown as
// part of that emoji.
constexpr bool joinsPictographs(char32_t before, char32_t after) {
  return isPictograph(before) && isPictograph(after);
}

// A visible form, held in place: making one allocates nothing.
class VisibleForm {
 public:
  std::string_view text() const { return {chars.data(), length}; }

 private:
  friend VisibleForm visibleFormOf(char32_t c);
  friend VisibleForm visibleFormOfByte(unsigned char byte);
  std::array<char, 10> chars{};  // "\U0010FFFF" is the longest
  std::size_t length = 0;
};

// The visible form of `c`: ^X for a caret control, otherwise \uXXXX, or
// \UXXXXXXXX above U+FFFF.
VisibleForm visibleFormOf(char32_t c);

// The visible form of a byte that is not text: \xNN.
VisibleForm visibleFormOfByte(unsigned char byte);

// The dialogue's text, UTF-8 bytes as typed, as a person at a terminal should
// see it: each character for which isShownVisibly is true (a joiner between
// two pictographs excepted) and each byte that is not part of well-formed
// UTF-8 (a stray continuation byte, a sequence cut short, an overlong form,
// a surrogate, a value beyond U+10FFFF, the bytes C0, C1 and F5 to FF) in its
// visible form; everything else as it is. The text is taken as UTF-8
// whatever the locale: it is what terminals speak today, what the Windows
// console's ends write (console/descriptor_io.h), and what the program's
// dialogue never makes depend on the locale. In a locale of another
// encoding, such as Latin-1, where the line editor shows the typed é as é,
// its byte 0xE9 is listed as \xE9: never obeyed, if not as pretty.

// Whether shownText(text) differs from `text`. Allocates nothing.
bool needsVisibleForms(std::string_view text);

// `text` with its visible forms in place. May throw std::bad_alloc.
std::string shownText(std::string_view text);

#endif  // MOVIE_MENU_CONSOLE_SHOWN_TEXT_H_
