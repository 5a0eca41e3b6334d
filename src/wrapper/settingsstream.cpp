/*
 * Reads a settings stream from its storage into a byte vector in one piece. Both public functions
 * open the stream, ask for its size and read from the start; they differ in how much they take and
 * in which error a failed read gives.
 */
#include "wrapper/settingsstream.h"

#include <algorithm>
#include <utility>

#include "platform/check.h"

namespace IOModuleZERN {
namespace {

HRESULT Open(CComPtr<IStream>& ptrStream, uint64_t& size, IStorage* pStorage, std::u16string_view name,
             const char* operation) {
  ZERN_CHECK_INVARIANT_FOR(operation, "pStorage != 0", pStorage != nullptr);
  ZERN_RETURN_IF_FAILED(pStorage->OpenStream(name, ptrStream));
  STATSTG stat;
  ZERN_RETURN_IF_FAILED(ptrStream->Stat(&stat, STATFLAG_NONAME));
  size = stat.cbSize;
  return S_OK;
}

HRESULT ReadFromStart(std::vector<uint8_t>& content, IStream& stream, uint64_t size) {
  // Stands before the resize, so a size of 2^31 bytes or more is refused without an allocation.
  if (!std::in_range<int32_t>(size)) return E_FAIL;
  ZERN_RETURN_IF_FAILED(stream.Seek(0, STREAM_SEEK_SET, nullptr));
  content.resize(size);
  if (size == 0) return S_OK;

  uint32_t sizeRead = 0;
  ZERN_RETURN_IF_FAILED(stream.Read(content.data(), static_cast<uint32_t>(size), &sizeRead));
  return sizeRead == size ? S_OK : E_FAIL;
}

}  // namespace

HRESULT ReadSettingsStream(std::vector<uint8_t>& content, IStorage* pStorage, std::u16string_view name,
                           const char* operation) {
  CComPtr<IStream> ptrStream;
  uint64_t size = 0;
  ZERN_RETURN_IF_FAILED(Open(ptrStream, size, pStorage, name, operation));
  return FAILED(ReadFromStart(content, *ptrStream, size)) ? E_FAIL : S_OK;
}

HRESULT ReadSettingsRecords(std::vector<uint8_t>& content, IStorage* pStorage, std::u16string_view name,
                            uint32_t maxSize, const char* operation) {
  CComPtr<IStream> ptrStream;
  uint64_t size = 0;
  ZERN_RETURN_IF_FAILED(Open(ptrStream, size, pStorage, name, operation));
  // The cut comes before the size check in ReadFromStart, so a stream longer than maxSize is not
  // an error here.
  return ReadFromStart(content, *ptrStream, std::min<uint64_t>(size, maxSize));
}

}  // namespace IOModuleZERN
