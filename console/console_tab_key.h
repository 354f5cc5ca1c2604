// Tab at a Windows console's line (Windows only). The console edits the line
// itself; a read of it can wake at a key given in its control structure
// (CONSOLE_READCONSOLE_CONTROL), hand the line over, and read on after text
// that the program put in its place: how cmd completes file names. The
// platform file (descriptor_io_windows.cpp) makes the reads; what Tab does
// with the line is its caller's.
#ifndef MOVIE_MENU_CONSOLE_CONSOLE_TAB_KEY_H_
#define MOVIE_MENU_CONSOLE_CONSOLE_TAB_KEY_H_

#include <functional>
#include <string>
#include <string_view>

// Given the line's text from its start to the Tab, in UTF-16, shows the line
// as it is to go on (the cursor after it) and returns that text. May throw
// ConsoleFault when the console cannot be written.
using ConsoleTabAction = std::function<std::wstring(std::wstring_view typed)>;

// While alive, every read of a console standard input that begins a line
// wakes at Tab and calls `action`; the read goes on after the text it
// returns, and what stood after the cursor is dropped. Elsewhere (a pipe, a
// file, a line already begun) Tab is a character as any other. Keys nest;
// the innermost acts.
class ConsoleTabKey {
 public:
  explicit ConsoleTabKey(ConsoleTabAction action);
  ~ConsoleTabKey();
  ConsoleTabKey(const ConsoleTabKey&) = delete;
  ConsoleTabKey& operator=(const ConsoleTabKey&) = delete;

 private:
  ConsoleTabAction action;
  ConsoleTabAction* former;
};

#endif  // MOVIE_MENU_CONSOLE_CONSOLE_TAB_KEY_H_
