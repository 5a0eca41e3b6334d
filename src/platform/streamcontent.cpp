/*
 * Holds a stream's bytes in the stored file, a scratch file or memory. Write and SetSize first
 * have MakeRoomFor move the content to a place that can change, then change it there and record
 * the new size last.
 */
#include "platform/streamcontent.h"

#include <limits>
#include <utility>

#include "platform/hresult.h"

namespace ZERN {

StreamContent::StreamContent(std::shared_ptr<const File> ptrFile, ExtentList extents)
    : m_size(extents.GetSize()), m_ptrStoredFile(std::move(ptrFile)), m_storedExtents(std::move(extents)) {}

void StreamContent::Read(uint64_t offset, std::span<uint8_t> buffer) const {
  if (buffer.empty()) return;
  if (m_ptrStoredFile) {
    m_storedExtents.Read(*m_ptrStoredFile, offset, buffer);
  } else if (m_scratch) {
    m_scratch->ReadAt(offset, buffer);
  } else {
    std::ranges::copy(std::span(m_memory).subspan(offset, buffer.size()), buffer.begin());
  }
}

void StreamContent::Write(uint64_t offset, ByteSpan data, const std::filesystem::path& scratchFolder) {
  if (data.empty()) return;
  const uint64_t size = std::max(m_size, offset + data.size());
  MakeRoomFor(size, scratchFolder);

  if (m_scratch) {
    try {
      m_scratch->WriteAt(offset, data);
    } catch (const COleException&) {
      m_scratch->SetSize(m_size);  // or half of the data would come back when the stream is extended
      throw;
    }
  } else {
    m_memory.resize(size);
    std::ranges::copy(data, &m_memory[offset]);
  }
  m_size = size;
}

void StreamContent::SetSize(uint64_t size, const std::filesystem::path& scratchFolder) {
  if (size == m_size) return;
  MakeRoomFor(size, scratchFolder);

  if (m_scratch) {
    m_scratch->SetSize(size);
  } else {
    m_memory.resize(size);
  }
  m_size = size;
}

void StreamContent::MakeRoomFor(uint64_t size, const std::filesystem::path& scratchFolder) {
  if (size > std::numeric_limits<int64_t>::max()) ThrowHResult(STG_E_MEDIUMFULL);
  const bool fitsInMemory = size <= kMaxBytesInMemory;
  // Stored content moves even when it is small, because that file is only read. Content in a
  // scratch file stays there, even if it shrinks.
  if (m_scratch || (fitsInMemory && !m_ptrStoredFile)) return;

  // Only what survives is copied: 3 MiB cut to 1 MiB keeps 1 MiB, which still fits in memory.
  const uint64_t keptSize = std::min(m_size, size);
  std::vector<uint8_t> memory;
  if (fitsInMemory) {
    memory.resize(keptSize);
    Read(0, memory);
  } else {
    // Filled as a local, because Read would prefer m_scratch to m_memory, the source that may
    // still be needed. If copying throws, the old content is still in place.
    File scratch = File::CreateScratch(scratchFolder);
    uint64_t offset = 0;
    ForEachChunk(keptSize, [&](ByteSpan chunk) {
      scratch.WriteAt(offset, chunk);
      offset += chunk.size();
    });
    m_scratch = std::move(scratch);
  }
  m_size = keptSize;
  m_memory = std::move(memory);
  m_ptrStoredFile.reset();
  m_storedExtents = {};
}

}  // namespace ZERN
