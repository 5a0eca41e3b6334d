#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/extentlist.h"
#include "platform/file.h"

namespace ZERN {

/// The bytes of one stream of a compound file. They are read from that file until their first change; from then on
/// they are held in memory or, once they outgrow it, in a scratch file. Failures are thrown. The owner locks.
class StreamContent {
 public:
  StreamContent() = default;
  StreamContent(std::shared_ptr<const File> ptrFile, ExtentList extents);

  uint64_t GetSize() const { return m_size; }

  /// Reads a range that lies inside the content.
  void Read(uint64_t offset, std::span<uint8_t> buffer) const;

  /// Calls consume(ByteSpan) for the first `size` bytes, a bounded piece at a time.
  template <class Consume>
  void ForEachChunk(uint64_t size, Consume consume) const {
    std::vector<uint8_t> buffer(std::min(size, kChunkBytes));
    for (uint64_t offset = 0; offset < size; offset += kChunkBytes) {
      const auto chunk = std::span(buffer).first(std::min(size - offset, kChunkBytes));
      Read(offset, chunk);
      consume(chunk);
    }
  }

  /// A change that fails leaves the size as it was.
  void Write(uint64_t offset, ByteSpan data, const std::filesystem::path& scratchFolder);
  void SetSize(uint64_t size, const std::filesystem::path& scratchFolder);

 private:
  static constexpr uint64_t kChunkBytes = 256 << 10;
  static constexpr uint64_t kMaxBytesInMemory = 1 << 20;

  /// Moves what will be kept of the content to a place where it can change and have `size` bytes.
  void MakeRoomFor(uint64_t size, const std::filesystem::path& scratchFolder);

  uint64_t m_size = 0;

  // The content is in the first of these three places that is in use.
  std::shared_ptr<const File> m_ptrStoredFile;
  ExtentList m_storedExtents;
  std::optional<File> m_scratch;
  std::vector<uint8_t> m_memory;
};

}  // namespace ZERN
