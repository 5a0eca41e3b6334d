/*
 * Makes byte vectors for tests out of hex text and spans, and copies whole streams into and out of
 * a storage. A failed storage call throws, so a fixture that cannot be built stops its test at
 * once.
 */
#include "support/testbytes.h"

#include <string>

namespace ZERN::Test {

Bytes Hex(std::string_view digits) {
  std::string compact(digits);
  std::erase(compact, ' ');
  Bytes bytes;
  // Digits are taken in pairs once the blanks are gone, so "123" gives 0x12 and 0x03, the last
  // digit being a byte of its own.
  for (size_t i = 0; i < compact.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(compact.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

void Append(Bytes& bytes, const Bytes& more) { Append(bytes, ByteSpan(more)); }

void Append(Bytes& bytes, ByteSpan more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

Bytes ContentOf(IStream& stream) {
  STATSTG stat;
  ThrowIfFailed(stream.Stat(&stat, STATFLAG_NONAME));
  Bytes content(stat.cbSize);
  // Read starts at the current position, which the caller may have left anywhere.
  ThrowIfFailed(stream.Seek(0, STREAM_SEEK_SET, nullptr));
  ThrowIfFailed(stream.Read(content.data(), static_cast<uint32_t>(content.size()), nullptr));
  return content;
}

Bytes ContentOf(IStorage& storage, std::u16string_view streamName) {
  CComPtr<IStream> ptrStream;
  ThrowIfFailed(storage.OpenStream(streamName, ptrStream));
  return ContentOf(*ptrStream);
}

void PutStream(IStorage& storage, std::u16string_view streamName, const Bytes& content) {
  CComPtr<IStream> ptrStream;
  ThrowIfFailed(storage.CreateStream(streamName, ptrStream));
  ThrowIfFailed(ptrStream->Write(content.data(), static_cast<uint32_t>(content.size()), nullptr));
}

}  // namespace ZERN::Test
