#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/compoundfileformat.h"
#include "platform/hresult.h"

namespace ZERN::CompoundFile {
namespace {

/// Far beyond any real file, and little enough for the recursion over the tree.
constexpr int kMaxStorageDepth = 256;

void Require(bool isSound) {
  if (!isSound) ThrowHResult(STG_E_DOCFILECORRUPT);
}

/// The sectors of the file or of the mini stream. Each can be taken only once, which ends every cyclic chain and keeps
/// all streams together no larger than the file.
class SectorSpace {
 public:
  SectorSpace(ExtentList bytes, uint16_t sectorShift)
      : m_bytes(std::move(bytes)),
        m_sectorBytes(uint64_t{1} << sectorShift),
        m_taken((m_bytes.GetSize() + m_sectorBytes - 1) / m_sectorBytes) {}

  void SetFat(std::vector<uint32_t> fat) { m_fat = std::move(fat); }

  /// Appends the first `size` bytes of a sector to `extents`.
  void TakeSector(ExtentList& extents, uint32_t sector, uint64_t size) {
    const uint64_t offset = sector * m_sectorBytes;
    Require(sector < m_taken.size() && !m_taken[sector] && offset + size <= m_bytes.GetSize());
    m_taken[sector] = true;
    m_bytes.ForEachRun(offset, size,
                       [&](uint64_t fileOffset, uint64_t runSize) { extents.Append(fileOffset, runSize); });
  }

  /// The first `size` bytes of a chain or, without a size, all of its sectors.
  ExtentList TakeChain(uint32_t firstSector, std::optional<uint64_t> size = std::nullopt) {
    ExtentList extents;
    if (size == 0) return extents;
    for (uint32_t sector = firstSector; sector != kEndOfChain; sector = m_fat[sector]) {
      Require(sector < m_fat.size());
      TakeSector(extents, sector, size ? std::min(m_sectorBytes, *size - extents.GetSize()) : m_sectorBytes);
    }
    Require(!size || *size == extents.GetSize());
    return extents;
  }

 private:
  ExtentList m_bytes;
  uint64_t m_sectorBytes;
  std::vector<bool> m_taken;
  std::vector<uint32_t> m_fat;
};

template <class Record>
std::vector<Record> ReadRecords(const File& file, const ExtentList& extents) {
  std::vector<Record> records(extents.GetSize() / sizeof(Record));
  extents.Read(file, 0, WritableArrayBytes(records));
  return records;
}

Header ReadHeader(const File& file) {
  std::array<uint8_t, sizeof(Header)> bytes{};
  if (file.GetSize() >= bytes.size()) file.ReadAt(0, bytes);
  const auto header = LoadRecord<Header>(bytes.data());

  const bool isValid = header.signature == kSignature && header.byte_order == kByteOrderMark &&
                       (header.sector_shift == kSmallSectorShift || header.sector_shift == kLargeSectorShift) &&
                       header.mini_sector_shift == kMiniSectorShift && header.mini_stream_cutoff == kMiniStreamCutoff;
  if (!isValid) ThrowHResult(STG_E_INVALIDHEADER);
  return header;
}

/// The sectors of the file, with their FAT.
SectorSpace ReadSectorSpace(const File& file, const Header& header) {
  const uint64_t sectorBytes = uint64_t{1} << header.sector_shift;
  const uint64_t fileSize = file.GetSize();
  Require(fileSize > sectorBytes);
  ExtentList afterHeader;
  afterHeader.Append(sectorBytes, fileSize - sectorBytes);
  SectorSpace sectors(std::move(afterHeader), header.sector_shift);

  ExtentList fat;
  std::vector<uint32_t> difat(header.difat.begin(), header.difat.end());
  uint32_t nextDifatSector = header.first_difat_sector;
  for (uint32_t i = 0, slot = 0; i < header.fat_sector_count; ++i, ++slot) {
    if (slot == difat.size()) {
      ExtentList difatSector;
      sectors.TakeSector(difatSector, nextDifatSector, sectorBytes);
      difat = ReadRecords<uint32_t>(file, difatSector);
      nextDifatSector = difat.back();
      difat.pop_back();
      slot = 0;
    }
    sectors.TakeSector(fat, difat[slot], sectorBytes);
  }
  sectors.SetFat(ReadRecords<uint32_t>(file, fat));
  return sectors;
}

std::u16string NameOf(const DirectoryEntry& entry) {
  Require(entry.name_bytes >= sizeof(char16_t) && entry.name_bytes <= sizeof(entry.name));
  return {entry.name.data(), entry.name_bytes / sizeof(char16_t) - 1};
}

class TreeReader {
 public:
  explicit TreeReader(File file)
      : m_ptrFile(std::make_shared<File>(std::move(file))),
        m_header(ReadHeader(*m_ptrFile)),
        m_sectors(ReadSectorSpace(*m_ptrFile, m_header)),
        m_directory(ReadRecords<DirectoryEntry>(*m_ptrFile, m_sectors.TakeChain(m_header.first_directory_sector))),
        m_root(TakeEntry(0)),
        m_miniSectors(m_sectors.TakeChain(m_root.first_sector, SizeOf(m_root)), kMiniSectorShift) {
    Require(m_root.type == EntryType::Root);
    if (m_header.mini_fat_sector_count != 0) {
      m_miniSectors.SetFat(ReadRecords<uint32_t>(*m_ptrFile, m_sectors.TakeChain(m_header.first_mini_fat_sector)));
    }
  }

  std::shared_ptr<Element> Read() { return ReadElement(m_root, 0); }

 private:
  /// An entry that is reached a second time is unused by then, so a cyclic directory is rejected.
  DirectoryEntry TakeEntry(uint32_t id) {
    Require(id < m_directory.size());
    return std::exchange(m_directory[id], {});
  }

  uint64_t SizeOf(const DirectoryEntry& entry) const {
    // With small sectors the size has 32 bits, and some writers leave rubbish in the others.
    return m_header.sector_shift == kSmallSectorShift ? static_cast<uint32_t>(entry.size) : entry.size;
  }

  std::shared_ptr<Element> ReadElement(const DirectoryEntry& entry, int depth) {
    auto ptrElement = std::make_shared<Element>();
    ptrElement->type = entry.type;
    ptrElement->attributes = entry.attributes;
    if (entry.type == EntryType::Stream) {
      SectorSpace& space = SizeOf(entry) < kMiniStreamCutoff ? m_miniSectors : m_sectors;
      ptrElement->content = StreamContent(m_ptrFile, space.TakeChain(entry.first_sector, SizeOf(entry)));
    } else {
      ReadChildren(*ptrElement, entry.child, depth + 1);
    }
    return ptrElement;
  }

  /// Relies on neither the order nor the balance of the siblings' tree: not every writer keeps them.
  void ReadChildren(Element& storage, uint32_t firstId, int depth) {
    Require(depth <= kMaxStorageDepth);
    for (std::vector<uint32_t> pending{firstId}; !pending.empty();) {
      const uint32_t id = pending.back();
      pending.pop_back();
      if (id == kNoEntry) continue;

      const DirectoryEntry entry = TakeEntry(id);
      Require(entry.type == EntryType::Storage || entry.type == EntryType::Stream);
      Require(storage.children.emplace(NameOf(entry), ReadElement(entry, depth)).second);
      pending.push_back(entry.left_sibling);
      pending.push_back(entry.right_sibling);
    }
  }

  std::shared_ptr<const File> m_ptrFile;
  Header m_header;
  SectorSpace m_sectors;
  std::vector<DirectoryEntry> m_directory;
  DirectoryEntry m_root;
  SectorSpace m_miniSectors;
};

}  // namespace

std::shared_ptr<Element> ReadTree(File file) { return TreeReader(std::move(file)).Read(); }

}  // namespace ZERN::CompoundFile
