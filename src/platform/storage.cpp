#include "platform/storage.h"

#include <algorithm>
#include <vector>

HRESULT IStream::CopyTo(IStream* pTarget, uint64_t size, uint64_t* pRead, uint64_t* pWritten) {
  constexpr uint64_t kChunkBytes = 256 << 10;
  if (!pTarget) return E_INVALIDARG;

  std::vector<uint8_t> chunk(std::min(size, kChunkBytes));
  uint64_t totalRead = 0;
  uint64_t totalWritten = 0;
  HRESULT hr = S_OK;
  while (SUCCEEDED(hr) && totalRead < size) {
    uint32_t read = 0;
    hr = Read(chunk.data(), static_cast<uint32_t>(std::min(size - totalRead, kChunkBytes)), &read);
    if (FAILED(hr) || read == 0) break;

    uint32_t written = 0;
    hr = pTarget->Write(chunk.data(), read, &written);
    if (SUCCEEDED(hr) && written < read) hr = STG_E_MEDIUMFULL;
    totalRead += read;
    totalWritten += written;
  }
  if (pRead) *pRead = totalRead;
  if (pWritten) *pWritten = totalWritten;
  return hr;
}

HRESULT MoveStreamPosition(uint64_t& position, uint64_t size, int64_t move, STREAM_SEEK origin) {
  const uint64_t start = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? position : size;
  int64_t target = 0;
  if (__builtin_add_overflow(start, move, &target) || target < 0) return STG_E_INVALIDFUNCTION;
  position = target;
  return S_OK;
}
