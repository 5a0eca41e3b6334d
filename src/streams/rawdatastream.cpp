/*
 * Holds the parts that the stream classes share: emptying an object, checksums, choosing a record
 * layout and writing a whole stream. The virtual functions here are defaults, and a derived class
 * supplies the allocation and release of its own records. Public operations may call each other
 * under the lock because the mutex is recursive.
 */
#include "streams/rawdatastream.h"

#include <array>

namespace helper = COMHelper::IStreamHelper;

HRESULT CRawDataStream::Initialize() {
  const auto lock = LockStream();
  ReleaseData();
  ResetHeader();
  m_holdsData = false;
  m_dirty = false;
  return S_OK;
}

HRESULT CRawDataStream::InitialAllocate(uint32_t) { return E_NOTIMPL; }

HRESULT CRawDataStream::Allocate(uint32_t) { return E_NOTIMPL; }

HRESULT CRawDataStream::InitializeAndAllocate(uint32_t count) {
  const auto lock = LockStream();
  ZERN_RETURN_IF_FAILED(Initialize());
  const HRESULT hr = Allocate(count);
  // S_FALSE also counts as success, so an acquisition prepared for 0 records holds data too, and a
  // later Load won't read the stream.
  if (SUCCEEDED(hr)) MarkAsHoldingData();
  return hr;
}

HRESULT CRawDataStream::Tidy(IStream*) { return S_OK; }

HRESULT CRawDataStream::GetCheckSumInStream(uint16_t& checkSum, IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  checkSum = 0;
  uint64_t remainSize = 0;
  ZERN_TRY(GetStreamSizeInStream(remainSize, ptrIStream));
  ZERN_TRY_AS("Seek(ptrIStream, 0, STREAM_SEEK_SET)", helper::SeekToHead(*ptrIStream));
  return AddToCheckSum(checkSum, *ptrIStream, remainSize);
}

HRESULT CRawDataStream::GetStreamSizeInStream(uint64_t& size, IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  return ZERN_LOGGED_AS("ptrIStream->Stat(&statStg, STATFLAG_NONAME)", helper::GetSize(*ptrIStream, size));
}

// The sum wraps at 16 bits: the words 0xFFFF and 0x0002 give 0x0001.
uint16_t CRawDataStream::CalculateCheckSum(ZERN::ByteSpan bytes) {
  uint16_t checkSum = 0;
  for (size_t word = 0; word < bytes.size() / sizeof(uint16_t); ++word)
    checkSum += ZERN::LoadRecord<uint16_t>(bytes.data() + word * sizeof(uint16_t));
  return checkSum;
}

uint16_t CRawDataStream::GetStructVersion(std::span<const uint16_t> thresholds, uint16_t formatVersion) {
  // Counts the thresholds that aren't above the version, so they must ascend. With {0, 64},
  // version 63 gives 1 and version 64 gives 2.
  return static_cast<uint16_t>(std::ranges::upper_bound(thresholds, formatVersion) - thresholds.begin());
}

HRESULT CRawDataStream::SaveBytes(IStream* ptrIStream, const char* operation,
                                  std::initializer_list<ZERN::ByteSpan> pieces) {
  return SaveWith(ptrIStream, operation, [pieces](IStream& stream) {
    ZERN_RETURN_IF_FAILED(helper::SeekToHead(stream));
    uint64_t size = 0;
    for (const ZERN::ByteSpan piece : pieces) {
      ZERN_RETURN_IF_FAILED(helper::Write(stream, piece));
      size += piece.size();
    }
    // Cuts off what a longer earlier content has left behind the new pieces.
    return helper::Resize(stream, size);
  });
}

HRESULT CRawDataStream::AddToCheckSum(uint16_t& checkSum, IStream& stream, uint64_t size) {
  // The size must be even. Otherwise a 16-bit word could be split between two chunks, and the sum
  // would differ from that of one block.
  std::array<uint8_t, 32 << 10> buffer;
  while (size > 0) {
    const auto chunk = std::span(buffer).first(std::min<uint64_t>(size, buffer.size()));
    ZERN_RETURN_IF_FAILED(helper::ReadExactly(stream, chunk));
    checkSum += CalculateCheckSum(chunk);
    size -= chunk.size();
  }
  return S_OK;
}
