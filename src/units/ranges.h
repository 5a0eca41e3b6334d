#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace ZERN {

/// Sorts ranges that include both their ends, and joins those that share a value.
template <class T>
std::vector<std::pair<T, T>> MergeRanges(std::vector<std::pair<T, T>> ranges) {
  std::ranges::sort(ranges);
  ranges.erase(std::unique(ranges.begin(), ranges.end()), ranges.end());

  std::vector<std::pair<T, T>> merged;
  for (const auto& range : ranges) {
    if (merged.empty() || range.first > merged.back().second)
      merged.push_back(range);
    else
      merged.back().second = std::max(merged.back().second, range.second);
  }
  return merged;
}

}  // namespace ZERN
