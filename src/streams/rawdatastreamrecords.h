#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "streams/rawdatastream.h"
#include "streams/streambackedvector.h"

/// A stream that is nothing but an array of records, numbered from 1. While acquiring they wait in scratch space; those
/// of a loaded file are in memory.
template <class Record>
class CRawDataStreamRecords : public CRawDataStream {
 public:
  using CRawDataStream::CRawDataStream;

  HRESULT InitialAllocate(uint32_t count) override { return InitializeAndAllocate(count); }

  HRESULT Save(IStream* ptrIStream) override {
    return SaveWith(ptrIStream, __PRETTY_FUNCTION__, [this](IStream& stream) { return m_records.AssignTo(stream); });
  }

  uint16_t GetCheckSum4Save() const override {
    uint16_t checkSum = 0;
    for (uint64_t i = 0, count = m_records.GetCount(); i < count; ++i)
      checkSum += CalculateCheckSum(ZERN::RecordBytes(m_records.GetAt(i)));
    return checkSum;
  }

  uint64_t GetStreamSize4Save() const override { return m_records.GetCount() * sizeof(Record); }

 protected:
  HRESULT Allocate(uint32_t count) override {
    ReleaseData();
    return count == 0 ? S_FALSE : S_OK;
  }

  void ReleaseData() override { m_records.Reset(); }

  uint32_t GetRecordCount() const { return static_cast<uint32_t>(m_records.GetCount()); }

  /// All zeros for a number that has no record.
  Record GetRecord(uint32_t number) const {
    return number == 0 || number > m_records.GetCount() ? Record{} : m_records.GetAt(number - 1);
  }

  /// Zeroed records fill any gap before it.
  void SetRecord(uint32_t number, const Record& record) {
    MarkAsHoldingData();
    m_records.SetAt(number - 1, record);
  }

  /// Takes the first `count` records of the stream, or as many as it has. S_FALSE for a count of 0. Its lines belong
  /// to `operation`, the Load that asks.
  HRESULT LoadRecords(IStream* ptrIStream, uint32_t count, const char* operation,
                      CutRecord cutRecord = CutRecord::kDropped) {
    std::vector<Record> records;
    ZERN_TRY_FOR(operation, "Read(buffer, ptrIStream)", Read(records, ptrIStream, count, cutRecord));
    m_records.Assign(std::move(records));
    return count == 0 ? S_FALSE : S_OK;
  }

  /// Takes all records of the stream, which must be a whole number of them.
  HRESULT AttachAndCache(IStream* ptrIStream) {
    m_records.Attach(ptrIStream);
    const HRESULT hr = m_records.Cache();
    if (FAILED(hr)) m_records.Reset();
    return hr;
  }

  /// Makes up `count` records for a file that does not store them. S_FALSE for a count of 0.
  HRESULT MakeRecords(std::span<const VersionInfo<Record>> vectorVersionInfo, uint32_t count,
                      const CRawDataStream* lParam) {
    std::vector<Record> records;
    ZERN::ByteSpan nothingStored;
    for (uint32_t i = 0; i < count; ++i)
      ZERN_RETURN_IF_FAILED(
          ReadAccordingVersion(records.emplace_back(), 0, vectorVersionInfo, nothingStored, i, lParam));
    m_records.Assign(std::move(records));
    return count == 0 ? S_FALSE : S_OK;
  }

 private:
  StreamBackedVector<Record> m_records;
};
