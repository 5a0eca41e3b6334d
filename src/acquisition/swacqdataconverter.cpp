/*
 * Passes firmware spectra on as SW acquisitions by two paths: an ordinary event's spectrum is
 * wrapped at once, while those of an event with channels wait in a collector found by SW event
 * number. On both paths the counting call leaves its number in `m_swScanNo` and the converting
 * call stamps that onto the result, so counting has to come first.
 */
#include "acquisition/swacqdataconverter.h"

#include "platform/check.h"

CSWAcqDataConverter::CSWAcqDataConverter(const std::vector<SWEventChannelInfo>& swEventChannelInfos) {
  // Of two entries with the same event number, the later one replaces the earlier.
  for (const SWEventChannelInfo& info : swEventChannelInfos)
    m_mapEvents[info.first] = std::make_shared<CSWAcqDataConverterEachEvent>(info);
}

HRESULT CSWAcqDataConverter::IncrementSWScanNo(uint32_t fwScanNo) {
  // The default channel count of 1 makes this a complete group, so `Add` returns a number at once.
  // From a fresh start, counters 0, 1 and 3 give SW scans 1, 2 and 4, as the missing counter 2
  // costs one number.
  m_swScanNo = m_numbering.Add({.fw_scan_no = fwScanNo});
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
  // Only the collected spectra go. The numbering keeps its open group, and settles what a
  // cut-short loop means for the gap when the next group opens.
  return ptrSWAcqDataEvent ? ptrSWAcqDataEvent->ClearFWAcqData() : E_FAIL;
}

HRESULT CSWAcqDataConverter::RegistFWAcqData(int16_t swEventNo, int16_t channelNo,
                                             const RealtimeAcquisitionDataPtr& ptrIAcqData) {
  ZERN_CHECK_ARG(swEventNo > 0);
  ZERN_CHECK_ARG_AS("0 != ptrIAcqData", ptrIAcqData != nullptr);
  const auto ptrSWAcqDataEvent = GetSWAcqDataEventPointer(swEventNo);
  if (!ptrSWAcqDataEvent) return E_FAIL;

  ZERN_TRY(ptrSWAcqDataEvent->RegistFWAcqData(ptrIAcqData));
  // With three channels in one loop, the first two calls leave the group's number at 0 and the
  // third assigns it.
  m_numbering.Add({.sw_event_no = swEventNo,
                   .channel_no = channelNo,
                   .channel_count = ptrSWAcqDataEvent->GetChannelCount(),
                   .loop_no = ptrIAcqData->GetLoopNo(),
                   .fw_scan_no = ptrIAcqData->GetFWTopScanNo()});
  return S_OK;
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

  // The numbering has counted the channels as they were registered.
  ZERN_CHECK_INVARIANT(ptrSWAcqDataEvent->IsGatherAcqData() && m_numbering.GetGroupSWScanNo() != 0);
  // The numbering holds one group at a time, so its number has to be read before a spectrum of
  // another event or loop is added.
  m_swScanNo = m_numbering.GetGroupSWScanNo();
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
