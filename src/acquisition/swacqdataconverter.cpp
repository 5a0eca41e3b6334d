#include "acquisition/swacqdataconverter.h"

#include "platform/check.h"

CSWAcqDataConverter::CSWAcqDataConverter(const std::vector<SWEventChannelInfo>& swEventChannelInfos) {
  for (const SWEventChannelInfo& info : swEventChannelInfos)
    m_mapEvents[info.first] = std::make_shared<CSWAcqDataConverterEachEvent>(info);
}

HRESULT CSWAcqDataConverter::IncrementSWScanNo(uint32_t fwScanNo) {
  CountScan(fwScanNo, fwScanNo);
  return S_OK;
}

HRESULT CSWAcqDataConverter::ConvertAcqData(RealtimeAcquisitionDataPtr& ptrISWAcqData,
                                            const RealtimeAcquisitionDataPtr& ptrIAcqData) const {
  ZERN_CHECK_ARG_AS("0 != ptrIAcqData", ptrIAcqData != nullptr);
  ptrISWAcqData = std::make_shared<CZERNRealtimeAcquisitionData>(std::vector{ptrIAcqData});
  ptrISWAcqData->SetSWScanNo(m_swScanNo);
  return S_OK;
}

bool CSWAcqDataConverter::HasFWAcqData(int16_t swEventNo) const {
  ZERN_CHECK_INVARIANT_OR(swEventNo > 0, false);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  return ptrSWAcqDataEvent && ptrSWAcqDataEvent->HasFWAcqData();
}

bool CSWAcqDataConverter::IsSameLoopNo(int16_t swEventNo, uint32_t loopNo) const {
  ZERN_CHECK_INVARIANT_OR(swEventNo > 0, false);
  ZERN_CHECK_INVARIANT_OR(loopNo > 0, false);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  return ptrSWAcqDataEvent && ptrSWAcqDataEvent->IsSameLoopNo(loopNo);
}

HRESULT CSWAcqDataConverter::ClearFWAcqData(int16_t swEventNo) {
  ZERN_CHECK_ARG(swEventNo > 0);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  return ptrSWAcqDataEvent ? ptrSWAcqDataEvent->ClearFWAcqData() : E_FAIL;
}

HRESULT CSWAcqDataConverter::RegistFWAcqData(int16_t swEventNo, const RealtimeAcquisitionDataPtr& ptrIAcqData) {
  ZERN_CHECK_ARG(swEventNo > 0);
  ZERN_CHECK_ARG_AS("0 != ptrIAcqData", ptrIAcqData != nullptr);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  return ptrSWAcqDataEvent ? ptrSWAcqDataEvent->RegistFWAcqData(ptrIAcqData) : E_FAIL;
}

bool CSWAcqDataConverter::IsGatherAcqData(int16_t swEventNo) const {
  ZERN_CHECK_INVARIANT_OR(swEventNo > 0, false);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  return ptrSWAcqDataEvent && ptrSWAcqDataEvent->IsGatherAcqData();
}

HRESULT CSWAcqDataConverter::IncrementSWScanNoForMRM(int16_t swEventNo) {
  ZERN_CHECK_ARG(swEventNo > 0);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  if (!ptrSWAcqDataEvent) return E_FAIL;

  uint32_t topFwScanNo = 0;
  uint32_t lastFwScanNo = 0;
  ZERN_TRY(ptrSWAcqDataEvent->GetTopLastFwScanNo(topFwScanNo, lastFwScanNo));
  CountScan(topFwScanNo, lastFwScanNo);
  return S_OK;
}

HRESULT CSWAcqDataConverter::AggregateAcqData(RealtimeAcquisitionDataPtr& ptrISWAcqData, int16_t swEventNo) const {
  ZERN_CHECK_ARG(swEventNo > 0);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  if (!ptrSWAcqDataEvent) return E_FAIL;

  ZERN_TRY(ptrSWAcqDataEvent->AggregateAcqData(ptrISWAcqData));
  ptrISWAcqData->SetSWScanNo(m_swScanNo);
  return S_OK;
}

std::shared_ptr<CSWAcqDataConverterEachEvent> CSWAcqDataConverter::GetSWAcqDataEventPointer(int16_t swEventNo) const {
  ZERN_CHECK_INVARIANT_OR(swEventNo > 0, nullptr);
  const auto it = m_mapEvents.find(swEventNo);
  return it == m_mapEvents.end() ? nullptr : it->second;
}

void CSWAcqDataConverter::CountScan(uint32_t topFwScanNo, uint32_t lastFwScanNo) {
  // The difference wraps, so that a counter that goes back is a gap too.
  m_swScanNo += topFwScanNo - m_lastFwScanNo > 1 ? 2 : 1;
  m_lastFwScanNo = lastFwScanNo;
}
