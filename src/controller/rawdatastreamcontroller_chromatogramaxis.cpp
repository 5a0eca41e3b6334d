// Which scans a chromatogram has, and the times of its points.

#include <algorithm>
#include <limits>

#include "controller/rawdatastreamcontroller.h"
#include "spectrum/zernmasschromdata.h"

using ZERN::BoundStreams;
using ZERN::Msec;

// Turns a retention time range into the scan numbers of one event, and works out the time axis of
// a chromatogram: how many points it gets, where zero points go between two scans, and whether the
// steps are even. Scan times and index entries come from the bound streams passed in as run, while
// the step results are written into the chromatogram itself. Scan number 0 stands for "no scan",
// and a time of 0 leaves that end of the range open.
HRESULT CRawDataStreamController::GetRtRangeSacnNoInEvent(std::vector<uint32_t>& vectorRangeScanNo,
                                                          const BoundStreams& run,
                                                          ZERNSpectrumDataType eSpectrumDataType, Msec startRt,
                                                          Msec endRt, int16_t eventNo) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));
  ZERN_CHECK_ARG(eventNo > 0);
  vectorRangeScanNo.clear();

  const uint32_t firstScanNo = run.GetFirstScanNoInEvent(eSpectrumDataType, eventNo);
  if (firstScanNo == 0) return S_FALSE;

  // An open start becomes the time of the event's first scan and an open end that of its last, so
  // 0 to 0 covers the whole event. The order is tested only afterwards, on the resolved times.
  if (startRt == Msec(0)) startRt = run.TimeOfScan(firstScanNo);
  if (endRt == Msec(0)) endRt = run.TimeOfScan(run.GetLastScanNoInEvent(eSpectrumDataType, eventNo));
  if (endRt < startRt) return S_FALSE;
  return GetRangeScanNoInEvent(vectorRangeScanNo, run, ZERN::OnlyDataType(eSpectrumDataType), startRt, endRt, eventNo);
}

HRESULT CRawDataStreamController::RemoveInvalidFWScanNo(std::vector<uint32_t>& vectorScanNo, const BoundStreams& run) {
  // Erases in place and keeps the order of the remaining scans. S_FALSE tells the caller that none
  // are left, which includes a list that was empty on entry.
  std::erase_if(vectorScanNo, [&](uint32_t scanNo) { return !run.IsValidFWScan(scanNo); });
  return vectorScanNo.empty() ? S_FALSE : S_OK;
}

uint32_t CRawDataStreamController::CountChromatoDataPoint(uint32_t startScanNo, uint32_t endScanNo,
                                                          const BoundStreams& run,
                                                          ZERNSpectrumDataType eSpectrumDataType) {
  ZERN_CHECK_ARG_OR((startScanNo > 0 && endScanNo > 0), 0);
  ZERN_CHECK_ARG_OR(startScanNo <= endScanNo, 0);

  uint32_t count = 0;
  // Counts the index entries from startScanNo on whose number is below endScanNo; the end itself
  // is not counted. With entries 1, 4 and 7, the range 1 to 7 gives 2. A start scan without an
  // index entry gives 0.
  for (auto scan = run.GetScanIndex(startScanNo, eSpectrumDataType); scan && scan->scan_no < endScanNo; ++count)
    scan = run.SpectrumIndex(eSpectrumDataType).GetNextIndexInfo(*scan);
  return count;
}

void CRawDataStreamController::CalculateRTofZeroPoint(int32_t& startZeroRT, int32_t& endZeroRT,
                                                      const ScanIndex& scanIndex, const ScanIndex& prevScanIndex,
                                                      const BoundStreams& run) {
  startZeroRT = run.TimeOfScan(prevScanIndex.GetScanNo()).value();
  endZeroRT = run.TimeOfScan(scanIndex.GetScanNo()).value();
  const int64_t duration = int64_t{endZeroRT} - startZeroRT;
  const int64_t loops = int64_t{scanIndex.loop_no} - prevScanIndex.loop_no;
  // With no millisecond between the two scans, the zero points share their times.
  if (duration < 2 || loops == 0) return;

  // The margin is half the average time of one loop. Scans at 1000 and 1600 that lie 3 loops apart
  // give 600 / 3 / 2 = 100, so the zero points fall at 1100 and 1500. The lower bound of 1 keeps
  // them off the scans themselves, and since duration is at least 2 here, they cannot cross.
  const auto margin = static_cast<int32_t>(std::max<int64_t>(duration / loops / 2, 1));
  startZeroRT += margin;
  endZeroRT -= margin;
}

void CRawDataStreamController::SetChromatoInterval(CZERNMassChromData& chromData) {
  const auto& points = chromData.GetPoints();
  // Two points have a single step, which says nothing about evenness, so both members keep their
  // earlier values.
  if (points.size() < 3) return;

  int64_t minStep = std::numeric_limits<int64_t>::max();
  int64_t maxStep = std::numeric_limits<int64_t>::min();
  for (size_t i = 1; i < points.size(); ++i) {
    // Widened before subtracting, so that points far apart do not overflow; the smallest step is
    // saturated when it is stored.
    const int64_t step = int64_t{points[i].x} - points[i - 1].x;
    minStep = std::min(minStep, step);
    maxStep = std::max(maxStep, step);
  }
  chromData.m_minStep = ZERN::SaturatingCast<int32_t>(minStep);
  chromData.m_equalSteps = minStep == maxStep;
}
