// Moves arrays of fixed-size records between memory and an IStream. A failed call is traced for the debugger, once at
// each level, and its HRESULT returned. Nothing here locks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/bytes.h"
#include "platform/check.h"
#include "platform/storage.h"

namespace COMHelper::IStreamHelper {

HRESULT GetSize(IStream& stream, uint64_t& size);
HRESULT Resize(IStream& stream, uint64_t newSize);
HRESULT SeekToHead(IStream& stream);
HRESULT SeekToEnd(IStream& stream);
HRESULT SeekTo(IStream& stream, uint64_t pos);

/// What lies beyond the end of the stream keeps its previous content.
HRESULT Read(IStream& stream, std::span<uint8_t> buffer);

/// For bytes that are known to be there: fewer are E_FAIL.
HRESULT ReadExactly(IStream& stream, std::span<uint8_t> buffer);
HRESULT ReadFromHead(IStream& stream, std::span<uint8_t> buffer);

/// A short write is STG_E_MEDIUMFULL.
HRESULT Write(IStream& stream, ZERN::ByteSpan bytes);

/// Writes the pieces at the end. When that fails, it cuts off what it has written of them.
HRESULT Append(IStream& stream, std::initializer_list<ZERN::ByteSpan> pieces);

/// Makes the stream hold exactly these bytes.
HRESULT Assign(IStream& stream, ZERN::ByteSpan bytes);

namespace detail {
HRESULT CountRecords(IStream& stream, size_t recordSize, uint64_t& count);
HRESULT ReadAllBytes(IStream& stream, std::span<uint8_t> buffer);
}  // namespace detail

/// E_UNEXPECTED, with `values` unchanged, when the stream is not a whole number of records.
template <class T>
HRESULT ReadAll(IStream& stream, std::vector<T>& values) {
  uint64_t count = 0;
  ZERN_RETURN_IF_FAILED(detail::CountRecords(stream, sizeof(T), count));
  values.resize(count);
  return detail::ReadAllBytes(stream, ZERN::WritableArrayBytes(values));
}

}  // namespace COMHelper::IStreamHelper
