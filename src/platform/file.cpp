/*
 * Wraps POSIX descriptors so that each operation either completes or throws an STG_E_ code taken
 * from errno. Reads and writes name their own offset, so threads that share a descriptor do not
 * disturb each other's position. A replacement is written to a draft beside the target and renamed
 * over it on Commit; without Commit, the destructor removes the draft.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>

#include "platform/hresult.h"

namespace ZERN {
namespace {

// Call this straight after the failing call, before anything else can change errno. `otherwise`
// stands for errors without a code of their own: EIO from pread, for instance, becomes
// STG_E_READFAULT.
[[noreturn]] void ThrowErrno(HRESULT otherwise) {
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
      ThrowHResult(STG_E_FILENOTFOUND);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      ThrowHResult(STG_E_ACCESSDENIED);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      ThrowHResult(STG_E_MEDIUMFULL);
    case EMFILE:
    case ENFILE:
      ThrowHResult(STG_E_TOOMANYOPENFILES);
    default:
      ThrowHResult(otherwise);
  }
}

/// Repeats pread or pwrite until all bytes have moved.
template <class Transfer, class Byte>
void TransferAll(Transfer transfer, int descriptor, uint64_t offset, std::span<Byte> bytes, HRESULT failure) {
  // The system may move fewer bytes than asked. If 10 bytes at offset 100 yield 6, the next round
  // asks for 4 at offset 106.
  while (!bytes.empty()) {
    const ssize_t moved = transfer(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) ThrowErrno(failure);
    // For a read this is the end of the file. It sets no errno, so ThrowErrno would go by a stale
    // value.
    if (moved == 0) ThrowHResult(failure);
    offset += moved;
    bytes = bytes.subspan(moved);
  }
}

// mkostemp writes the final name into `pattern`, which is why unlink can use it. The unlinked file
// lasts until its descriptor is closed, even if the process dies.
int CreateNamelessFile(const std::filesystem::path& folder) {
  std::string pattern = folder / ".zern-XXXXXX";
  const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor >= 0) unlink(pattern.c_str());
  return descriptor;
}

/// The file that a path leads to. Renaming would replace a symbolic link itself, and would ignore write protection.
std::filesystem::path ResolveWritableTarget(const std::filesystem::path& path) {
  // A target that does not exist yet is fine. The path is made absolute first so that a bare file
  // name also has a parent folder, which the draft and Commit need.
  if (access(path.c_str(), W_OK) != 0 && errno != ENOENT) ThrowErrno(STG_E_ACCESSDENIED);
  return std::filesystem::weakly_canonical(std::filesystem::absolute(path));
}

// The draft shares the target's folder because rename cannot cross file systems.
std::filesystem::path DraftPathBeside(const std::filesystem::path& target) {
  return target.parent_path() / (".zern-" + std::to_string(getpid()) + '-' + std::to_string(std::random_device()()));
}

}  // namespace

// Takes ownership of the descriptor. A negative one means that the call which should have produced
// it has just failed, so errno still tells why.
File::File(int descriptor) : m_descriptor(descriptor) {
  if (descriptor < 0) ThrowErrno(STG_E_ACCESSDENIED);
}

File::~File() {
  if (m_descriptor >= 0) close(m_descriptor);
}

File File::OpenForReading(const std::filesystem::path& path) { return File(open(path.c_str(), O_RDONLY | O_CLOEXEC)); }

File File::CreateScratch(const std::filesystem::path& preferredFolder) {
  // A failure in the preferred folder is passed over; only one in the temporary folder throws.
  const int descriptor = preferredFolder.empty() ? -1 : CreateNamelessFile(preferredFolder);
  return File(descriptor >= 0 ? descriptor : CreateNamelessFile(std::filesystem::temp_directory_path()));
}

uint64_t File::GetSize() const {
  struct stat status {};
  if (fstat(m_descriptor, &status) != 0) ThrowErrno(STG_E_READFAULT);
  return status.st_size;
}

void File::SetSize(uint64_t size) {
  if (ftruncate(m_descriptor, static_cast<off_t>(size)) != 0) ThrowErrno(STG_E_WRITEFAULT);
}

void File::ReadAt(uint64_t offset, std::span<uint8_t> buffer) const {
  TransferAll(pread, m_descriptor, offset, buffer, STG_E_READFAULT);
}

void File::WriteAt(uint64_t offset, ByteSpan data) {
  TransferAll(pwrite, m_descriptor, offset, data, STG_E_WRITEFAULT);
}

// Each initializer uses the member before it, so the declaration order matters. O_EXCL makes a
// draft name that is already taken an error instead of overwriting that file.
FileReplacement::FileReplacement(const std::filesystem::path& target)
    : m_target(ResolveWritableTarget(target)),
      m_draft(DraftPathBeside(m_target)),
      m_file(open(m_draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE)) {
  // Owner and permissions are carried over as far as this user and this file system allow.
  if (struct stat old{}; stat(m_target.c_str(), &old) == 0) {
    // The owner comes first, since changing it can clear the set-user-ID and set-group-ID bits
    // that fchmod then restores.
    std::ignore = fchown(m_file.m_descriptor, old.st_uid, old.st_gid);
    std::ignore = fchmod(m_file.m_descriptor, old.st_mode & ALLPERMS);
  }
}

FileReplacement::~FileReplacement() {
  if (!m_draft.empty()) unlink(m_draft.c_str());
}

void FileReplacement::Commit() {
  // Opened before the rename, so that failing to open the folder leaves the target untouched.
  const File folder = File::OpenForReading(m_target.parent_path());
  // The content is flushed before the rename; otherwise a power cut could leave the target's name
  // on a file whose data never reached the disk.
  if (fsync(m_file.m_descriptor) != 0 || rename(m_draft.c_str(), m_target.c_str()) != 0) ThrowErrno(STG_E_WRITEFAULT);
  // The draft's name is gone now, and an empty path keeps the destructor from unlinking it.
  m_draft.clear();
  // EINVAL: this file system has no way to flush a folder.
  if (fsync(folder.m_descriptor) != 0 && errno != EINVAL) ThrowErrno(STG_E_WRITEFAULT);
}

}  // namespace ZERN
