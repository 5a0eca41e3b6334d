/*
 * Checks the compound file implementation from both sides: against the gsf command line tool, and
 * against the raw bytes of the format. The fixture gives a test its own folder, and Create, Open
 * and Child lead to the storages inside its one file. Changes stay in memory until Commit, so a
 * test that inspects the file has to commit first. The last two tests use storages and streams
 * that need no file of their own from the fixture.
 */
#include "platform/compoundfile.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>

#include "support/memorystorage.h"
#include "support/temporaryfolder.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

namespace fs = std::filesystem;

// The size is also the seed, so calling this again with the same size gives the same bytes to
// compare with.
Bytes Noise(size_t size) {
  std::minstd_rand random(static_cast<uint32_t>(size));
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random() >> 8);
  return bytes;
}

/// Sizes on both sides of every limit, under enough names of mixed length and case to make a deep directory tree.
std::map<std::string, Bytes> AssortedStreams() {
  std::map<std::string, Bytes> streams;
  for (const size_t size : {1, 63, 64, 65, 511, 512, 4095, 4096, 4097, 8192, 1'100'000}) {
    streams["Size " + std::to_string(size)] = Noise(size);
  }
  for (size_t i = 0; i < 60; ++i) streams[(i % 2 ? "a" : "B") + std::to_string(i * i)] = Noise(100 + i);
  return streams;
}

class CompoundFile : public testing::Test {
 protected:
  CComPtr<IStorage> Create() const {
    CComPtr<IStorage> ptrRoot;
    ThrowIfFailed(CreateCompoundFile(m_path, ptrRoot));
    return ptrRoot;
  }

  CComPtr<IStorage> Open() const {
    CComPtr<IStorage> ptrRoot;
    ThrowIfFailed(OpenCompoundFile(m_path, ptrRoot));
    return ptrRoot;
  }

  // Falls back to creating the child when it cannot be opened, so a misspelt name gives an empty
  // storage and not an error.
  static CComPtr<IStorage> Child(const CComPtr<IStorage>& ptrParent, std::u16string_view name) {
    CComPtr<IStorage> ptrChild;
    if (FAILED(ptrParent->OpenStorage(name, ptrChild))) ThrowIfFailed(ptrParent->CreateStorage(name, ptrChild));
    return ptrChild;
  }

  // Arguments reach the shell as they are, so callers quote names with spaces. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  void Gsf(const std::string& arguments) const {
    ASSERT_EQ(std::system(("cd '" + m_folder.Path().string() + "' && gsf " + arguments + " 2>gsf.log").c_str()), 0);
  }

  // Must stay ahead of m_path, whose initialiser uses it.
  TemporaryFolder m_folder;
  fs::path m_path = m_folder / "file.cfb";
};

TEST_F(CompoundFile, AnotherProgramReadsWhatWeWrite) {
  const CComPtr<IStorage> ptrInner = Child(Child(Create(), u"Outer"), u"Inner");
  std::string names;
  Bytes all;
  for (const auto& [name, content] : AssortedStreams()) {
    PutStream(*ptrInner, fs::path(name).u16string(), content);
    names += " 'Outer/Inner/" + name + "'";
    Append(all, content);
  }
  PutStream(*ptrInner, u"Empty", {});
  // The root and "Outer" pointers are gone by now, yet committing the inner storage has to write
  // the whole file.
  ASSERT_OK(ptrInner->Commit());

  // The names were collected in the same order as the contents, so the joined output can be
  // compared in one go. The empty stream adds nothing to it.
  Gsf("cat file.cfb Outer/Inner/Empty" + names + " >all");
  EXPECT_TRUE(ReadFile(m_folder / "all") == all);
}

TEST_F(CompoundFile, WeReadWhatAnotherProgramWrites) {
  auto streams = AssortedStreams();
  // The header has room for 109 FAT sectors. With 512-byte sectors each of them maps 128 * 512
  // bytes, about 7.1 MB in total, so 16 MB needs the additional DIFAT sectors.
  streams["Needs the DIFAT"] = Noise(16'000'000);
  fs::create_directories(m_folder / "Outer/Inner");
  for (const auto& [name, content] : streams) WriteFile(m_folder / "Outer/Inner" / name, content);
  Gsf("createole file.cfb Outer >/dev/null");

  // The case differs from the names on disk, since lookups must ignore it.
  const CComPtr<IStorage> ptrInner = Child(Child(Open(), u"OUTER"), u"inner");
  for (const auto& [name, content] : streams) {
    EXPECT_TRUE(ContentOf(*ptrInner, fs::path(name).u16string()) == content) << name;
  }
}

TEST_F(CompoundFile, SiblingsFormAnOrderedRedBlackTree) {
  // Shorter names come first, then the upper-case forms are compared. That puts "_" (5F) after "z"
  // (5A as "Z") and "à" (C0 as "À") before "Á" (C1); lower-case or raw comparison would swap one
  // of these pairs.
  const std::vector<std::u16string> sorted = {u"a", u"B", u"z", u"_", u"à", u"Á", u"AA", u"ab", u"AC", u"aaa"};
  const CComPtr<IStorage> ptrRoot = Create();
  for (const std::u16string& name : sorted) PutStream(*ptrRoot, name, {});
  ASSERT_OK(ptrRoot->Commit());

  const Bytes file = ReadFile(m_path);
  // The header fills the first 4096 bytes, so sector n starts at (n + 1) * 4096. The 11 entries of
  // 128 bytes fit in one sector, so no chain needs following.
  const uint8_t* pDirectory = &file[(LoadRecord<uint32_t>(&file[48]) + 1) * 4096];
  std::vector<std::u16string> visited;
  // Returns the number of black entries on the way down, which must be equal on the left and right
  // of an entry. A red entry passes on that its children must be black. Visiting the name between
  // the two calls yields the names in tree order.
  const std::function<int(uint32_t, bool)> blackHeight = [&](uint32_t id, bool mustBeBlack) {
    if (id == 0xFFFFFFFF) return 0;
    const uint8_t* pEntry = pDirectory + id * 128;
    const bool isBlack = pEntry[67] == 1;
    EXPECT_TRUE(isBlack || !mustBeBlack);
    const int height = blackHeight(LoadRecord<uint32_t>(pEntry + 68), !isBlack);
    visited.emplace_back(LoadRecord<std::array<char16_t, 32>>(pEntry).data());
    EXPECT_EQ(blackHeight(LoadRecord<uint32_t>(pEntry + 72), !isBlack), height);
    return height + isBlack;
  };
  blackHeight(LoadRecord<uint32_t>(pDirectory + 76), true);
  EXPECT_EQ(visited, sorted);
}

TEST_F(CompoundFile, ChangesReachTheFileOnlyAtCommitAndLeaveTheRestAlone) {
  const Bytes large = Noise(1'500'000);
  const CComPtr<IStorage> ptrFirst = Create();
  PutStream(*Child(ptrFirst, u"Untouched"), u"Kept", large);
  PutStream(*ptrFirst, u"Changed", large);
  EXPECT_FALSE(fs::exists(m_path));
  ASSERT_OK(ptrFirst->Commit());
  // Narrow permissions are set here to show that the second commit keeps them.
  fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write);
  const Bytes before = ReadFile(m_path);

  const CComPtr<IStorage> ptrRoot = Open();
  CComPtr<IStream> ptrStream;
  ASSERT_OK(ptrRoot->OpenStream(u"Changed", ptrStream));
  ASSERT_OK(ptrStream->Write("xy", 2, nullptr));
  PutStream(*ptrRoot, u"New", Hex("07"));
  EXPECT_TRUE(ReadFile(m_path) == before);

  ASSERT_OK(ptrRoot->Commit());
  Bytes changed = large;
  Patch(changed, 0, 'x', 'y');
  // The storage that made the commit must stay usable and agree with a fresh opening.
  for (const CComPtr<IStorage>& ptrView : {ptrRoot, Open()}) {
    EXPECT_TRUE(ContentOf(*ptrView, u"Changed") == changed);
    EXPECT_TRUE(ContentOf(*Child(ptrView, u"Untouched"), u"Kept") == large);
    EXPECT_EQ(ContentOf(*ptrView, u"New"), Hex("07"));
  }
  EXPECT_EQ(fs::status(m_path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(CompoundFile, AFullDiskLeavesTheOldFileAndNothingElse) {
  const CComPtr<IStorage> ptrRoot = Create();
  ASSERT_OK(ptrRoot->Commit());
  const Bytes before = ReadFile(m_path);
  PutStream(*ptrRoot, u"Large", Noise(100'000));

  rlimit original{};
  getrlimit(RLIMIT_FSIZE, &original);
  const rlimit small{50'000, original.rlim_max};
  // Exceeding the size limit raises this signal, which would end the process. Ignored, it lets the
  // write fail with an error that Commit can report.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const HRESULT hr = ptrRoot->Commit();
  // Restored before any expectation, since the limit applies to whatever the process writes.
  setrlimit(RLIMIT_FSIZE, &original);

  EXPECT_HR(hr, STG_E_MEDIUMFULL);
  EXPECT_EQ(ReadFile(m_path), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder.Path()), {}), 1);

  // A failed commit must keep the pending changes, so that trying again succeeds.
  ASSERT_OK(ptrRoot->Commit());
  EXPECT_EQ(ContentOf(*Open(), u"Large"), Noise(100'000));
}

TEST_F(CompoundFile, DamageIsReportedOnOpening) {
  const CComPtr<IStorage> ptrRoot = Create();
  PutStream(*ptrRoot, u"Big", Noise(8192));
  PutStream(*ptrRoot, u"Small", Noise(100));
  ASSERT_OK(ptrRoot->Commit());
  const Bytes sound = ReadFile(m_path);

  // Sectors 0 and 1 hold "Big", 2 the mini stream, 3 its FAT, 4 the directory and 5 the FAT.
  constexpr size_t kMiniFat = 4 * 4096, kRoot = 5 * 4096, kBig = kRoot + 128, kSmall = kBig + 128, kFat = 6 * 4096;
  // Patches are little-endian, and a FAT entry names the sector that follows its own. "Big"
  // occupies sectors 0 and 1, so writing 0 at kFat + 4 leads sector 1 back to 0, while 0x100 at
  // kFat points to sector 256, beyond the end. It is also directory entry 1, so a left sibling of
  // 1 is itself.
  const struct {
    const char* what;
    size_t offset;
    Bytes patch;
    HRESULT hr = STG_E_DOCFILECORRUPT;
  } cases[] = {
      {"signature", 0, Hex("00"), STG_E_INVALIDHEADER},
      {"sector size", 30, Hex("1f"), STG_E_INVALIDHEADER},
      {"absurd FAT size", 44, Hex("ffffff7f")},
      {"no directory", 48, Hex("feffffff")},
      {"cyclic chain", kFat + 4, Hex("00000000")},
      {"chain leaves the file", kFat, Hex("00010000")},
      {"chain ends early", kFat, Hex("feffffff")},
      {"cyclic mini chain", kMiniFat, Hex("00000000")},
      {"cyclic directory chain", kFat + 16, Hex("04000000")},
      {"entry is its own sibling", kBig + 68, Hex("01000000")},
      {"root is its own child", kRoot + 76, Hex("00000000")},
      {"entry beyond the directory", kSmall + 72, Hex("00100000")},
      {"absurd stream size", kBig + 120, Hex("ffffffffffffff7f")},
      {"absurd name length", kBig + 64, Hex("0010")},
  };
  CComPtr<IStorage> ptrDamaged;
  for (const auto& [what, offset, patch, hr] : cases) {
    Bytes damaged = sound;
    Patch(damaged, offset, patch);
    WriteFile(m_path, damaged);
    EXPECT_HR(OpenCompoundFile(m_path, ptrDamaged), hr) << what;
  }
  // Of these lengths only 0 is shorter than the 512-byte header. The last cut, at 28000, loses
  // just the tail of the FAT sector and must still be noticed.
  for (size_t size = 0; size < sound.size(); size += 1000) {
    WriteFile(m_path, Bytes(sound.data(), sound.data() + size));
    EXPECT_HR(OpenCompoundFile(m_path, ptrDamaged), size < 512 ? STG_E_INVALIDHEADER : STG_E_DOCFILECORRUPT) << size;
  }
  EXPECT_HR(OpenCompoundFile(m_folder / "absent", ptrDamaged), STG_E_FILENOTFOUND);
}

TEST(Storage, NamesAreCheckedAndKindsKeptApart) {
  const CComPtr<IStorage> ptrStorage = MakeStorage();
  CComPtr<IStream> ptrStream;
  CComPtr<IStorage> ptrChild;
  // A name may have 31 characters, as the 32nd place in the entry is for the terminator.
  EXPECT_HR(ptrStorage->CreateStream(std::u16string(32, u'x'), ptrStream), STG_E_INVALIDNAME);
  EXPECT_HR(ptrStorage->CreateStream(u"a/b", ptrStream), STG_E_INVALIDNAME);
  EXPECT_OK(ptrStorage->CreateStorage(u"Child", ptrChild));
  EXPECT_HR(ptrStorage->OpenStream(u"Child", ptrStream), STG_E_FILENOTFOUND);
}

TEST(Stream, GapsReadAsZerosInMemoryAndOnDisk) {
  for (const int64_t gap : {3, 2'000'000}) {
    const CComPtr<IStream> ptrStream = MakeStream(Hex("01020304"));
    // Cuts off 03 and 04, which must not reappear in the gap. For a gap of 3 the write lands at
    // offset 5 and leaves 01 02 00 00 00 09.
    ASSERT_OK(ptrStream->SetSize(2));
    ASSERT_OK(ptrStream->Seek(gap, STREAM_SEEK_END, nullptr));
    ASSERT_OK(ptrStream->Write("\x09", 1, nullptr));
    EXPECT_TRUE(ContentOf(*ptrStream) == Pack(Hex("0102"), Bytes(gap), Hex("09")));

    const CComPtr<IStream> ptrCopy = MakeStream();
    uint64_t written = 0;
    // The stream is gap + 3 bytes long, so going back gap + 4 ends before its start from any
    // position in it.
    EXPECT_HR(ptrStream->Seek(-gap - 4, STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
    ASSERT_OK(ptrStream->Seek(1, STREAM_SEEK_SET, nullptr));
    ASSERT_OK(ptrStream->CopyTo(ptrCopy, UINT64_MAX, nullptr, &written));
    EXPECT_EQ(written, gap + 2);
    EXPECT_TRUE(ContentOf(*ptrCopy) == Pack(Hex("02"), Bytes(gap), Hex("09")));
  }
}

}  // namespace
}  // namespace ZERN::Test
