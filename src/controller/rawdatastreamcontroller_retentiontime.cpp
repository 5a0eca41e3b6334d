// Retention times, the scans in a window of time, and the totals of a run.

#include <algorithm>

#include "controller/rawdatastreamcontroller.h"

using ZERN::BoundStreams;
using ZERN::Msec;

namespace {

// Translates between scan numbers and retention times, lists an event's scans in a window of time,
// and reads the totals of a run. Times are turned into scan numbers by the retention time stream,
// and a wanted event is then found by walking the run with FindScanBefore and FindScanAfter. An SW
// scan gets its time from its top FW scan. FW totals come from the FW status and SW totals from
// the SW status. The local helpers work on a run bound by their caller, so the flags given to
// BindStreams must cover what the helpers read.
Msec TimeOfSWScan(const BoundStreams& run, uint32_t swScanNo) { return run.TimeOfScan(run.GetTopFWScanNo(swScanNo)); }

// Lets callers pass null for outputs they do not need. T is deduced from both arguments, so the
// value must have exactly the type of the output.
template <class T>
void WriteIfWanted(T* pOutput, T value) {
  if (pOutput) *pOutput = value;
}

/// The event's scan in the loop of `nearScanNo`: the nearest at or before it, or else the nearest after it.
HRESULT FindEventInLoop(uint32_t& scanNo, const BoundStreams& run, SpectrumDataType types, uint32_t nearScanNo,
                        int16_t eventNo) {
  // Loop number 0 stands for no loop. Comparing against it would accept candidates that have no
  // loop either.
  const uint32_t targetLoopNo = run.GetLoopNoOfScan(nearScanNo, types);
  ZERN_CHECK_INVARIANT_FOR(run.operation, "targetLoopNo != 0", targetLoopNo != 0);

  // The + 1 lets the backward search include nearScanNo itself. If a loop holds events 1 to 3 in
  // scans 7 to 9 and event 3 is wanted near scan 8, the backward search gives 6 from the loop
  // before, which is rejected, and the forward search gives 9.
  for (const uint32_t candidate :
       {run.FindScanBefore(nearScanNo + 1, types, eventNo), run.FindScanAfter(nearScanNo, types, eventNo)}) {
    if (run.GetLoopNoOfScan(candidate, types) != targetLoopNo) continue;
    scanNo = candidate;
    return S_OK;
  }
  return S_FALSE;
}

/// All channels of a loop share one SW scan, so the first channel stands for them.
uint32_t GetLastScanNoInSWEventCentroid(const BoundStreams& run, int16_t swEventNo) {
  // Starts at 0 so that the check below notices a lookup that found no event; the lookup's own
  // result is not used.
  int16_t fwEventNo = 0;
  run.ptrStmEventInfo->GetFWEventNo(fwEventNo, swEventNo, 1);
  ZERN_CHECK_INVARIANT_OR_FOR(run.operation, "(!vectorFWEventNo.empty() && vectorFWEventNo.front() > 0)", fwEventNo > 0,
                              0);

  // With channels the last valid FW scan is taken, without them simply the last one. Either is
  // then converted to its SW scan.
  return run.GetSWScanNo(run.ptrStmEventInfo->HasChannel(swEventNo)
                             ? run.GetLastValidScanNoInEvent(SpectrumDataType_Centroid, fwEventNo)
                             : run.GetLastScanNoInEvent(SpectrumDataType_Centroid, fwEventNo));
}

/// The checks of both forms of GetRangeScanNoInEvent, which `operation` names.
HRESULT CheckWindow(SpectrumDataType spectrumDataType, Msec startRt, Msec endRt, int16_t eventNo,
                    const char* operation) {
  ZERN_CHECK_ARG_FOR(operation, "IsValidSpectrumDataType(spectrumDataType)", IsValidSpectrumDataType(spectrumDataType));
  // Equal bounds are allowed and describe a window of a single instant.
  ZERN_CHECK_ARG_FOR(operation, "startRt <= endRt", startRt <= endRt);
  ZERN_CHECK_ARG_FOR(operation, "eventNo > 0", eventNo > 0);
  return S_OK;
}

}  // namespace

HRESULT CRawDataStreamController::RetentionTimeToScanNo(uint32_t& scanNo, const MapStreamInfo& mapStreamInfo,
                                                        SpectrumDataType spectrumDataType, Msec retentionTime,
                                                        std::optional<int16_t> EventNo) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  ZERN_CHECK_ARG(!EventNo || (EventNo && *EventNo > 0));

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kBothIndexes, __PRETTY_FUNCTION__));
  scanNo = 0;
  const uint32_t scanNoAtTime = run.ptrStmRT->ScanNoLowerRT(retentionTime, spectrumDataType);
  // No scan was found for this time, so there is no loop to search either; scanNo is 0 with
  // S_FALSE.
  if (scanNoAtTime == 0) return S_FALSE;
  // The event is looked for only in the loop of the found scan, never in a neighbouring one. If it
  // is missing there, the result is S_FALSE and scanNo stays 0.
  if (EventNo) return FindEventInLoop(scanNo, run, spectrumDataType, scanNoAtTime, *EventNo);

  scanNo = scanNoAtTime;
  return S_OK;
}

HRESULT CRawDataStreamController::GetRangeScanNoInEvent(std::vector<uint32_t>& fwScanNoList,
                                                        const MapStreamInfo& mapStreamInfo,
                                                        SpectrumDataType spectrumDataType, Msec startRt, Msec endRt,
                                                        int16_t eventNo) {
  // Checked here so that bad arguments are refused before any stream is bound. The overload below
  // checks again because it can also be called directly with a bound run.
  ZERN_RETURN_IF_FAILED(CheckWindow(spectrumDataType, startRt, endRt, eventNo, __PRETTY_FUNCTION__));
  fwScanNoList.clear();

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kBothIndexes, __PRETTY_FUNCTION__));
  return GetRangeScanNoInEvent(fwScanNoList, run, spectrumDataType, startRt, endRt, eventNo);
}

HRESULT CRawDataStreamController::GetRangeScanNoInEvent(std::vector<uint32_t>& fwScanNoList, const BoundStreams& run,
                                                        SpectrumDataType spectrumDataType, Msec startRt, Msec endRt,
                                                        int16_t eventNo) {
  ZERN_RETURN_IF_FAILED(CheckWindow(spectrumDataType, startRt, endRt, eventNo, __PRETTY_FUNCTION__));
  fwScanNoList.clear();

  // The window runs from the first scan found for startRt to the last one found for endRt, both
  // included.
  const uint32_t firstScanNo = run.ptrStmRT->ScanNoUpperRT(startRt, spectrumDataType);
  const uint32_t lastScanNo = run.ptrStmRT->ScanNoLowerRT(endRt, spectrumDataType);
  // Must come before the walk, since firstScanNo - 1 would wrap around to 4294967295.
  if (firstScanNo == 0) return S_FALSE;

  // Starts one scan early because FindScanAfter excludes its starting point. For a window of scans
  // 4 to 9 and an event in scans 2, 5, 8 and 11, the walk starts at 3, collects 5 and 8, and ends
  // at 11.
  for (uint32_t scanNo = firstScanNo - 1; (scanNo = run.FindScanAfter(scanNo, spectrumDataType, eventNo)) != 0;) {
    if (scanNo > lastScanNo) break;
    fwScanNoList.push_back(scanNo);
  }
  return fwScanNoList.empty() ? S_FALSE : S_OK;
}

HRESULT CRawDataStreamController::ScanNoToRetentionTime(Msec& retentionTime, const MapStreamInfo& mapStreamInfo,
                                                        uint32_t scanNo) {
  ZERN_CHECK_ARG(scanNo > 0);
  retentionTime = ZERN::ToSignedTime(ZERN::kNoRetentionTime);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kRetentionTime, __PRETTY_FUNCTION__));
  // A number past the end is answered with the time of the last scan: in a run of 100 scans, 250
  // gives the time of scan 100. The inner max keeps the limit at 1 for a run without scans, so
  // that scan 0 is not asked for.
  retentionTime = run.TimeOfScan(std::min(scanNo, std::max(run.ptrStmStatus->GetTotalScan(), 1U)));
  return S_OK;
}

HRESULT CRawDataStreamController::ScanNoToRetentionTime(std::vector<Msec>& vectorRT, const MapStreamInfo& mapStreamInfo,
                                                        std::span<const uint32_t> vectorScanNo) {
  ZERN_CHECK_ARG(vectorScanNo.size() > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kRetentionTime, __PRETTY_FUNCTION__));
  // Appends one time per scan, in the order of the input, to whatever the vector already holds.
  // Unlike the form for one scan, it does not limit the numbers to the length of the run.
  for (const uint32_t scanNo : vectorScanNo) vectorRT.push_back(run.TimeOfScan(scanNo));
  return S_OK;
}

HRESULT CRawDataStreamController::GetRTFromSWScanNo(Msec* pRT, const uint32_t* pSWScanNo,
                                                    const MapStreamInfo& mapStreamInfo) {
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kScanConverter, __PRETTY_FUNCTION__));
  // Without an SW scan number there is nothing to convert, and the call still succeeds with the
  // output untouched.
  if (pSWScanNo) WriteIfWanted(pRT, TimeOfSWScan(run, *pSWScanNo));
  return S_OK;
}

HRESULT CRawDataStreamController::GetStartEndRTScanNo(Msec* pStartRT, Msec* pEndRT, uint32_t* pFirstScanNo,
                                                      uint32_t* pLastScanNo, const MapStreamInfo& mapStreamInfo,
                                                      SpectrumDataType spectrumDataType, int16_t eventNo) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  ZERN_CHECK_ARG(eventNo > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kBothIndexes, __PRETTY_FUNCTION__));
  // Without this check there might be no first or last scan to report. The outputs keep their
  // values when S_FALSE is returned.
  if (!run.ptrStmStatus->ExistsSpectrumInEvent(spectrumDataType, eventNo)) return S_FALSE;

  const uint32_t firstScanNo = run.ptrStmStatus->GetFirstScanNoOfDataType(spectrumDataType, eventNo);
  const uint32_t lastScanNo = run.GetLastScanNoInEvent(spectrumDataType, eventNo);
  WriteIfWanted(pStartRT, run.TimeOfScan(firstScanNo));
  WriteIfWanted(pEndRT, run.TimeOfScan(lastScanNo));
  WriteIfWanted(pFirstScanNo, firstScanNo);
  WriteIfWanted(pLastScanNo, lastScanNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetSWStartEndRTScanNoCentroid(Msec* pStartRT, Msec* pEndRT, uint32_t* pFirstScanNo,
                                                                uint32_t* pLastScanNo,
                                                                const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
  ZERN_CHECK_ARG(swEventNo > 0);

  BoundStreams run;
  ZERN_TRY(
      BindStreams(run, mapStreamInfo, BoundStreams::kScanValidity | BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  // Only centroid spectra count here; an SW event with profile data alone gives S_FALSE.
  if (run.ptrStmStatusSW->GetTotalSpectrumInEvent(swEventNo).centroid == 0) return S_FALSE;

  const uint32_t firstScanNo = run.ptrStmStatusSW->GetFirstScanNoInEvent(swEventNo).centroid;
  // The first scan comes straight from the SW status, but the last one is worked out from the FW
  // event, where the validity of scans can be taken into account. This is why the bind includes
  // the validity and event streams.
  const uint32_t lastScanNo = GetLastScanNoInSWEventCentroid(run, swEventNo);
  WriteIfWanted(pStartRT, TimeOfSWScan(run, firstScanNo));
  WriteIfWanted(pEndRT, TimeOfSWScan(run, lastScanNo));
  WriteIfWanted(pFirstScanNo, firstScanNo);
  WriteIfWanted(pLastScanNo, lastScanNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetTotalTime(Msec& totalTime, const MapStreamInfo& mapStreamInfo) {
  // The marker for "no time" passes through the same conversion as a real total, so callers can
  // recognise a failed call by comparing with the converted marker.
  totalTime = ZERN::ToSignedTime(ZERN::kNoRetentionTime);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  totalTime = ZERN::ToSignedTime(ptrStmStatus->GetTotalTime());
  return S_OK;
}

HRESULT CRawDataStreamController::GetSWTotalTime(Msec& totalTime, const MapStreamInfo& mapStreamInfo) {
  totalTime = ZERN::ToSignedTime(ZERN::kNoRetentionTime);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kStatusSW, __PRETTY_FUNCTION__));
  totalTime = ZERN::ToSignedTime(run.ptrStmStatusSW->GetTotalTime());
  return S_OK;
}

HRESULT CRawDataStreamController::GetTotalSpectrum(uint32_t& total, const MapStreamInfo& mapStreamInfo,
                                                   ZERNSpectrumDataType eSpectrumDataType) {
  // Zeroed ahead of the argument check, so that a rejected data type also leaves 0.
  total = 0;
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  total = ptrStmStatus->GetTotalSpectrum(eSpectrumDataType);
  return S_OK;
}

HRESULT CRawDataStreamController::GetSWTotalSpectrum(uint32_t& total, const MapStreamInfo& mapStreamInfo,
                                                     ZERNSpectrumDataType eSpectrumDataType) {
  total = 0;
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kStatusSW, __PRETTY_FUNCTION__));
  total = run.ptrStmStatusSW->GetTotalSpectrum(eSpectrumDataType);
  return S_OK;
}

HRESULT CRawDataStreamController::GetTotalSpectrumInEvent(uint32_t& totalCentroid, uint32_t& totalProfile,
                                                          const MapStreamInfo& mapStreamInfo, int16_t eventNo) {
  ZERN_CHECK_ARG(eventNo > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  // One lookup gives the counts of both data types. The outputs are written only after a
  // successful load and otherwise keep the caller's values.
  const ZERN::PerDataType total = ptrStmStatus->GetTotalSpectrumInEvent(eventNo);
  totalCentroid = total.centroid;
  totalProfile = total.profile;
  return S_OK;
}

// SW counterpart of GetTotalSpectrumInEvent: the number is an SW event and the counts come from
// the SW status, so they can differ from the FW counts.
HRESULT CRawDataStreamController::GetSWTotalSpectrumInEvent(uint32_t& swTotalCentroid, uint32_t& swTotalProfile,
                                                            const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
  ZERN_CHECK_ARG(swEventNo > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kStatusSW, __PRETTY_FUNCTION__));
  const ZERN::PerDataType total = run.ptrStmStatusSW->GetTotalSpectrumInEvent(swEventNo);
  swTotalCentroid = total.centroid;
  swTotalProfile = total.profile;
  return S_OK;
}
