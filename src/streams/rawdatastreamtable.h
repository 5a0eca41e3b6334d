#pragma once

#include <cstdint>
#include <vector>

#include "streams/rawdatastream.h"

/// A stream that is nothing but an array of records, and that stays in memory also while it is acquired.
template <class Record>
class CRawDataStreamTable : public CRawDataStream {
 public:
  using CRawDataStream::CRawDataStream;

  HRESULT InitialAllocate(uint32_t count) override { return InitializeAndAllocate(count); }

  HRESULT Save(IStream* ptrIStream) override {
    return SaveBytes(ptrIStream, __PRETTY_FUNCTION__, {ZERN::ArrayBytes(m_records)});
  }
  uint16_t GetCheckSum4Save() const override { return CalculateCheckSum(ZERN::ArrayBytes(m_records)); }
  uint64_t GetStreamSize4Save() const override { return ZERN::ArrayBytes(m_records).size(); }

 protected:
  HRESULT Allocate(uint32_t count) override try {
    ReleaseData();
    m_records.reserve(count);
    return count == 0 ? S_FALSE : S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  void ReleaseData() override { m_records = std::vector<Record>(); }

  /// The record of a number from 1, or null.
  const Record* FindRecord(int64_t number) const {
    return number > 0 && static_cast<uint64_t>(number) <= m_records.size() ? &m_records[number - 1] : nullptr;
  }

  std::vector<Record> m_records;
};
