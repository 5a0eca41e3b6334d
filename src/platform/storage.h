#pragma once

#include <cstdint>
#include <string_view>

#include "platform/comptr.h"
#include "platform/hresult.h"

enum STREAM_SEEK { STREAM_SEEK_SET, STREAM_SEEK_CUR, STREAM_SEEK_END };

/// Streams do not report their names, so there is nothing else to ask for.
enum STATFLAG { STATFLAG_NONAME = 1 };

struct STATSTG {
  uint64_t cbSize = 0;
};

/// A sequence of bytes with a position of its own, open for reading and writing. One thread uses it at a time.
/// Every output pointer may be null.
struct IStream : IUnknown {
  /// Reading at or across the end succeeds with fewer bytes.
  virtual HRESULT Read(void* pBuffer, uint32_t size, uint32_t* pRead) = 0;
  /// Writing beyond the end fills the gap with zeros.
  virtual HRESULT Write(const void* pData, uint32_t size, uint32_t* pWritten) = 0;
  /// The position may pass the end; one before the start is STG_E_INVALIDFUNCTION.
  virtual HRESULT Seek(int64_t move, STREAM_SEEK origin, uint64_t* pNewPosition) = 0;
  /// Cuts the stream, or extends it with zeros. The position stays.
  virtual HRESULT SetSize(uint64_t size) = 0;
  virtual HRESULT Stat(STATSTG* pStat, STATFLAG flag) = 0;

  /// Copies up to `size` bytes from this stream's position to the target's.
  HRESULT CopyTo(IStream* pTarget, uint64_t size, uint64_t* pRead, uint64_t* pWritten);
};

/// A folder of named streams and child storages. What is opened from it stays valid after it is released.
/// Opening a name that is absent gives STG_E_FILENOTFOUND; creating one that is present replaces it.
struct IStorage : IUnknown {
  virtual HRESULT OpenStream(std::u16string_view name, CComPtr<IStream>& ptrStream) = 0;
  virtual HRESULT CreateStream(std::u16string_view name, CComPtr<IStream>& ptrStream) = 0;
  virtual HRESULT OpenStorage(std::u16string_view name, CComPtr<IStorage>& ptrStorage) = 0;
  virtual HRESULT CreateStorage(std::u16string_view name, CComPtr<IStorage>& ptrStorage) = 0;

  /// Makes every change to the file that holds this storage permanent: all of them or, on failure, none.
  virtual HRESULT Commit() = 0;
};
