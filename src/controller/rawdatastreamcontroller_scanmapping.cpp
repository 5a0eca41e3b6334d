// Firmware scans and the software scans that they make up.

#include "controller/rawdatastreamcontroller.h"
#include "reader/rawdatafwswconverter.h"

using ZERN::BoundStreams;

HRESULT CRawDataStreamController::GetSWScanInfo(SWScanInfo& pairSWScanInfo, const MapStreamInfo& mapStreamInfo,
                                                uint32_t fwScanNo) {
  pairSWScanInfo = {};
  if (fwScanNo == 0) return S_FALSE;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kCentroidIndexSW, __PRETTY_FUNCTION__));
  return ZERN::CRawDataFWSWConverter(run.ptrStmRT, run.ptrStmCentroidIdxSW).Convert(pairSWScanInfo, fwScanNo);
}

HRESULT CRawDataStreamController::GetFWScanInfo(std::vector<uint32_t>& vectorFWScanNo,
                                                const MapStreamInfo& mapStreamInfo, uint32_t swScanNo) {
  vectorFWScanNo.clear();
  if (swScanNo == 0) return S_FALSE;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kScanConverter, __PRETTY_FUNCTION__));
  const auto [first, last] = run.GetFWScanSpan(swScanNo);
  for (uint32_t scanNo = first; scanNo != 0 && scanNo <= last; ++scanNo) vectorFWScanNo.push_back(scanNo);
  return S_OK;
}

bool CRawDataStreamController::IsValidFWScan(uint32_t fwScanNo, const MapStreamInfo& mapStreamInfo) {
  BoundStreams run;
  return SUCCEEDED(BindStreams(run, mapStreamInfo, BoundStreams::kScanValidity, __PRETTY_FUNCTION__)) &&
         run.IsValidFWScan(fwScanNo);
}

bool CRawDataStreamController::IsValidSWScan(uint32_t swScanNo, const MapStreamInfo& mapStreamInfo) {
  BoundStreams run;
  return SUCCEEDED(BindStreams(run, mapStreamInfo, BoundStreams::kScanConverter, __PRETTY_FUNCTION__)) &&
         run.IsValidSWScan(swScanNo);
}

HRESULT CRawDataStreamController::GetFWScanTotalCount(uint32_t& count, const MapStreamInfo& mapStreamInfo) {
  count = 0;
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kRetentionTime, __PRETTY_FUNCTION__));
  count = run.ptrStmRT->GetScanCount();
  return S_OK;
}

HRESULT CRawDataStreamController::GetSWScanTotalCount(uint32_t& count, const MapStreamInfo& mapStreamInfo) {
  count = 0;
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kScanConverter, __PRETTY_FUNCTION__));
  count = run.ptrStmScanConverter->GetScanCount();
  return S_OK;
}

HRESULT CRawDataStreamController::GetTotalScan(uint32_t& totalScan, const MapStreamInfo& mapStreamInfo) {
  totalScan = 0;
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kStatus, __PRETTY_FUNCTION__));
  totalScan = run.ptrStmStatus->GetTotalScan();
  return S_OK;
}
