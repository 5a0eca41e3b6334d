// Stored bytes, spelt out independently of the code that reads and writes them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/storage.h"

namespace ZERN::Test {

using Bytes = std::vector<uint8_t>;

/// Hex("01 ff00") is {0x01, 0xFF, 0x00}.
Bytes Hex(std::string_view digits);

void Append(Bytes& bytes, const Bytes& more);
void Append(Bytes& bytes, ByteSpan more);

template <class Number>
requires std::is_arithmetic_v<Number>
void Append(Bytes& bytes, Number number) { Append(bytes, RecordBytes(number)); }

/// Numbers and byte strings one after another, each number in the width of its type: Pack(uint16_t{65}, Bytes(6)).
template <class... Fields>
Bytes Pack(const Fields&... fields) {
  Bytes bytes;
  (Append(bytes, fields), ...);
  return bytes;
}

/// Overwrites the bytes at `offset` with the packed fields, and extends them where they are too short.
template <class... Fields>
void Patch(Bytes& bytes, size_t offset, const Fields&... fields) {
  const Bytes patch = Pack(fields...);
  if (bytes.size() < offset + patch.size()) bytes.resize(offset + patch.size());
  std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<ptrdiff_t>(offset));
}

// These three throw when a call fails.
Bytes ContentOf(IStream& stream);
Bytes ContentOf(IStorage& storage, std::u16string_view streamName);
void PutStream(IStorage& storage, std::u16string_view streamName, const Bytes& content);

}  // namespace ZERN::Test
