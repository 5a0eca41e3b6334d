// The stored layout of a compound file, and the tree of elements that it is read into and written from.
//
// After the header the file is an array of sectors. The FAT gives, for each sector, the next one of its chain; the
// DIFAT lists the sectors of the FAT. The directory is a chain of entries in which the children of each storage form a
// red-black tree. Streams below kMiniStreamCutoff share one chain, the mini stream, which has a FAT of its own.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/streamcontent.h"

namespace ZERN::CompoundFile {

constexpr uint64_t kSignature = 0xE11AB1A1E011CFD0;
constexpr uint16_t kByteOrderMark = 0xFFFE;
constexpr uint16_t kSmallSectorShift = 9;   // major version 3
constexpr uint16_t kLargeSectorShift = 12;  // major version 4
constexpr uint16_t kMiniSectorShift = 6;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr size_t kHeaderDifatCount = 109;
constexpr size_t kMaxNameLength = 31;

// The values of a FAT entry that are not sector numbers.
constexpr uint32_t kMaxSector = 0xFFFFFFFA;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;

constexpr uint32_t kNoEntry = 0xFFFFFFFF;

struct Header {
  uint64_t signature = kSignature;
  std::array<uint8_t, 16> class_id{};
  uint16_t minor_version = 0x3E;
  uint16_t major_version = 4;
  uint16_t byte_order = kByteOrderMark;
  uint16_t sector_shift = kLargeSectorShift;
  uint16_t mini_sector_shift = kMiniSectorShift;
  std::array<uint8_t, 6> reserved{};
  uint32_t directory_sector_count = 0;
  uint32_t fat_sector_count = 0;
  uint32_t first_directory_sector = kEndOfChain;
  uint32_t transaction_signature = 0;
  uint32_t mini_stream_cutoff = kMiniStreamCutoff;
  uint32_t first_mini_fat_sector = kEndOfChain;
  uint32_t mini_fat_sector_count = 0;
  uint32_t first_difat_sector = kEndOfChain;
  uint32_t difat_sector_count = 0;
  std::array<uint32_t, kHeaderDifatCount> difat{};
};
static_assert(sizeof(Header) == 512);

enum class EntryType : uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };
enum class Colour : uint8_t { Red = 0, Black = 1 };

/// What other programs have noted about an element. It is kept, and never looked at.
struct Attributes {
  std::array<uint8_t, 16> class_id{};
  uint32_t state_bits = 0;
  std::array<uint32_t, 2> creation_time{};
  std::array<uint32_t, 2> modification_time{};
};

struct DirectoryEntry {
  std::array<char16_t, kMaxNameLength + 1> name{};
  uint16_t name_bytes = 0;  // with the terminator
  EntryType type = EntryType::Unused;
  Colour colour = Colour::Red;
  uint32_t left_sibling = kNoEntry;
  uint32_t right_sibling = kNoEntry;
  uint32_t child = kNoEntry;
  Attributes attributes;
  uint32_t first_sector = 0;
  uint64_t size = 0;
};
static_assert(sizeof(DirectoryEntry) == 128);

/// The order of siblings: shorter names first, then by their upper-case code units.
struct NameOrder {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const;
};

/// A storage with its children, or a stream with its content.
struct Element {
  EntryType type = EntryType::Root;
  Attributes attributes;
  std::map<std::u16string, std::shared_ptr<Element>, NameOrder> children;
  StreamContent content;
};

/// Reads the directory and checks every chain; the streams' bytes stay in the file. Damage is thrown as an STG_E_ code.
std::shared_ptr<Element> ReadTree(File file);

/// Writes the tree into an empty file, with 4096-byte sectors and each stream in one piece.
void WriteTree(const Element& root, File& file);

}  // namespace ZERN::CompoundFile
