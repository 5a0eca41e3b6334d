// A file is either rejected, or every stream of it can be read and survives being written again.

#include "platform/compoundfile.h"

#include <algorithm>

#include "platform/compoundfileformat.h"
#include "support/temporaryfolder.h"
#include "target.h"

namespace ZERN::Fuzz {
namespace {

using CompoundFile::Element;
using Test::Pack;

Bytes ContentOf(const Element& element) {
  Bytes content(element.content.GetSize());
  element.content.Read(0, content);
  return content;
}

// Children are compared pairwise in their stored order, names first and then their subtrees. A
// missing or additional child makes the trees differ.
bool IsSameTree(const Element& a, const Element& b) {
  const auto isSameChild = [](const auto& x, const auto& y) {
    return x.first == y.first && IsSameTree(*x.second, *y.second);
  };
  return a.type == b.type && ContentOf(a) == ContentOf(b) && std::ranges::equal(a.children, b.children, isSameChild);
}

void Run(ByteSpan input) {
  File file = File::CreateScratch({});
  file.WriteAt(0, input);
  std::shared_ptr<Element> ptrRoot;
  // Only the first reading may throw. An exception from writing the tree or from reading the copy
  // escapes and counts as a finding.
  try {
    ptrRoot = CompoundFile::ReadTree(std::move(file));
  } catch (const COleException&) {
    return;
  }

  File copy = File::CreateScratch({});
  CompoundFile::WriteTree(*ptrRoot, copy);
  Require(IsSameTree(*ptrRoot, *CompoundFile::ReadTree(std::move(copy))), "the file changed by being written again");
}

Bytes OwnFile() {
  // Declared before the storages, so the folder is removed only after they are released.
  const Test::TemporaryFolder folder;
  CComPtr<IStorage> ptrRoot;
  CComPtr<IStorage> ptrChild;
  ThrowIfFailed(CreateCompoundFile(folder / "seed", ptrRoot));
  ThrowIfFailed(ptrRoot->CreateStorage(u"Child", ptrChild));
  // The sizes lie on both sides of the format's limit of 4096 bytes, below which a stream goes
  // into the mini stream.
  Test::PutStream(*ptrRoot, u"Large", Bytes(5000, 1));
  Test::PutStream(*ptrChild, u"Small", Bytes(100, 2));
  Test::PutStream(*ptrChild, u"Empty", {});
  // The file is read while the storages are still open, so the content must be committed first.
  ThrowIfFailed(ptrRoot->Commit());
  return Test::ReadFile(folder / "seed");
}

/// Our writer makes only large sectors. These are the FAT, the directory, the mini FAT and the mini stream.
Bytes SmallSectorFile() {
  constexpr int32_t kFree = -1;
  constexpr int32_t kEnd = -2;
  constexpr int32_t kFat = -3;
  // The filler 0xFF reads as kFree in the unused entries of a FAT.
  const auto sector = [](Bytes bytes) {
    bytes.resize(512, 0xFF);
    return bytes;
  };
  // An entry takes 64 + 2 + 1 + 1 + 12 + 36 + 4 + 8 = 128 bytes, so the four below fill one sector
  // of 512. The name length 4 counts one UTF-16 character and its terminator, in bytes.
  const auto entry = [=](char name, uint8_t type, int32_t right, int32_t child, int32_t start, uint64_t size) {
    return Pack(name, Bytes(63), uint16_t{4}, type, uint8_t{1}, kFree, right, child, Bytes(36), start, size);
  };
  // Mini sectors have 64 bytes. The 100 bytes of A take numbers 0 and 1, chained by the mini FAT,
  // and the 5 bytes of C take number 2, hence the root's size of 3 * 64 = 192.
  return Pack(sector(Pack(Test::Hex("d0cf11e0a1b11ae1"), Bytes(16), Test::Hex("3e00 0300 feff 0900 0600"), Bytes(10), 1,
                          1, 0, 4096, 2, 1, kEnd, 0, 0)),
              sector(Pack(kFat, kEnd, kEnd, kEnd)),  //
              entry('R', 5, kFree, 1, 3, 192), entry('A', 2, 2, kFree, 0, 100), entry('B', 1, kFree, 3, 0, 0),
              entry('C', 2, kFree, kFree, 2, 5),  //
              sector(Pack(1, kEnd, kEnd)), Bytes(512, 7));
}

}  // namespace

const Target kCompoundFile = {"compoundfile", Run, [] { return std::vector{OwnFile(), SmallSectorFile()}; }};

}  // namespace ZERN::Fuzz
