// Records as the bytes that are stored for them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "Stored records are little-endian and are copied as they are");

namespace ZERN {

using ByteSpan = std::span<const uint8_t>;

/// Copies a record out of bytes of any alignment. The caller has checked that they are all there.
template <class T>
T LoadRecord(const uint8_t* pBytes) {
  static_assert(std::is_trivially_copyable_v<T>);
  T record;
  std::memcpy(&record, pBytes, sizeof(T));
  return record;
}

/// The bytes of one record.
template <class T>
ByteSpan RecordBytes(const T& record) {
  static_assert(std::is_trivially_copyable_v<T>);
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(T)};
}

/// The bytes of an array of records, or of a string.
template <std::ranges::contiguous_range Records>
ByteSpan ArrayBytes(const Records& records) {
  static_assert(std::is_trivially_copyable_v<std::ranges::range_value_t<Records>>);
  return {reinterpret_cast<const uint8_t*>(std::data(records)), std::size(records) * sizeof(*std::data(records))};
}

/// The bytes of one record, or of an array of records, to read into.
template <class T>
std::span<uint8_t> WritableRecordBytes(T& record) {
  return {reinterpret_cast<uint8_t*>(&record), RecordBytes(record).size()};
}

template <std::ranges::contiguous_range Records>
std::span<uint8_t> WritableArrayBytes(Records& records) {
  return {reinterpret_cast<uint8_t*>(std::data(records)), ArrayBytes(records).size()};
}

/// The bytes of `first`, directly followed by those of `second`.
inline std::vector<uint8_t> JoinBytes(ByteSpan first, ByteSpan second) {
  std::vector<uint8_t> bytes;
  bytes.reserve(first.size() + second.size());
  bytes.insert(bytes.end(), first.begin(), first.end());
  bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

}  // namespace ZERN
