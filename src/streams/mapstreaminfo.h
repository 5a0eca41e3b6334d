#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/storage.h"

/// The opened streams of one raw-data storage, by their exact names. An entry may hold no stream.
class MapStreamInfo : public std::map<std::u16string, CComPtr<IStream>, std::less<>> {
 public:
  /// Empty when there is no such stream.
  CComPtr<IStream> TryFind(std::u16string_view name) const {
    const auto it = find(name);
    return it == end() ? nullptr : it->second;
  }
};
