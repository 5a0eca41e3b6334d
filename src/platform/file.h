#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>

#include "platform/bytes.h"

namespace ZERN {

/// An open file of the operating system. Failures are thrown as STG_E_ codes. Any number of threads may read.
class File {
 public:
  static File OpenForReading(const std::filesystem::path& path);

  /// A file without a name, in `preferredFolder` where that can be written and else in the temporary folder.
  static File CreateScratch(const std::filesystem::path& preferredFolder);

  File(File&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
  File& operator=(File&& other) noexcept {
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
  }
  ~File();

  uint64_t GetSize() const;
  void SetSize(uint64_t size);

  /// Fills the whole buffer, or throws.
  void ReadAt(uint64_t offset, std::span<uint8_t> buffer) const;
  void WriteAt(uint64_t offset, ByteSpan data);

 private:
  friend class FileReplacement;
  explicit File(int descriptor);

  int m_descriptor;
};

/// A new file that takes the place of `target` in one step, or else leaves no trace.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& target);
  FileReplacement(const FileReplacement&) = delete;
  ~FileReplacement();

  File& GetFile() { return m_file; }

  /// When this returns, the new content survives a power cut.
  void Commit();

 private:
  std::filesystem::path m_target;
  std::filesystem::path m_draft;  // empty once committed
  File m_file;
};

}  // namespace ZERN
