#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/check.h"
#include "streams/istreamhelper.h"
#include "streams/streamnames.h"

/// The base of the classes that each read and write one stream of a raw-data file.
///
/// An object is empty until it is loaded from its stream or receives acquired records; from then on what it holds is
/// the truth, and `Load` gives S_FALSE. All objects of a file share one lock, which loading, saving and adding take.
/// Queries do not. A failure of scratch space is thrown.
class CRawDataStream {
 public:
  CRawDataStream(std::u16string_view name, std::shared_ptr<std::recursive_mutex> ptrLock)
      : m_name(name), m_ptrLock(std::move(ptrLock)) {}
  CRawDataStream(const CRawDataStream&) = delete;
  CRawDataStream& operator=(const CRawDataStream&) = delete;
  virtual ~CRawDataStream() = default;

  std::u16string_view GetStreamName() const { return m_name; }
  bool IsDirty() const { return m_dirty; }
  void ClearDirty() { m_dirty = false; }

  /// Makes the object empty again.
  virtual HRESULT Initialize();

  /// Empties the object and prepares it for an acquisition of about `count` records. S_FALSE for a count of 0.
  virtual HRESULT InitialAllocate(uint32_t count);

  /// Finishes what an acquisition has left open.
  virtual HRESULT Tidy(IStream* pIStream);

  /// Makes the stream hold what the object holds. An empty object leaves a stream that has content alone.
  virtual HRESULT Save(IStream* ptrIStream) = 0;

  /// Of the stream as it is stored.
  virtual HRESULT GetCheckSumInStream(uint16_t& checkSum, IStream* ptrIStream);
  virtual HRESULT GetStreamSizeInStream(uint64_t& size, IStream* ptrIStream);

  /// Of what `Save` would write.
  virtual uint16_t GetCheckSum4Save() const = 0;
  virtual uint64_t GetStreamSize4Save() const = 0;

  /// The sum of the little-endian 16-bit words. An odd last byte does not count.
  static uint16_t CalculateCheckSum(ZERN::ByteSpan bytes);

  /// One stored layout of a record. Each layout extends the one before it, so a record is read into the zeroed current
  /// layout and then passes through the converters of all later ones. The first converter makes the whole record for
  /// files that do not store it; `lParam` is a stream that it may ask. A null converter has nothing to do.
  template <class Record>
  struct VersionInfo {
    uint32_t size = 0;
    HRESULT (*convert)(Record& record, uint32_t readIndex, const CRawDataStream* lParam) = nullptr;
  };

  /// The layout, from 1, that a format version uses, given the first format version of each. 0: not stored.
  static uint16_t GetStructVersion(std::span<const uint16_t> thresholds, uint16_t formatVersion);

  /// Takes one record of layout `structVer` off the front of `stored` and converts it. Missing bytes count as zeros.
  template <class Record>
  static HRESULT ReadAccordingVersion(Record& record, uint16_t structVer,
                                      std::span<const VersionInfo<std::type_identity_t<Record>>> vectorVersionInfo,
                                      ZERN::ByteSpan& stored, uint32_t readIndex,
                                      const CRawDataStream* lParam = nullptr) {
    ZERN_CHECK_ARG_AS("static_cast<WORD>(vectorVersionInfo.size()) >= structVer",
                      vectorVersionInfo.size() >= structVer);
    const size_t size = structVer == 0 ? 0 : std::min<size_t>(vectorVersionInfo[structVer - 1].size, stored.size());
    Record buffer{};
    std::copy_n(stored.begin(), size, ZERN::WritableRecordBytes(buffer).begin());
    stored = stored.subspan(size);

    for (const auto& versionInfo : vectorVersionInfo.subspan(structVer)) {
      if (!versionInfo.convert) continue;
      ZERN_TRY_AS("versionInfo.second(buffer, readIndex, lParam)", versionInfo.convert(buffer, readIndex, lParam));
    }
    record = buffer;
    return S_OK;
  }

 protected:
  /// Drops the held records and makes room for `count`. S_FALSE for a count of 0.
  virtual HRESULT Allocate(uint32_t count);
  /// The InitialAllocate of a stream that has an Allocate.
  HRESULT InitializeAndAllocate(uint32_t count);
  virtual void ReleaseData() {}
  virtual void ResetHeader() {}

  [[nodiscard]] std::unique_lock<std::recursive_mutex> LockStream() const { return std::unique_lock(*m_ptrLock); }

  /// Every operation that allocates or changes records says so, or a later Load or Save would lose them.
  void MarkAsHoldingData() { m_holdsData = true; }
  bool HoldsData() const { return m_holdsData; }

  /// The frame of every Load: under the lock, runs `read` and returns its result, unless the object holds data.
  template <class ReadFunction>
  HRESULT LoadOnce(ReadFunction read) {
    const auto lock = LockStream();
    if (m_holdsData) return S_FALSE;
    const HRESULT hr = read();
    m_holdsData = SUCCEEDED(hr);
    return hr;
  }

  /// The frame of every Save: under the lock, runs `write(stream)`, unless that would wipe out unread content.
  /// `operation` is that Save, whose line a null stream logs.
  template <class WriteFunction>
  HRESULT SaveWith(IStream* ptrIStream, const char* operation, WriteFunction write) {
    ZERN_CHECK_ARG_FOR(operation, "ptrIStream != 0", ptrIStream != nullptr);
    const auto lock = LockStream();
    uint64_t storedSize = 0;
    if (!m_holdsData) ZERN_RETURN_IF_FAILED(COMHelper::IStreamHelper::GetSize(*ptrIStream, storedSize));
    return storedSize == 0 ? write(*ptrIStream) : S_OK;
  }

  /// Saves the pieces one after another as the whole stream, for the Save named `operation`.
  HRESULT SaveBytes(IStream* ptrIStream, const char* operation, std::initializer_list<ZERN::ByteSpan> pieces);

  /// What Read makes of a last record that the stream cuts short.
  enum class CutRecord { kDropped, kZeroFilled };

  /// Reads, in one call, the records at the start of a stream: `maxCount`, or as many as it has. With uint8_t it
  /// reads the bytes for ReadAccordingVersion.
  template <class Record>
  static HRESULT Read(std::vector<Record>& buffer, IStream* ptrIStream, uint64_t maxCount = UINT64_MAX,
                      CutRecord cutRecord = CutRecord::kDropped) {
    ZERN_CHECK_ARG_PTR(ptrIStream);
    uint64_t size = 0;
    ZERN_TRY(COMHelper::IStreamHelper::GetSize(*ptrIStream, size));
    const bool keepsCutRecord = cutRecord == CutRecord::kZeroFilled && size % sizeof(Record) != 0;
    buffer.assign(std::min(maxCount, size / sizeof(Record) + (keepsCutRecord ? 1 : 0)), Record{});
    const std::span<uint8_t> bytes = ZERN::WritableArrayBytes(buffer);
    return ZERN_LOGGED_AS(
        "ptrIStream->Read(&buffer[0], (DWORD)buffer.size(), &resultSize)",
        COMHelper::IStreamHelper::ReadFromHead(*ptrIStream, bytes.first(std::min(bytes.size(), size))));
  }

  /// Adds the next `size` bytes of the stream to a checksum, as one block.
  static HRESULT AddToCheckSum(uint16_t& checkSum, IStream& stream, uint64_t size);

 private:
  std::u16string_view m_name;  // one of the STMN_ constants
  std::shared_ptr<std::recursive_mutex> m_ptrLock;
  bool m_holdsData = false;
  bool m_dirty = false;  // callers can ask for it and clear it, but nothing sets it
};
