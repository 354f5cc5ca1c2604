// The terminal's bytes as the editor's characters and back, in the locale
// that the environment names (LC_ALL, LC_CTYPE, LANG), whatever the
// program's own: the editor decodes, edits and draws in it, and what it
// hands on is the bytes as they came. Bytes that are no character there
// travel as the escapes of console/editor/key_decoder.h.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_TEXT_H_
#define MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_TEXT_H_

#include <locale.h>

#include <string>
#include <string_view>

// `bytes` as the editor's characters, in the calling thread's locale; a
// character cut short at the end is its bytes, escaped. Throws
// std::bad_alloc.
std::wstring widen(std::string_view bytes);

// The editor's characters back as the bytes they came from, in the calling
// thread's locale. Throws std::bad_alloc.
std::string narrow(std::wstring_view text);

// The environment's locale for the characters, for the life of the object;
// none (the thread's own stays) when it cannot be made, for want of memory
// or of the locale named.
class EnvironmentLocale {
 public:
  EnvironmentLocale() : locale(newlocale(LC_CTYPE_MASK, "", locale_t{})) {}
  ~EnvironmentLocale() {
    if (locale != locale_t{}) freelocale(locale);
  }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

  // Makes the locale the calling thread's for the life of a Scope.
  class Scope {
   public:
    explicit Scope(const EnvironmentLocale& made)
        : saved(made.locale != locale_t{} ? uselocale(made.locale)
                                          : locale_t{}) {}
    ~Scope() {
      if (saved != locale_t{}) uselocale(saved);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    locale_t saved;
  };

 private:
  locale_t locale;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_TEXT_H_
