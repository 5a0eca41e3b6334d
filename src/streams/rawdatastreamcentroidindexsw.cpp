/*
 * Fills its records from one of two sources: newer files have them in the stream, and older ones
 * get them derived from the centroid index. The status and that index must therefore be loaded
 * first. Look-ups of scan and channel go through GetIndexInfo, which takes event number 0 as no
 * entry.
 */
#include "streams/rawdatastreamcentroidindexsw.h"

#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatus.h"

HRESULT CRawDataStreamCentroidIndexSW::Load(IStream* ptrIStream,
                                            const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus,
                                            const std::shared_ptr<CRawDataStreamSpectrumIndex>& ptrStmCentroidIdx) {
  static constexpr uint16_t kThresholds[] = {60};
  static constexpr VersionInfo<CentroidIndexSWInfo> kVersions[] = {{sizeof(CentroidIndexSWInfo), ConvertVer01}};
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  ZERN_CHECK_ARG_PTR(ptrStmCentroidIdx);

  return LoadOnce([&] {
    const uint32_t count = ptrStmStatus->GetTotalSpectrum(SpectrumDataType_Centroid);
    // Format versions below 60 come out as structure version 0, for which the stream itself is not
    // read.
    const uint16_t structVer = GetStructVersion(kThresholds, ptrStmStatus->GetFormatVersion());
    // Making records up ends, with a failure, at the first one that the index lacks.
    return structVer == 0 ? MakeRecords(kVersions, count, ptrStmCentroidIdx.get())
                          : LoadRecords(ptrIStream, count, __PRETTY_FUNCTION__);
  });
}

// `readIndex` counts from 0 and index numbers from 1, so record 0 is made from index number 1. The
// channel stays 0. The cast relies on Load passing the centroid index as `lParam`.
HRESULT CRawDataStreamCentroidIndexSW::ConvertVer01(CentroidIndexSWInfo& record, uint32_t readIndex,
                                                    const CRawDataStream* lParam) {
  const auto pScanIndexInfo = static_cast<const CRawDataStreamSpectrumIndex*>(lParam)->GetIndexInfo(readIndex + 1);
  ZERN_CHECK_INVARIANT(pScanIndexInfo);
  record = {.sw_scan_index = pScanIndexInfo->scan_no, .sw_event_no = pScanIndexInfo->event_no};
  return S_OK;
}

HRESULT CRawDataStreamCentroidIndexSW::AddCentroidIndexSW(uint32_t indexNo, const CentroidIndexSWInfo& swInfo) {
  ZERN_CHECK_ARG(indexNo > 0);
  const auto lock = LockStream();
  // Existing records cannot be replaced: with 5 records, index number 5 is refused and 6 is
  // accepted.
  ZERN_CHECK_INVARIANT_AS("false", indexNo > GetRecordCount());
  SetRecord(indexNo, swInfo);
  return S_OK;
}

std::optional<CentroidIndexSWInfo> CRawDataStreamCentroidIndexSW::GetIndexInfoFromScanNo(
    uint32_t scanNo, const std::shared_ptr<CRawDataStreamRetentionTime>& ptrStmRT) const {
  ZERN_CHECK_ARG_OR(scanNo > 0, std::nullopt);
  ZERN_CHECK_ARG_OR_AS("ptrStmRT != 0", ptrStmRT, std::nullopt);
  return GetIndexInfo(ptrStmRT->GetIndexNo(scanNo, SpectrumDataType_Centroid));
}

uint32_t CRawDataStreamCentroidIndexSW::GetSWScanNo(uint32_t indexNo) const {
  const std::optional<CentroidIndexSWInfo> swInfo = GetIndexInfo(indexNo);
  // A stored 0 means SW scan 1, which leaves the result 0 free for a missing entry.
  return swInfo ? swInfo->sw_scan_index + 1 : 0;
}

int16_t CRawDataStreamCentroidIndexSW::GetChannelNo(uint32_t indexNo) const {
  return static_cast<int16_t>(GetIndexInfo(indexNo).value_or(CentroidIndexSWInfo{}).channel_no);
}

// Searches backwards past trailing spectra without an entry and takes the first number found,
// without comparing it to earlier ones.
uint32_t CRawDataStreamCentroidIndexSW::GetMaxSWScanNo() const {
  for (uint32_t indexNo = GetRecordCount(); indexNo > 0; --indexNo)
    if (const uint32_t swScanNo = GetSWScanNo(indexNo); swScanNo != 0) return swScanNo;
  return 0;
}
