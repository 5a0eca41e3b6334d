#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/file.h"

namespace ZERN {

/// Where the bytes of a stream lie in a file, as runs of adjacent bytes.
class ExtentList {
 public:
  uint64_t GetSize() const { return m_extents.empty() ? 0 : m_extents.back().end; }

  /// Makes `size` bytes at `fileOffset` the next ones of the stream.
  void Append(uint64_t fileOffset, uint64_t size) {
    if (!m_extents.empty() && m_extents.back().file_end == fileOffset) {
      m_extents.back().end += size;
      m_extents.back().file_end += size;
    } else {
      m_extents.push_back({.end = GetSize() + size, .file_end = fileOffset + size});
    }
  }

  /// Calls visit(fileOffset, size) for each run of a range that lies inside the stream.
  template <class Visit>
  void ForEachRun(uint64_t offset, uint64_t size, Visit visit) const {
    const uint64_t end = offset + size;
    for (auto it = std::ranges::upper_bound(m_extents, offset, {}, &Extent::end); offset < end; ++it) {
      const uint64_t runEnd = std::min(end, it->end);
      visit(it->file_end - (it->end - offset), runEnd - offset);
      offset = runEnd;
    }
  }

  /// Reads a range that lies inside the stream, with one call for each run.
  void Read(const File& file, uint64_t offset, std::span<uint8_t> buffer) const {
    ForEachRun(offset, buffer.size(), [&](uint64_t fileOffset, uint64_t size) {
      file.ReadAt(fileOffset, buffer.first(size));
      buffer = buffer.subspan(size);
    });
  }

 private:
  struct Extent {
    uint64_t end;  // in the stream; the extent starts where the one before it ends
    uint64_t file_end;
  };

  std::vector<Extent> m_extents;
};

}  // namespace ZERN
