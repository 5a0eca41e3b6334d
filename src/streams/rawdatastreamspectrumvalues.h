#pragma once

#include <cstdint>
#include <optional>

#include "streams/rawdatastreamrecords.h"
#include "streams/rawdatastreamstatus.h"

/// What the TIC and BPC streams have in common: one record for each spectrum of a type, by its index number from 1, so
/// that a chromatogram can be drawn without reading spectra.
template <class Record>
class CRawDataStreamSpectrumValues : public CRawDataStreamRecords<Record> {
 public:
  /// 0 without a "Status".
  uint32_t GetTotalSpectrumCount(const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) const {
    return ptrStmStatus ? ptrStmStatus->GetTotalSpectrum(m_eSpectrumDataType) : 0;
  }

  /// Reads, once, a record for each spectrum that "Status" counts. Those that the stream lacks read as zeros, and so do
  /// the missing bytes of one that it cuts short.
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
    ZERN_CHECK_ARG_PTR(ptrIStream);
    return this->LoadOnce([&] {
      const uint32_t count = GetTotalSpectrumCount(ptrStmStatus);
      const HRESULT hr =
          this->LoadRecords(ptrIStream, count, __PRETTY_FUNCTION__, CRawDataStream::CutRecord::kZeroFilled);
      if (SUCCEEDED(hr)) m_loadedSpectrumCount = count;
      return hr;
    });
  }

 protected:
  CRawDataStreamSpectrumValues(std::u16string_view name, std::shared_ptr<std::recursive_mutex> ptrLock,
                               ZERNSpectrumDataType eSpectrumDataType)
      : CRawDataStreamRecords<Record>(name, std::move(ptrLock)), m_eSpectrumDataType(eSpectrumDataType) {}

  void ResetHeader() override { m_loadedSpectrumCount = 0; }

  std::optional<Record> FindRecord(uint32_t indexNo) const {
    if (indexNo == 0 || (indexNo > m_loadedSpectrumCount && indexNo > this->GetRecordCount())) return std::nullopt;
    return this->GetRecord(indexNo);
  }

 private:
  ZERNSpectrumDataType m_eSpectrumDataType;
  uint32_t m_loadedSpectrumCount = 0;  // more than the records that are held when the stream was short
};
