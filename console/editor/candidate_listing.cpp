/*
 * Sorts the names, measures them, derives a grid from the widest and builds each row as text; the
 * resulting row count is what decides whether a question comes first.
 */
#include "console/editor/candidate_listing.h"

#include <algorithm>

namespace {

constexpr int kGap = 2;  // blanks between two columns

}  // namespace

std::vector<std::wstring> candidateRows(std::vector<std::wstring> names,
                                        int columns) {
  std::vector<std::wstring> rows;
  if (names.empty()) return rows;
  std::sort(names.begin(), names.end());
  std::vector<std::wstring> shown;
  std::vector<int> widths;
  int widest = 0;
  for (const std::wstring& name : names) {
    std::wstring text;
    for (const Glyph& glyph : glyphsOf(name)) text += glyph.shown;
    widths.push_back(displayWidth(name));
    widest = std::max(widest, widths.back());
    shown.push_back(std::move(text));
  }
  // The last column needs no gap, so one is added to the width: 80 columns and a widest name of 18
  // give 82 / 20 = 4.
  const int across = std::max(1, (columns + kGap) / (widest + kGap));
  // Rounds up: 10 names at 4 across take 13 / 4 = 3 rows.
  const std::size_t down =
      (names.size() + static_cast<std::size_t>(across) - 1) /
      static_cast<std::size_t>(across);
  rows.resize(down);
  for (std::size_t row = 0; row < down; ++row) {
    for (std::size_t at = row; at < names.size(); at += down) {
      if (at != row) {
        // Pads out the name to the left, `down` places earlier in sorted order.
        const int pad = widest + kGap - widths[at - down];
        rows[row].append(static_cast<std::size_t>(pad), L' ');
      }
      rows[row] += shown[at];
    }
  }
  return rows;
}

bool asksBeforeListing(std::size_t listingRows, int lineRows, int screenRows) {
  // Raised to 1 before the cast, since a negative int would become a huge size_t.
  return listingRows + static_cast<std::size_t>(std::max(lineRows, 1)) >
         static_cast<std::size_t>(std::max(screenRows, 1));
}

std::wstring displayAllQuestion(std::size_t count) {
  return L"Display all " + std::to_wstring(count) + L" possibilities? (y or n)";
}

bool listsOnAnswer(wchar_t answer) { return answer == L'y' || answer == L'Y'; }
