#include "model/queue_order.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The orderings give exactly the queue that an exchange sort gives: for each
// position i from the head, compare it with every position j behind it and
// swap the two movies whenever they are strictly out of order. Run as
// written, that costs n^2 comparisons; the result, though, can be told from
// the queue's starting order alone:
//
// - The movies come out grouped by key, the groups in key order.
// - Inside the group of key k, the order is that of a line Q that starts
//   empty and follows one scan of the queue as it stood before: a movie of
//   key k joins the back of Q; a movie whose key comes before k sends Q's
//   front movie to its back (when Q is not empty); a movie whose key comes
//   after k changes nothing.
//
// Why: each pass of the exchange sort carries a chain of strictly improving
// movies. A movie of key k is picked up only as the first movie, from the
// pass's position on, whose key does not come after k, and is put down at the
// first later movie whose key comes before k. Restricted to the movies not
// after k, a pass thus takes out the first earlier-key movie and, when a
// key-k movie stands first, moves that movie into the place taken out.
//
// Followed literally, the line costs one scan per group. Instead, the
// earlier-key movies between two members of a group are counted with a
// Fenwick tree over positions, the groups taken in key order, and each count
// becomes one rotation of the line, modulo its length. Q is kept as a
// circular arrangement with a moving front, so that "rotate, then join the
// back" is an insertion at the front's index; the insertions are replayed
// backwards into free slots, again with a Fenwick tree. Every step is
// O(log n), so an ordering costs O(n log n) time and a few arrays of n
// indices. A queue already in order is left as it is after one walk, since
// the exchange sort moves nothing there.

namespace {

using Index = std::uint32_t;

std::size_t lowestBit(std::size_t i) { return i & (0 - i); }

// The number of bits set. std::popcount would call a library routine where
// the processor's baseline has no such instruction.
Index bitsSet(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555U;
  bits = (bits & 0x3333333333333333U) + ((bits >> 2) & 0x3333333333333333U);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FU;
  return static_cast<Index>((bits * 0x0101010101010101U) >> 56);
}

// A set of the positions 0 to size-1, starting empty: one bit per position,
// and a Fenwick tree of how many positions each 64-position word holds. The
// tree has one entry per word, so it stays in the nearest caches where a tree
// of one entry per position would not. Both operations cost O(log size).
class PositionSet {
 public:
  explicit PositionSet(Index size)
      : words((static_cast<std::size_t>(size) + kWordBits - 1) / kWordBits),
        tree(words.size() + 1) {}

  void insert(Index position) {
    words[position / kWordBits] |= std::uint64_t{1} << (position % kWordBits);
    for (std::size_t i = position / kWordBits + 1; i < tree.size();
         i += lowestBit(i)) {
      ++tree[i];
    }
  }

  // How many of the positions 0 to position-1 are in the set; `position`
  // must be less than the size.
  Index countBefore(Index position) const {
    const std::size_t word = position / kWordBits;
    Index count = bitsSet(words[word] &
                          ((std::uint64_t{1} << (position % kWordBits)) - 1));
    for (std::size_t i = word; i > 0; i -= lowestBit(i)) count += tree[i];
    return count;
  }

 private:
  static constexpr Index kWordBits = 64;

  std::vector<std::uint64_t> words;  // position p is bit p % 64 of word p / 64
  // 1-based: tree[i] counts the positions of the lowestBit(i) words that end
  // at word i-1.
  std::vector<Index> tree;
};

// The slots of one group's line, taken one by one from a full set.
class FreeSlots {
 public:
  // Every slot from 0 to size-1 free, in O(size).
  void fill(Index size) {
    tree.resize(static_cast<std::size_t>(size) + 1);
    for (std::size_t i = 1; i < tree.size(); ++i) {
      tree[i] = static_cast<Index>(lowestBit(i));
    }
    top = 1;
    while (top * 2 < tree.size()) top *= 2;
  }

  void take(Index slot) {
    for (std::size_t i = slot + std::size_t{1}; i < tree.size();
         i += lowestBit(i)) {
      --tree[i];
    }
  }

  // The free slot that has exactly `rank` free slots before it; `rank` must
  // be less than the number of free slots.
  Index freeSlotAt(Index rank) const {
    std::size_t below = 0;  // every slot before it is counted out of `rank`
    for (std::size_t step = top; step > 0; step >>= 1) {
      const std::size_t next = below + step;
      if (next >= tree.size()) continue;
      // Chosen without a branch: which way the descent goes is as good as
      // random, and a mispredicted jump per level costs more than the rest.
      const Index counted = tree[next];
      const bool past = counted <= rank;
      below = past ? next : below;
      rank -= past ? counted : 0;
    }
    return static_cast<Index>(below);
  }

 private:
  // 1-based: tree[i] counts the free slots of the lowestBit(i) slots that
  // end at slot i-1.
  std::vector<Index> tree;
  std::size_t top = 1;  // the highest power of two below tree.size()
};

// Reads the keys of an ordering. Each offers before(a, b): whether the key
// of the movie at position a comes before that of the movie at position b, a
// strict weak order; and the same for two movies. Both keep what they
// compare in an array of their own, so that sorting and grouping read
// contiguous memory instead of one node after another.
template <typename Compare>
class RankingKeys {
 public:
  static bool before(const Movie& a, const Movie& b) {
    return Compare()(a.ranking, b.ranking);
  }

  explicit RankingKeys(const std::vector<Movie*>& movies) {
    rankings.reserve(movies.size());
    for (const Movie* movie : movies) rankings.push_back(movie->ranking);
  }

  bool before(Index a, Index b) const {
    return Compare()(rankings[a], rankings[b]);
  }

 private:
  std::vector<std::int32_t> rankings;
};

// Names compare through their first sixteen bytes, packed big-endian into
// two numbers, and only on a tie there through the whole text: most titles
// differ within sixteen bytes, so most comparisons never leave the array.
// Missing bytes count as zero, which keeps a shorter name first or leaves
// the tie to the text.
class NameKeys {
 public:
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values and puts a prefix first.
  static bool before(const Movie& a, const Movie& b) { return a.name < b.name; }

  explicit NameKeys(const std::vector<Movie*>& movies) : movies(movies) {
    prefixes.reserve(movies.size());
    for (const Movie* movie : movies) {
      const std::string_view name = movie->name;
      prefixes.emplace_back(packed(name, 0), packed(name, 8));
    }
  }

  bool before(Index a, Index b) const {
    if (prefixes[a] != prefixes[b]) return prefixes[a] < prefixes[b];
    return before(*movies[a], *movies[b]);
  }

 private:
  // The eight bytes of `name` from `from` on, the first in the highest
  // place.
  static std::uint64_t packed(std::string_view name, std::size_t from) {
    std::uint64_t bytes = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
      bytes = (bytes << 8) |
              (i < name.size() ? static_cast<unsigned char>(name[i]) : 0U);
    }
    return bytes;
  }

  const std::vector<Movie*>& movies;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> prefixes;
};

// Marks the first entry of each group in the entries of `step`, whose
// values stay below 2^31 since positions are signed 32-bit numbers.
constexpr Index kFirstOfGroup = Index{1} << 31;

// Asks the processor to fetch the movie at `movie` for writing, ahead of
// need; without the builtin, nothing happens.
inline void prefetchForWriting(const Movie* movie) {
#if defined(__GNUC__)
  __builtin_prefetch(movie, 1);
  __builtin_prefetch(reinterpret_cast<const char*>(movie) + 64, 1);
#else
  static_cast<void>(movie);
#endif
}

}  // namespace

struct QueueOrdering {
  // Rearranges `queue` into the exchange sort's order for the order of keys
  // that `Keys` reads (the movie at j is moved ahead of the movie at i
  // exactly when its key comes before).
  template <typename Keys>
  static void order(MovieQueue& queue) {
    std::size_t size = 0;
    bool ordered = true;
    for (const MovieNode* node = queue.head; node != nullptr;
         node = node->next, ++size) {
      const MovieNode* prev = node->prev;
      if (prev != nullptr && Keys::before(node->movie, prev->movie)) {
        ordered = false;
      }
    }
    if (ordered) return;

    std::vector<Movie*> movies;
    movies.reserve(size);
    for (MovieNode* node = queue.head; node != nullptr; node = node->next) {
      movies.push_back(&node->movie);
    }
    const auto count = static_cast<Index>(size);

    // Positions grouped by key, the groups in key order, each group in queue
    // order.
    std::vector<Index> byKey(count);
    // Beside each entry of byKey, in turn: how many movies of earlier groups
    // stand before it in the queue; the index at which it joins its group's
    // line; and at last the position where its movie ends.
    std::vector<Index> step(count);
    {
      const Keys keys(movies);
      std::iota(byKey.begin(), byKey.end(), Index{0});
      std::stable_sort(byKey.begin(), byKey.end(),
                       [&keys](Index a, Index b) { return keys.before(a, b); });
      PositionSet earlier(count);
      for (Index start = 0; start < count;) {
        Index end = start + 1;
        while (end < count && !keys.before(byKey[start], byKey[end])) ++end;
        for (Index i = start; i < end; ++i) {
          step[i] = earlier.countBefore(byKey[i]);
        }
        for (Index i = start; i < end; ++i) earlier.insert(byKey[i]);
        step[start] |= kFirstOfGroup;
        start = end;
      }
    }

    FreeSlots slots;
    for (Index start = 0; start < count;) {
      Index end = start + 1;
      while (end < count && (step[end] & kFirstOfGroup) == 0) ++end;
      const Index members = end - start;
      if (members == 1) {  // alone in its group: it ends where the group does
        step[start] = start;
        start = end;
        continue;
      }
      step[start] &= ~kFirstOfGroup;

      // The line is kept as a circular arrangement, with `front` the index
      // of its front movie. A member joins just before the front; the
      // earlier-key movies up to the next member then rotate the line. All
      // `start` movies of earlier groups stand before the queue's end. No
      // sum here reaches 2^32.
      Index front = 0;
      for (Index i = start; i < end; ++i) {
        const Index earlierBefore = step[i];
        const Index earlierBeforeNext = i + 1 < end ? step[i + 1] : start;
        step[i] = front;
        front =
            (front + 1 + (earlierBeforeNext - earlierBefore)) % (i - start + 1);
      }

      // Replayed backwards, each member takes the free slot of its joining
      // index, the members that joined after it having taken theirs.
      slots.fill(members);
      for (Index i = end; i-- > start;) {
        const Index slot = slots.freeSlotAt(step[i]);
        slots.take(slot);
        step[i] =
            start + (slot >= front ? slot - front : slot + members - front);
      }
      start = end;
    }

    // Rearranged in place so that byKey[d] is the position whose movie ends
    // at position d: every exchange puts one entry where it belongs.
    for (Index i = 0; i < count; ++i) {
      while (step[i] != i) {
        const Index to = step[i];
        std::swap(byKey[i], byKey[to]);
        std::swap(step[i], step[to]);
      }
    }
    std::vector<Index>& source = byKey;

    // Follow each cycle of the rearrangement, moving every movie once. The
    // movies lie scattered over the free store, so the movie a few steps
    // ahead on the cycle is fetched while this one moves.
    constexpr int kFetchAhead = 8;
    for (Index first = 0; first < count; ++first) {
      if (source[first] == first) continue;
      Index ahead = first;
      for (int k = 0; k < kFetchAhead && source[ahead] != first; ++k) {
        ahead = source[ahead];
        prefetchForWriting(movies[ahead]);
      }
      Movie carried = std::move(*movies[first]);
      Index at = first;
      while (source[at] != first) {
        if (source[ahead] != first) {
          ahead = source[ahead];
          prefetchForWriting(movies[ahead]);
        }
        const Index from = source[at];
        *movies[at] = std::move(*movies[from]);
        source[at] = at;
        at = from;
      }
      *movies[at] = std::move(carried);
      source[at] = at;
    }
  }
};

void sortByRankingDescending(MovieQueue& queue) {
  QueueOrdering::order<RankingKeys<std::greater<>>>(queue);
}

void sortByRankingAscending(MovieQueue& queue) {
  QueueOrdering::order<RankingKeys<std::less<>>>(queue);
}

void sortByName(MovieQueue& queue) { QueueOrdering::order<NameKeys>(queue); }
