// The spectrum lists, and what a spectrum request must know about channels.

#include <algorithm>

#include "controller/rawdatastreamcontroller.h"
#include "reader/tofspectrumpairlist.h"

using ZERN::BoundStreams;
using ZERN::TofSpectrumList;

HRESULT CRawDataStreamController::GetSpectrumList(const MapStreamInfo& mapStreamInfo,
                                                  std::shared_ptr<ZERN::TofSpectrumPairList>& specList) {
  return ZERN::TofSpectrumPairList::Create(mapStreamInfo, *m_ptrCollection, specList);
}

HRESULT CRawDataStreamController::GetCentroidTofSpectrumList(const MapStreamInfo& mapStreamInfo,
                                                             std::shared_ptr<TofSpectrumList>& list) {
  return TofSpectrumList::Create(SpectrumDataType_Centroid, mapStreamInfo, *m_ptrCollection, list);
}

HRESULT CRawDataStreamController::GetProfileTofSpectrumList(const MapStreamInfo& mapStreamInfo,
                                                            std::shared_ptr<TofSpectrumList>& list) {
  return TofSpectrumList::Create(SpectrumDataType_Profile, mapStreamInfo, *m_ptrCollection, list);
}

HRESULT CRawDataStreamController::GetFWScansForSpectrum(FWScansByChannel& mapFWScanNo,
                                                        const MapStreamInfo& mapStreamInfo,
                                                        std::span<const uint32_t> swScanNoList) {
  mapFWScanNo.clear();

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo,
                       BoundStreams::kScanConverter | BoundStreams::kBothIndexes | BoundStreams::kEventInfo,
                       __PRETTY_FUNCTION__));
  for (const uint32_t swScanNo : swScanNoList) {
    const auto [first, last] = run.GetFWScanSpan(swScanNo);
    ZERN_CHECK_INVARIANT_AS("vectorFWScanNo.size() > 0 && vectorFWScanNo.front() > 0", first > 0);
    const int16_t fwEventNo = run.GetEventNo(first);
    ZERN_CHECK_ARG(fwEventNo > 0);

    const bool hasChannel = run.ptrStmEventInfo->HasChannel(run.ptrStmEventInfo->GetSWEventNo(fwEventNo));
    for (uint32_t fwScanNo = first; fwScanNo <= last; ++fwScanNo)
      mapFWScanNo[hasChannel ? run.GetEventNo(fwScanNo) : kNoChannel].push_back(fwScanNo);
  }
  for (auto& [fwEventNo, scanNoList] : mapFWScanNo) std::ranges::sort(scanNoList);
  return S_OK;
}

HRESULT CRawDataStreamController::GetTransition(ZERN::Nmz& precursorMz, ZERN::Nmz& productMz,
                                                const MapStreamInfo& mapStreamInfo, int16_t fwEventNo) {
  ZERN_CHECK_ARG(fwEventNo > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  run.ptrStmEventInfo->GetTransition(precursorMz, productMz, fwEventNo);
  return S_OK;
}

bool CRawDataStreamController::IsMRM(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
  ZERN_CHECK_ARG_OR(swEventNo > 0, false);
  BoundStreams run;
  return SUCCEEDED(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__)) &&
         run.ptrStmEventInfo->IsMRM(swEventNo);
}

bool CRawDataStreamController::IsSIM(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
  ZERN_CHECK_ARG_OR(swEventNo > 0, false);
  BoundStreams run;
  return SUCCEEDED(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__)) &&
         run.ptrStmEventInfo->IsSIM(swEventNo);
}
