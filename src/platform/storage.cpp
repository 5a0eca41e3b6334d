/*
 * Copies from one stream to another through a single buffer of at most 256 KiB, until the size is
 * reached, the source ends or a call fails.
 */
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
    // The end of the source is no failure: the result stays S_OK and the totals show the shorter
    // length.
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
