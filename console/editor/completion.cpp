#include "console/editor/completion.h"

#include <algorithm>
#include <utility>

Completion completionOf(std::wstring_view typed,
                        std::vector<std::wstring> candidates) {
  Completion completion;
  for (std::wstring& candidate : candidates) {
    if (!std::wstring_view(candidate).starts_with(typed)) continue;
    if (completion.matches.empty()) {
      completion.common = candidate;
    } else {
      std::wstring& common = completion.common;
      common.erase(std::mismatch(common.begin(), common.end(),
                                 candidate.begin(), candidate.end())
                       .first,
                   common.end());
    }
    completion.matches.push_back(std::move(candidate));
  }
  return completion;
}
