/*
 * Keeps a compound file as a tree of elements in memory and hands out Storage and Stream objects
 * that refer into it. All handles of one file share a Document, whose mutex is held shared for
 * reading and exclusively for changing the tree or its streams. Opening reads the tree from the
 * file, while creating starts an empty one. Changes reach the path when Commit, called on any of
 * the storages, writes the whole tree.
 */
#include "platform/compoundfile.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "platform/check.h"
#include "platform/compoundfileformat.h"

namespace ZERN::CompoundFile {
namespace {

/// What all storages and streams of one file share.
struct Document {
  std::filesystem::path path;  // empty for a temporary storage
  std::filesystem::path scratch_folder;
  std::shared_ptr<Element> root;
  std::shared_mutex mutex;
};

bool IsValidName(std::u16string_view name) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the null character in the set; a plain literal would end before it.
  return !name.empty() && name.size() <= kMaxNameLength && name.find_first_of(u"/\\:!\0"sv) == name.npos;
}

// A cursor on one element. Handles opened on the same name share the content, but each has its own
// position, which concurrent reads would change under a merely shared lock: one handle serves one
// thread at a time.
class Stream final : public IStream {
 public:
  Stream(std::shared_ptr<Document> ptrDocument, std::shared_ptr<Element> ptrElement)
      : m_ptrDocument(std::move(ptrDocument)), m_ptrElement(std::move(ptrElement)) {}

  HRESULT Read(void* pBuffer, uint32_t size, uint32_t* pRead) override try {
    if (pRead) *pRead = 0;
    const std::shared_lock lock(m_ptrDocument->mutex);
    // A position past the end yields 0 instead of wrapping around. With 10 bytes, a read of 4 at 8
    // gives 2 and one at 12 gives none, both with S_OK, so only pRead shows a short read.
    const uint64_t available = Content().GetSize() - std::min(m_position, Content().GetSize());
    const auto count = static_cast<uint32_t>(std::min<uint64_t>(size, available));
    Content().Read(m_position, {static_cast<uint8_t*>(pBuffer), count});
    return Advance(count, pRead);
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  HRESULT Write(const void* pData, uint32_t size, uint32_t* pWritten) override try {
    if (pWritten) *pWritten = 0;
    const std::lock_guard lock(m_ptrDocument->mutex);
    Content().Write(m_position, {static_cast<const uint8_t*>(pData), size}, m_ptrDocument->scratch_folder);
    // The position moves only after the content has taken the bytes, so an exception leaves it in
    // place.
    return Advance(size, pWritten);
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  HRESULT Seek(int64_t move, STREAM_SEEK origin, uint64_t* pNewPosition) override {
    const uint64_t start = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? m_position : GetSize();
    int64_t position = 0;
    // The sum is checked before m_position changes: in 100 bytes, -10 from the end gives 90, while
    // -101 gives -1 and is refused. A position beyond the end is allowed.
    if (__builtin_add_overflow(start, move, &position) || position < 0) return STG_E_INVALIDFUNCTION;
    m_position = position;
    if (pNewPosition) *pNewPosition = m_position;
    return S_OK;
  }

  HRESULT SetSize(uint64_t size) override try {
    const std::lock_guard lock(m_ptrDocument->mutex);
    Content().SetSize(size, m_ptrDocument->scratch_folder);
    return S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  HRESULT Stat(STATSTG* pStat, STATFLAG) override {
    // Only the size is filled in; the other fields keep what the caller put there.
    if (pStat) pStat->cbSize = GetSize();
    return S_OK;
  }

 private:
  StreamContent& Content() const { return m_ptrElement->content; }

  // Takes the lock itself, and std::shared_mutex is not recursive, so methods that already hold it
  // ask Content().GetSize() instead.
  uint64_t GetSize() const {
    const std::shared_lock lock(m_ptrDocument->mutex);
    return Content().GetSize();
  }

  HRESULT Advance(uint32_t count, uint32_t* pCount) {
    m_position += count;
    if (pCount) *pCount = count;
    return S_OK;
  }

  std::shared_ptr<Document> m_ptrDocument;
  std::shared_ptr<Element> m_ptrElement;
  uint64_t m_position = 0;
};

class Storage final : public IStorage {
 public:
  Storage(std::shared_ptr<Document> ptrDocument, std::shared_ptr<Element> ptrElement)
      : m_ptrDocument(std::move(ptrDocument)), m_ptrElement(std::move(ptrElement)) {}

  HRESULT OpenStream(std::u16string_view name, CComPtr<IStream>& ptrStream) override {
    return Open<Stream>(name, EntryType::Stream, ptrStream);
  }
  HRESULT CreateStream(std::u16string_view name, CComPtr<IStream>& ptrStream) override {
    return Create<Stream>(name, EntryType::Stream, ptrStream);
  }
  HRESULT OpenStorage(std::u16string_view name, CComPtr<IStorage>& ptrStorage) override {
    return Open<Storage>(name, EntryType::Storage, ptrStorage);
  }
  HRESULT CreateStorage(std::u16string_view name, CComPtr<IStorage>& ptrStorage) override {
    return Create<Storage>(name, EntryType::Storage, ptrStorage);
  }

  /// Unchanged streams go on reading from the replaced file, which lasts for as long as it is open.
  HRESULT Commit() override try {
    if (m_ptrDocument->path.empty()) return S_OK;
    const std::lock_guard lock(m_ptrDocument->mutex);
    FileReplacement replacement(m_ptrDocument->path);
    // Starts at the document's root, whichever storage was asked, and under the exclusive lock, so
    // no stream changes halfway.
    WriteTree(*m_ptrDocument->root, replacement.GetFile());
    replacement.Commit();
    return S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

 private:
  template <class Handle, class Interface>
  HRESULT Open(std::u16string_view name, EntryType type, CComPtr<Interface>& ptrHandle) try {
    ptrHandle = nullptr;
    const std::shared_lock lock(m_ptrDocument->mutex);
    const auto it = m_ptrElement->children.find(name);
    // An element of the other type counts as not found.
    if (it == m_ptrElement->children.end() || it->second->type != type) return STG_E_FILENOTFOUND;
    ptrHandle = MakeComObject<Handle>(m_ptrDocument, it->second);
    return S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  template <class Handle, class Interface>
  HRESULT Create(std::u16string_view name, EntryType type, CComPtr<Interface>& ptrHandle) try {
    ptrHandle = nullptr;
    if (!IsValidName(name)) return STG_E_INVALIDNAME;
    const auto ptrChild = std::make_shared<Element>();
    ptrChild->type = type;
    // Made before the tree is touched, so a failure here leaves no new element behind.
    const auto ptrCreated = MakeComObject<Handle>(m_ptrDocument, ptrChild);

    const std::lock_guard lock(m_ptrDocument->mutex);
    // Replaces any element of that name, of either type. Handles to the old one keep it alive, but
    // it is out of the tree and Commit no longer writes it.
    m_ptrElement->children[std::u16string(name)] = ptrChild;
    ptrHandle = ptrCreated;
    return S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  std::shared_ptr<Document> m_ptrDocument;
  std::shared_ptr<Element> m_ptrElement;
};

enum class Start { FromFile, Empty };

/// Its lines belong to `operation`, the caller's __PRETTY_FUNCTION__.
HRESULT MakeRootStorage(const std::filesystem::path& path, Start start, CComPtr<IStorage>& ptrRoot,
                        const char* operation) try {
  ptrRoot = nullptr;
  const auto ptrDocument = std::make_shared<Document>();
  ptrDocument->root = start == Start::FromFile ? ReadTree(File::OpenForReading(path)) : std::make_shared<Element>();
  if (!path.empty()) {
    // Made absolute now, so a later change of the working directory does not redirect Commit.
    ptrDocument->path = std::filesystem::absolute(path);
    // The disk that is to take the file has room for its content; the temporary folder may well be memory.
    ptrDocument->scratch_folder = ptrDocument->path.parent_path();
  }
  ptrRoot = MakeComObject<Storage>(ptrDocument, ptrDocument->root);
  return S_OK;
} catch (...) {
  return ZERN_CAUGHT_HRESULT_FOR(operation);
}

}  // namespace
}  // namespace ZERN::CompoundFile

using ZERN::CompoundFile::MakeRootStorage;
using ZERN::CompoundFile::Start;

HRESULT OpenCompoundFile(const std::filesystem::path& path, CComPtr<IStorage>& ptrRoot) {
  return MakeRootStorage(path, Start::FromFile, ptrRoot, __PRETTY_FUNCTION__);
}

HRESULT CreateCompoundFile(const std::filesystem::path& path, CComPtr<IStorage>& ptrRoot) {
  // An empty path would otherwise make a temporary storage, whose Commit succeeds without writing.
  ZERN_CHECK_ARG(path.has_filename());
  return MakeRootStorage(path, Start::Empty, ptrRoot, __PRETTY_FUNCTION__);
}

HRESULT CreateTemporaryStorage(CComPtr<IStorage>& ptrRoot) {
  return MakeRootStorage({}, Start::Empty, ptrRoot, __PRETTY_FUNCTION__);
}
