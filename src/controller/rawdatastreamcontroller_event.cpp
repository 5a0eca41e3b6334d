// Events and segments.

#include "controller/rawdatastreamcontroller.h"

using ZERN::BoundStreams;

// Answers questions about a run's events and segments: how many there are, which FW and SW numbers
// belong together, and what settings an FW event has. Queries on the event table or the SW status
// let BindStreams fill a local BoundStreams with the streams that a flag names, then ask one of
// them; queries on the FW status alone load just that object through GetAndLoad. Event, segment
// and index arguments are checked before a stream is touched and count from 1.
// GetSWEventNoFromSWScanNo has no lookup of its own but chains the public queries, so each of its
// steps binds anew.
HRESULT CRawDataStreamController::GetFWEventInfo(std::vector<int16_t>& vectorFWEventNo,
                                                 const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
  ZERN_CHECK_ARG(swEventNo > 0);
  vectorFWEventNo.clear();

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  run.ptrStmEventInfo->GetFWEventInfo(vectorFWEventNo, swEventNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetFWEventNo(int16_t& fwEventNo, const MapStreamInfo& mapStreamInfo,
                                               int16_t swEventNo, int16_t channelNo) {
  ZERN_CHECK_ARG(swEventNo > 0);
  // Zero is a legal channel number here, whereas event numbers start at 1.
  ZERN_CHECK_ARG(channelNo >= 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  // A lookup without a match gives S_FALSE, which SUCCEEDED() accepts, so callers have to compare
  // with S_OK before they use fwEventNo.
  return run.ptrStmEventInfo->GetFWEventNo(fwEventNo, swEventNo, channelNo) ? S_OK : S_FALSE;
}

// Selects by precursor and product m/z instead of by channel, and therefore answers with a list.
// As in the channel form, S_FALSE means that nothing matched.
HRESULT CRawDataStreamController::GetFWEventNo(std::vector<int16_t>& vectorFWEventNo,
                                               const MapStreamInfo& mapStreamInfo, int16_t swEventNo,
                                               ZERN::Nmz precursorMz, ZERN::Nmz productMz) {
  ZERN_CHECK_ARG(swEventNo > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  const bool found = run.ptrStmEventInfo->GetFWEventNoByTransition(vectorFWEventNo, swEventNo, precursorMz, productMz);
  return found ? S_OK : S_FALSE;
}

HRESULT CRawDataStreamController::GetSWEventInfo(SWEventInfo& pairSWEventInfo, const MapStreamInfo& mapStreamInfo,
                                                 int16_t fwEventNo) {
  ZERN_CHECK_ARG(fwEventNo > 0);
  // Reset before binding, so that a failed bind leaves an empty pair instead of the answer to an
  // earlier call.
  pairSWEventInfo = {};

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  pairSWEventInfo = run.ptrStmEventInfo->GetSWEventInfo(fwEventNo);
  return S_OK;
}

// The bool has no room for an error: a bad event number and a failed bind both give false, so
// false does not prove that the event has no channels.
bool CRawDataStreamController::HasChannel(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
  ZERN_CHECK_ARG_OR(swEventNo > 0, false);

  BoundStreams run;
  // The order of the operands matters, because ptrStmEventInfo may only be followed once the bind
  // has succeeded.
  return SUCCEEDED(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__)) &&
         run.ptrStmEventInfo->HasChannel(swEventNo);
}

// The count is written only after a successful bind; on failure it keeps the caller's value,
// whereas GetTotalEvent zeroes its output first.
HRESULT CRawDataStreamController::GetFWEventTotalCount(int16_t& count, const MapStreamInfo& mapStreamInfo) {
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  count = run.ptrStmEventInfo->GetFWEventTotalCount();
  return S_OK;
}

HRESULT CRawDataStreamController::GetSWEventTotalCount(int16_t& count, const MapStreamInfo& mapStreamInfo) {
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  count = run.ptrStmEventInfo->GetSWEventTotalCount();
  return S_OK;
}

HRESULT CRawDataStreamController::GetTotalEvent(int16_t& totalEvent, const MapStreamInfo& mapStreamInfo) {
  totalEvent = 0;

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  totalEvent = ptrStmStatus->GetTotalEvent();
  return S_OK;
}

HRESULT CRawDataStreamController::GetTotalSegment(int16_t& totalSegment, const MapStreamInfo& mapStreamInfo) {
  totalSegment = 0;

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  totalSegment = ptrStmStatus->GetTotalSegment();
  return S_OK;
}

// The output is reset after the argument check. A rejected segmentNo leaves eventCount as it was,
// while a failed load leaves 0.
HRESULT CRawDataStreamController::GetEventCountInSegment(int16_t& eventCount, const MapStreamInfo& mapStreamInfo,
                                                         int16_t segmentNo) {
  ZERN_CHECK_ARG(segmentNo > 0);
  eventCount = 0;

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  eventCount = ptrStmStatus->GetEventCountInSegment(segmentNo);
  return S_OK;
}

// SW counterpart of GetEventCountInSegment. It needs the SW status, which is reached through a
// bound run and not through GetAndLoad.
HRESULT CRawDataStreamController::GetSWEventCountInSegment(int16_t& eventCount, const MapStreamInfo& mapStreamInfo,
                                                           int16_t segmentNo) {
  ZERN_CHECK_ARG(segmentNo > 0);
  eventCount = 0;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kStatusSW, __PRETTY_FUNCTION__));
  eventCount = run.ptrStmStatusSW->GetEventCountInSegment(segmentNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo, int16_t segmentNo,
                                             int16_t index) {
  ZERN_CHECK_ARG(segmentNo > 0);
  ZERN_CHECK_ARG(index > 0);
  // Since real event numbers start at 1, -1 cannot be mistaken for one when the load fails.
  eventNo = -1;

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  eventNo = ptrStmStatus->GetEventNo(segmentNo, index);
  return S_OK;
}

HRESULT CRawDataStreamController::GetSWEventNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo,
                                               int16_t segmentNo, int16_t index) {
  ZERN_CHECK_ARG(segmentNo > 0);
  ZERN_CHECK_ARG(index > 0);
  swEventNo = -1;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kStatusSW, __PRETTY_FUNCTION__));
  swEventNo = run.ptrStmStatusSW->GetEventNo(segmentNo, index);
  return S_OK;
}

HRESULT CRawDataStreamController::GetFWEventNoFromFWScanNo(int16_t& fwEventNo, const MapStreamInfo& mapStreamInfo,
                                                           uint32_t fwScanNo) {
  BoundStreams run;
  // No data type comes with the scan number, so both indexes are bound before the event is looked
  // up.
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kBothIndexes, __PRETTY_FUNCTION__));
  fwEventNo = run.GetEventNo(fwScanNo);
  return S_OK;
}

// Goes from the SW scan to its FW scans, from the first of these to its FW event, and from there
// to the SW event. One FW scan is enough, since the FW scans behind one SW scan belong to the same
// SW event.
HRESULT CRawDataStreamController::GetSWEventNoFromSWScanNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo,
                                                           uint32_t swScanNo) {
  std::vector<uint32_t> vectorFWScanNo;
  ZERN_TRY(this->GetFWScanInfo(vectorFWScanNo, mapStreamInfo, swScanNo));
  // Guards front() against an empty list, and stops scan number 0, which stands for "no scan",
  // from entering the next lookup.
  ZERN_CHECK_INVARIANT(vectorFWScanNo.size() > 0 && vectorFWScanNo.front() > 0);

  int16_t fwEventNo = 0;
  ZERN_TRY(this->GetFWEventNoFromFWScanNo(fwEventNo, mapStreamInfo, vectorFWScanNo.front()));
  SWEventInfo pairSWEventInfo;
  ZERN_TRY(this->GetSWEventInfo(pairSWEventInfo, mapStreamInfo, fwEventNo));
  swEventNo = pairSWEventInfo.first;
  return S_OK;
}

// Binds in two stages: the retention time entry tells which spectra the scan has, and only then is
// the index of the chosen type bound. When the scan has no entry or no spectrum of the wanted
// types, the result is S_FALSE with eventNo 0.
HRESULT CRawDataStreamController::ScanNoToEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo,
                                                  SpectrumDataType spectrumDataType, uint32_t scanNo) {
  ZERN_CHECK_ARG(scanNo > 0);
  eventNo = 0;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kRetentionTime, __PRETTY_FUNCTION__));
  const auto rtInfo = run.ptrStmRT->GetRtInfo(scanNo);
  if (!rtInfo || !rtInfo->HasSpectrum(spectrumDataType)) return S_FALSE;

  // Centroid wins when it is both asked for and present. If both types are asked for and
  // index_no.centroid is 0, the profile index is used instead.
  const bool useCentroid = spectrumDataType.centroid && rtInfo->index_no.centroid != 0;
  const ZERNSpectrumDataType type = useCentroid ? SpectrumDataType_Centroid : SpectrumDataType_Profile;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::IndexOf(type), __PRETTY_FUNCTION__));
  const int16_t storedEventNo = run.GetEventNo(scanNo, type);
  // The scan is known to have a spectrum by now, so an event number below 1 means inconsistent
  // data and is reported as an error, not as S_FALSE. The output is assigned after this check and
  // thus stays 0.
  ZERN_CHECK_INVARIANT_AS("pScanIndex && pScanIndex->event_no > 0", storedEventNo > 0);
  eventNo = storedEventNo;
  return S_OK;
}

HRESULT CRawDataStreamController::GetIntegratingRange(ZERN::Nmz& integStartMz, ZERN::Nmz& integEndMz,
                                                      const MapStreamInfo& mapStreamInfo, int16_t fwEventNo) {
  ZERN_CHECK_ARG(fwEventNo > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  // The status returns both limits as a pair, which std::tie spreads over the two outputs. Neither
  // is touched when the load fails.
  std::tie(integStartMz, integEndMz) = ptrStmStatus->GetIntegratingRange(fwEventNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetRepeatTime(uint32_t& repeatTime, const MapStreamInfo& mapStreamInfo,
                                                int16_t fwEventNo) {
  ZERN_CHECK_ARG(fwEventNo > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  repeatTime = ptrStmStatus->GetRepeatTime(fwEventNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetPolarity(ZERNSpecChromData::Polarity& polarity, const MapStreamInfo& mapStreamInfo,
                                              int16_t fwEventNo) {
  ZERN_CHECK_ARG(fwEventNo > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  polarity = ptrStmStatus->GetPolarity(fwEventNo);
  return S_OK;
}

// The type of the first argument selects the overload, and the two read different status values:
// this one takes the polarity in the form used for calibration.
HRESULT CRawDataStreamController::GetPolarity(ZERNPolarity& polarity, const MapStreamInfo& mapStreamInfo,
                                              int16_t fwEventNo) {
  ZERN_CHECK_ARG(fwEventNo > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  polarity = ptrStmStatus->GetPolarityForCalibration(fwEventNo);
  return S_OK;
}

// The text under which a failed load of "Status" is logged where no HRESULT can be returned.
constexpr char kStatusLoads[] = "(((HRESULT)(GetAndLoad(ptrStmStatus, mapStreamInfo))) >= 0)";

// With no HRESULT to return, a failed load is logged and answered with ZERN_PULSE_FREQUENCY_2.
// Callers cannot tell this from a run that really has that frequency.
ZERNPulseFrequency CRawDataStreamController::GetPulseFrequency(const MapStreamInfo& mapStreamInfo) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_CHECK_INVARIANT_OR_AS(kStatusLoads, SUCCEEDED(GetAndLoad(ptrStmStatus, mapStreamInfo)), ZERN_PULSE_FREQUENCY_2);
  return ptrStmStatus->GetPulseFrequency();
}

ZERNPulseFrequency CRawDataStreamController::GetPulseFrequencyForCompatibility(ZERN::Nmz maxMz,
                                                                               const MapStreamInfo& mapStreamInfo) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  // The fallback is the same as in GetPulseFrequency and does not depend on maxMz.
  ZERN_CHECK_INVARIANT_OR_AS(kStatusLoads, SUCCEEDED(GetAndLoad(ptrStmStatus, mapStreamInfo)), ZERN_PULSE_FREQUENCY_2);
  return ptrStmStatus->GetPulseFrequencyForCompatibility(maxMz);
}
