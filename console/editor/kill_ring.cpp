/*
 * Stores a killed text at the front of the ring, as an entry of its own or joined to the front
 * one, and makes it the next to be yanked.
 */
#include "console/editor/kill_ring.h"

#include <utility>

void KillRing::kill(std::wstring_view text, Direction direction,
                    bool joinsLast) {
  if (text.empty()) return;
  if (joinsLast && !texts.empty()) {
    // Built aside and swapped in, so that a failed allocation leaves the front text whole.
    std::wstring joined;
    joined.reserve(texts.front().size() + text.size());
    if (direction == Direction::kForward) {
      joined.append(texts.front()).append(text);
    } else {
      joined.append(text).append(texts.front());
    }
    texts.front().swap(joined);
  } else {
    texts.emplace_front(text);
    if (texts.size() > kCapacity) texts.pop_back();
  }
  current = 0;
}
