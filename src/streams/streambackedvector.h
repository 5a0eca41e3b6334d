#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/compoundfile.h"
#include "streams/istreamhelper.h"

/// Fixed-size records, addressed from 0, that live in a stream: a scratch stream, which the first write creates, or an
/// attached stream of the file. A copy in memory can answer the reads until the next write.
///
/// A failed stream call is thrown. The owner locks.
template <class T>
class StreamBackedVector {
 public:
  /// Leaves no records.
  void Reset() {
    m_cache.reset();
    m_ptrStream = nullptr;
  }

  /// From now on the records are those of `pStream`.
  void Attach(IStream* pStream) {
    if (!pStream) ThrowHResult(E_INVALIDARG);
    if (pStream == m_ptrStream) return;
    Reset();
    m_ptrStream = pStream;
  }

  /// From now on the records are these. They stay in memory until the next write.
  void Assign(std::vector<T> records) {
    Reset();
    m_cache = std::move(records);
  }

  /// Reads all records into memory. E_FAIL when the stream fails, or is not a whole number of records.
  HRESULT Cache() try {
    if (!m_ptrStream) return S_OK;
    m_cache.reset();
    std::vector<T> records;
    if (FAILED(COMHelper::IStreamHelper::ReadAll(*m_ptrStream, records))) return E_FAIL;
    m_cache = std::move(records);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }

  uint64_t GetCount() const {
    if (m_cache) return m_cache->size();
    uint64_t size = 0;
    if (m_ptrStream) ThrowIfFailed(COMHelper::IStreamHelper::GetSize(*m_ptrStream, size));
    return size / sizeof(T);
  }

  /// The index must be below the count.
  T GetAt(uint64_t index) const { return m_cache ? (*m_cache)[index] : ReadAt(index); }

  /// An index beyond the count extends the records with zeroed ones.
  void SetAt(uint64_t index, const T& record) {
    PrepareWrite();
    SeekToIndex(index);
    ThrowIfFailed(COMHelper::IStreamHelper::Write(*m_ptrStream, ZERN::RecordBytes(record)));
  }

  void Append(const T& record) { SetAt(GetCount(), record); }

  /// Makes `target` hold exactly these records.
  HRESULT AssignTo(IStream& target) const {
    namespace helper = COMHelper::IStreamHelper;
    if (m_cache || !m_ptrStream) {
      ThrowIfFailed(helper::Assign(target, m_cache ? ZERN::ArrayBytes(*m_cache) : ZERN::ByteSpan()));
    } else if (m_ptrStream != &target) {
      const uint64_t size = GetCount() * sizeof(T);
      uint64_t written = 0;
      ThrowIfFailed(helper::SeekToHead(*m_ptrStream));
      ThrowIfFailed(helper::SeekToHead(target));
      ThrowIfFailed(m_ptrStream->CopyTo(&target, size, nullptr, &written));
      ThrowIfFailed(written == size ? helper::Resize(target, size) : STG_E_READFAULT);
    }
    return S_OK;
  }

 private:
  void SeekToIndex(uint64_t index) const {
    ThrowIfFailed(m_ptrStream ? COMHelper::IStreamHelper::SeekTo(*m_ptrStream, index * sizeof(T)) : E_FAIL);
  }

  T ReadAt(uint64_t index) const {
    T record{};
    SeekToIndex(index);
    ThrowIfFailed(COMHelper::IStreamHelper::ReadExactly(*m_ptrStream, ZERN::WritableRecordBytes(record)));
    return record;
  }

  void PrepareWrite() {
    if (!m_ptrStream) {
      CComPtr<IStorage> ptrStorage;
      CComPtr<IStream> ptrScratch;
      ThrowIfFailed(CreateTemporaryStorage(ptrStorage));
      ThrowIfFailed(ptrStorage->CreateStream(u"Temporary", ptrScratch));
      AssignTo(*ptrScratch);
      m_ptrStream = ptrScratch;
    }
    m_cache.reset();
  }

  CComPtr<IStream> m_ptrStream;
  std::optional<std::vector<T>> m_cache;
};
