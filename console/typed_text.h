// Text that was typed (a name, a rating), made ready to be written as a piece
// of a line of the dialogue (console/line_output.h): as it is, unless a
// person reads the output at a terminal (ConsoleEnds::readByPerson) and it
// holds what a terminal would obey or not show (console/shown_text.h); then
// in its shown form. So an answer looks the same in the line editor and in
// every listing, and on pipes and files every byte goes out as it was typed.
#ifndef MOVIE_MENU_CONSOLE_TYPED_TEXT_H_
#define MOVIE_MENU_CONSOLE_TYPED_TEXT_H_

#include <string>
#include <string_view>

// One typed text as the ends in use (console/console_ends.h) are to show it,
// decided when it is made.
class TypedText {
 public:
  // Views `typed`, which must outlive this object. Allocates only to make a
  // shown form, and may then throw std::bad_alloc.
  explicit TypedText(std::string_view typed);
  TypedText(const TypedText&) = delete;
  TypedText& operator=(const TypedText&) = delete;

  // The text to write.
  std::string_view text() const { return hasShownForm ? shown : asTyped; }

 private:
  std::string_view asTyped;
  bool hasShownForm;
  std::string shown;
};

#endif  // MOVIE_MENU_CONSOLE_TYPED_TEXT_H_
