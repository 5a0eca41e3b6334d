/*
 * Lays out a tree of elements as a compound file. The tree is first flattened into directory
 * entries and its streams are divided by size: large ones get sectors of their own, small ones are
 * packed into the mini stream. Each step stores the sector numbers it was given in the entries or
 * the header, so the directory follows the streams, the FAT follows the other chains, and the
 * header goes out at the end. The growing FAT ties the steps together: its length is the number of
 * the next sector.
 */
#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "platform/compoundfileformat.h"
#include "platform/hresult.h"

namespace ZERN::CompoundFile {
namespace {

constexpr uint64_t kSectorBytes = 1 << kLargeSectorShift;
constexpr uint64_t kMiniSectorBytes = 1 << kMiniSectorShift;
constexpr size_t kFatEntriesPerSector = kSectorBytes / sizeof(uint32_t);
constexpr size_t kDifatEntriesPerSector = kFatEntriesPerSector - 1;  // the last entry links the next sector

/// Other programs lock the bytes just below 2 GiB to share a file, so the sector that holds them carries no data.
constexpr uint32_t kRangeLockSector = 0x7FFFFF00 / kSectorBytes - 1;

constexpr uint64_t DivideUp(uint64_t value, uint64_t divisor) { return (value + divisor - 1) / divisor; }

// Three FAT entries, 12 bytes, become 1024; an empty table stays empty and takes no sector.
template <class Record>
void PadToWholeSectors(std::vector<Record>& records, const Record& filler) {
  records.resize(DivideUp(records.size() * sizeof(Record), kSectorBytes) * kSectorBytes / sizeof(Record), filler);
}

/// A chain of sectors that is written from its start to its end.
struct Chain {
  uint32_t first_sector = kEndOfChain;
  uint32_t sector_count = 0;
  ExtentList extents;
  uint64_t written = 0;
};

// Good for one Write, since the tables are never reset.
class TreeWriter {
 public:
  explicit TreeWriter(File& file) : m_file(file) {}

  void Write(const Element& root) {
    AddEntry(u"Root Entry", root);
    m_directory.front().colour = Colour::Black;
    WriteStreams();
    WriteMiniStream();
    WriteDirectory();
    WriteFat();  // last, so that the file ends with a whole sector
    // A write that throws earlier leaves the file without a signature, and ReadHeader rejects it.
    m_file.WriteAt(0, RecordBytes(m_header));
  }

 private:
  struct Stream {
    uint32_t id;
    const StreamContent* content;
  };

  // The header takes up the space of a whole sector, so sector 0 starts at 4096.
  static uint64_t OffsetOf(uint64_t sector) { return (sector + 1) * kSectorBytes; }

  uint32_t AddEntry(std::u16string_view name, const Element& element) {
    const auto id = static_cast<uint32_t>(m_directory.size());
    DirectoryEntry& entry = m_directory.emplace_back();
    std::ranges::copy(name, entry.name.begin());
    entry.name_bytes = static_cast<uint16_t>((name.size() + 1) * sizeof(char16_t));
    entry.type = element.type;
    entry.attributes = element.attributes;
    entry.size = element.content.GetSize();
    if (element.type == EntryType::Stream) {
      (entry.size < kMiniStreamCutoff ? m_miniStreams : m_streams).push_back({id, &element.content});
    }

    std::vector<uint32_t> childIds;
    for (const auto& [childName, ptrChild] : element.children) childIds.push_back(AddEntry(childName, *ptrChild));
    // The recursion may have moved the vector's entries, so `entry` is no longer usable and the id
    // is looked up again.
    m_directory[id].child = LinkSiblings(childIds, std::bit_width(childIds.size() + 1) - 1);
    return id;
  }

  /// Makes a balanced tree of sorted entries and returns its top. It is red-black with only its incomplete level red.
  uint32_t LinkSiblings(std::span<const uint32_t> ids, size_t completeLevels) {
    if (ids.empty()) return kNoEntry;
    const size_t middle = ids.size() / 2;
    DirectoryEntry& entry = m_directory[ids[middle]];
    // Four ids have two complete levels: ids[2] on top, ids[1] and ids[3] below, all black, then
    // ids[0] in red. At level zero at most one id is left, so the subtraction wraps around only
    // for empty spans, which return first.
    entry.colour = completeLevels > 0 ? Colour::Black : Colour::Red;
    entry.left_sibling = LinkSiblings(ids.first(middle), completeLevels - 1);
    entry.right_sibling = LinkSiblings(ids.subspan(middle + 1), completeLevels - 1);
    return ids[middle];
  }

  uint32_t AllocateSector(uint32_t fatValue) {
    // The skipped sector gets an entry all the same, or later entries would stand for the wrong
    // sectors.
    if (m_fat.size() == kRangeLockSector) m_fat.push_back(kEndOfChain);
    if (m_fat.size() > kMaxSector) ThrowHResult(STG_E_MEDIUMFULL);
    m_fat.push_back(fatValue);
    return static_cast<uint32_t>(m_fat.size() - 1);
  }

  Chain AllocateChain(uint64_t size) {
    Chain chain;
    for (uint32_t previous = kEndOfChain; chain.extents.GetSize() < size; ++chain.sector_count) {
      // A new sector ends the chain until the next one is linked to it. A size of 5000 gives two
      // sectors; zero gives none and leaves first_sector at kEndOfChain.
      const uint32_t sector = AllocateSector(kEndOfChain);
      (previous == kEndOfChain ? chain.first_sector : m_fat[previous]) = sector;
      chain.extents.Append(OffsetOf(sector), kSectorBytes);
      previous = sector;
    }
    return chain;
  }

  void Append(Chain& chain, ByteSpan data) {
    // The chain must have room already. Its sectors may lie apart, around the range lock sector,
    // so each run takes its share from the front of `data`.
    chain.extents.ForEachRun(chain.written, data.size(), [&](uint64_t fileOffset, uint64_t size) {
      m_file.WriteAt(fileOffset, data.first(size));
      data = data.subspan(size);
      chain.written += size;
    });
  }

  void Append(Chain& chain, const StreamContent& content) {
    content.ForEachChunk(content.GetSize(), [&](ByteSpan chunk) { Append(chain, chunk); });
  }

  template <class Record>
  Chain WriteTable(std::vector<Record>& records, const Record& filler) {
    PadToWholeSectors(records, filler);
    Chain chain = AllocateChain(ArrayBytes(records).size());
    Append(chain, ArrayBytes(records));
    return chain;
  }

  void WriteStreams() {
    for (const auto& [id, pContent] : m_streams) {
      Chain chain = AllocateChain(pContent->GetSize());
      Append(chain, *pContent);
      m_directory[id].first_sector = chain.first_sector;
    }
  }

  void WriteMiniStream() {
    std::vector<uint32_t> miniFat;
    // Mini sectors are handed out in sequence, so each entry but a stream's last names the one
    // right after it. Streams of 100 and 64 bytes give 1, kEndOfChain, kEndOfChain: they start at
    // mini sectors 0 and 2, and the root's size becomes 192.
    for (const auto& [id, pContent] : m_miniStreams) {
      m_directory[id].first_sector = pContent->GetSize() == 0 ? kEndOfChain : static_cast<uint32_t>(miniFat.size());
      for (uint64_t left = DivideUp(pContent->GetSize(), kMiniSectorBytes); left > 0; --left) {
        miniFat.push_back(left == 1 ? kEndOfChain : static_cast<uint32_t>(miniFat.size() + 1));
      }
    }

    DirectoryEntry& root = m_directory.front();
    root.size = miniFat.size() * kMiniSectorBytes;
    Chain miniStream = AllocateChain(root.size);
    root.first_sector = miniStream.first_sector;
    for (const auto& [id, pContent] : m_miniStreams) {
      // Starts on a mini sector boundary, past the unused tail of the stream before: at 128, not
      // 100, in that example.
      miniStream.written = m_directory[id].first_sector * kMiniSectorBytes;
      Append(miniStream, *pContent);
    }

    const Chain miniFatChain = WriteTable(miniFat, kFreeSector);
    m_header.first_mini_fat_sector = miniFatChain.first_sector;
    m_header.mini_fat_sector_count = miniFatChain.sector_count;
  }

  void WriteDirectory() {
    // The entries are written as they stand, so first_sector and size must be final by now.
    const Chain chain = WriteTable(m_directory, DirectoryEntry{});
    m_header.first_directory_sector = chain.first_sector;
    m_header.directory_sector_count = chain.sector_count;
  }

  void WriteFat() {
    // The FAT describes its own sectors and those of the DIFAT too, so both grow until they cover everything.
    std::vector<uint32_t> fatSectors;
    std::vector<uint32_t> difatSectors;
    // With 1024 entries in use one FAT sector would do, but its own entry makes 1025, so a second
    // is added and the loop ends at 1026.
    while (fatSectors.size() * kFatEntriesPerSector < m_fat.size()) {
      if (fatSectors.size() == kHeaderDifatCount + difatSectors.size() * kDifatEntriesPerSector) {
        difatSectors.push_back(AllocateSector(kDifatSector));
      }
      fatSectors.push_back(AllocateSector(kFatSector));
    }
    m_header.fat_sector_count = static_cast<uint32_t>(fatSectors.size());

    // No sector may be allocated after this, as the filler lengthens m_fat.
    PadToWholeSectors(m_fat, kFreeSector);
    for (size_t i = 0; i < fatSectors.size(); ++i) {
      m_file.WriteAt(OffsetOf(fatSectors[i]), ArrayBytes(m_fat).subspan(i * kSectorBytes, kSectorBytes));
    }
    WriteDifat(std::move(fatSectors), difatSectors);
  }

  void WriteDifat(std::vector<uint32_t> difat, const std::vector<uint32_t>& sectors) {
    // With 110 FAT sectors the header lists 109, and the first slot of a single DIFAT sector holds
    // the last.
    difat.resize(kHeaderDifatCount + sectors.size() * kDifatEntriesPerSector, kFreeSector);
    std::copy_n(difat.begin(), kHeaderDifatCount, m_header.difat.begin());
    m_header.first_difat_sector = sectors.empty() ? kEndOfChain : sectors.front();
    m_header.difat_sector_count = static_cast<uint32_t>(sectors.size());

    for (size_t i = 0; i < sectors.size(); ++i) {
      std::array<uint32_t, kFatEntriesPerSector> sector{};
      std::copy_n(&difat[kHeaderDifatCount + i * kDifatEntriesPerSector], kDifatEntriesPerSector, sector.begin());
      sector.back() = i + 1 < sectors.size() ? sectors[i + 1] : kEndOfChain;
      m_file.WriteAt(OffsetOf(sectors[i]), ArrayBytes(sector));
    }
  }

  File& m_file;
  Header m_header;
  std::vector<DirectoryEntry> m_directory;
  std::vector<Stream> m_streams;
  std::vector<Stream> m_miniStreams;
  std::vector<uint32_t> m_fat;
};

}  // namespace

void WriteTree(const Element& root, File& file) { TreeWriter(file).Write(root); }

}  // namespace ZERN::CompoundFile
