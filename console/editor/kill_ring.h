// The texts that the kill keys (Ctrl-K, Ctrl-U, Ctrl-W, Alt-d,
// Alt-Backspace) took, for Ctrl-Y to put back and Alt-y to go through, as a
// shell's kill ring: kills in a row add up to one text, and the last ten
// are kept. It lasts for the run, from one answer to the next. Pure.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_KILL_RING_H_
#define MOVIE_MENU_CONSOLE_EDITOR_KILL_RING_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

class KillRing {
 public:
  static constexpr std::size_t kCapacity = 10;

  // Where a kill took its text, seen from the cursor: after a kill just
  // before it, a kill forward adds its text after the last one's, a kill
  // backward before it, so that the text comes back as it stood.
  enum class Direction { kForward, kBackward };

  // Keeps `text` (nothing when it is empty) as the newest, or adds it to the
  // newest when `joinsLast` (the command before was a kill); beyond
  // kCapacity texts the oldest goes. Throws std::bad_alloc, the ring then as
  // it was.
  void kill(std::wstring_view text, Direction direction, bool joinsLast);

  bool empty() const { return texts.empty(); }

  // What Ctrl-Y puts back: the newest text, or the one Alt-y turned to;
  // only when !empty().
  const std::wstring& yanked() const { return texts[current]; }

  // Alt-y: the text before the one yanked, from the oldest back to the
  // newest, and the turn to it; only when !empty().
  const std::wstring& beforeYanked() const {
    return texts[(current + 1) % texts.size()];
  }
  void rotate() { current = (current + 1) % texts.size(); }

 private:
  std::deque<std::wstring> texts;  // the newest first
  std::size_t current = 0;         // what yanked() gives
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_KILL_RING_H_
