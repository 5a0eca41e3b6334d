/*
 * Builds whole-buffer stream operations out of single IStream calls. Reads and writes both run
 * through TransferAll, which splits a buffer into chunks and decides what a short transfer means.
 * Traced wraps the calls and passes their HRESULT on unchanged, so one failure can be logged by
 * several nested functions. Apart from the operations that seek for themselves, reading and
 * writing start at the stream's current position, which the stream itself keeps.
 */
#include "streams/istreamhelper.h"

#include <algorithm>

namespace COMHelper::IStreamHelper {
namespace {

/// An IStream call moves a 32-bit number of bytes.
constexpr size_t kMaxTransferBytes = size_t{1} << 30;
constexpr const char* kFile = "istreamhelper";

// The default arguments are evaluated where Traced is called, so the log names the calling
// function and its line. A helper that works for another function passes that name itself, as
// ReadOr does with "Read".
HRESULT Traced(HRESULT hr, const char* call, const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
  if (FAILED(hr) && ZERN::DebugLog::IsEnabled()) {
    ZERN::DebugLog::DebugTrace("%s(%d) : COMHelper::IStreamHelper::%s : [%s] = [0x%08X], %s\n", kFile, line, function,
                               call, static_cast<uint32_t>(hr), GetErrorMessage(hr).c_str());
  }
  return hr;
}

/// Calls transfer(pBytes, size, pMoved) until all bytes have moved. A call that moves fewer ends it with `ifShort`.
template <class Byte, class Transfer>
HRESULT TransferAll(std::span<Byte> bytes, HRESULT ifShort, Transfer transfer) {
  // A buffer of 2.5 GiB moves as 1 GiB, 1 GiB and 0.5 GiB. An empty buffer makes no call and gives
  // S_OK.
  while (!bytes.empty()) {
    const auto size = static_cast<uint32_t>(std::min(bytes.size(), kMaxTransferBytes));
    uint32_t moved = 0;
    ZERN_RETURN_IF_FAILED(transfer(bytes.data(), size, &moved));
    if (moved < size) return ifShort;
    bytes = bytes.subspan(size);
  }
  return S_OK;
}

// The number of bytes read goes no further than TransferAll. With S_OK as `ifShort`, a caller
// therefore can't tell a short read from a full one.
HRESULT ReadOr(HRESULT ifShort, IStream& stream, std::span<uint8_t> buffer) {
  const auto read = [&](uint8_t* pBytes, uint32_t size, uint32_t* pRead) { return stream.Read(pBytes, size, pRead); };
  return Traced(TransferAll(buffer, ifShort, read), "stream.Read(pValueArray, readSize, &cbRead)", "Read");
}

}  // namespace

HRESULT GetSize(IStream& stream, uint64_t& size) {
  STATSTG stat;
  // STATFLAG_NONAME leaves the name out of `stat`, so there is no string to free afterwards.
  const HRESULT hr = Traced(stream.Stat(&stat, STATFLAG_NONAME), "hr = stream.Stat(&stat, STATFLAG_NONAME)");
  size = SUCCEEDED(hr) ? stat.cbSize : 0;
  return hr;
}

HRESULT Resize(IStream& stream, uint64_t newSize) { return Traced(stream.SetSize(newSize), "stream.SetSize(newSize)"); }

HRESULT SeekToHead(IStream& stream) {
  return Traced(stream.Seek(0, STREAM_SEEK_SET, nullptr), "stream.Seek(LARGE_INTEGER(), STREAM_SEEK_SET, 0)");
}

HRESULT SeekToEnd(IStream& stream) {
  return Traced(stream.Seek(0, STREAM_SEEK_END, nullptr), "stream.Seek(LARGE_INTEGER(), STREAM_SEEK_END, 0)");
}

HRESULT SeekTo(IStream& stream, uint64_t pos) {
  return Traced(stream.Seek(static_cast<int64_t>(pos), STREAM_SEEK_SET, nullptr),
                "stream.Seek(pos, STREAM_SEEK_SET, 0)");
}

HRESULT Read(IStream& stream, std::span<uint8_t> buffer) { return ReadOr(S_OK, stream, buffer); }

HRESULT ReadExactly(IStream& stream, std::span<uint8_t> buffer) { return ReadOr(E_FAIL, stream, buffer); }

// A buffer longer than the stream ends in E_FAIL, so callers limit it to the stream size first.
HRESULT ReadFromHead(IStream& stream, std::span<uint8_t> buffer) {
  ZERN_RETURN_IF_FAILED(Traced(SeekToHead(stream), "SeekToHead(stream)"));
  return Traced(ReadExactly(stream, buffer), "Read(stream, numOfValue, pValueArray)");
}

HRESULT Write(IStream& stream, ZERN::ByteSpan bytes) {
  const auto write = [&](const uint8_t* pBytes, uint32_t size, uint32_t* pWritten) {
    return stream.Write(pBytes, size, pWritten);
  };
  return Traced(TransferAll(bytes, STG_E_MEDIUMFULL, write), "stream.Write(pValueArray, writeSize, &cbWritten)");
}

HRESULT Append(IStream& stream, std::initializer_list<ZERN::ByteSpan> pieces) {
  uint64_t oldSize = 0;
  // The size must be taken before the first write, because it is the point to which a failure cuts
  // the stream back.
  ZERN_RETURN_IF_FAILED(GetSize(stream, oldSize));
  ZERN_RETURN_IF_FAILED(SeekToEnd(stream));
  for (const ZERN::ByteSpan piece : pieces) {
    if (const HRESULT hr = Write(stream, piece); FAILED(hr)) {
      // The result of the cut is dropped, so that the caller gets the error of the write that
      // failed.
      Resize(stream, oldSize);
      return hr;
    }
  }
  return S_OK;
}

HRESULT Assign(IStream& stream, ZERN::ByteSpan bytes) {
  ZERN_RETURN_IF_FAILED(Traced(SeekToHead(stream), "SeekToHead(stream)"));
  ZERN_RETURN_IF_FAILED(Traced(Write(stream, bytes), "Write(stream, pValueArray, numOfValue)"));
  // Cutting comes last: 10 bytes written over a stream of 25 replace the first 10, and this call
  // removes the other 15.
  return Traced(Resize(stream, bytes.size()), "Resize(stream, newSize)");
}

HRESULT detail::CountRecords(IStream& stream, size_t recordSize, uint64_t& count) {
  uint64_t streamSize = 0;
  ZERN_RETURN_IF_FAILED(GetSize(stream, streamSize));
  // For 320 bytes and records of 156, `count` becomes 2 with 8 bytes left over, which gives
  // E_UNEXPECTED. ReadAll then returns before it resizes its vector.
  count = streamSize / recordSize;
  if (streamSize % recordSize == 0) return S_OK;
  ZERN::DebugLog::DebugTrace("%s(%d) : COMHelper::IStreamHelper::ReadAll : [%s] is false.", kFile, __LINE__,
                             "streamSize % sizeof(value_type) == 0");
  return E_UNEXPECTED;
}

HRESULT detail::ReadAllBytes(IStream& stream, std::span<uint8_t> buffer) {
  // With no records to read, the stream isn't touched and its position stays where it was.
  if (buffer.empty()) return S_OK;
  return Traced(ReadFromHead(stream, buffer), "ReadFromHead(stream, numOfValues, &values[0])", "ReadAll");
}

}  // namespace COMHelper::IStreamHelper
