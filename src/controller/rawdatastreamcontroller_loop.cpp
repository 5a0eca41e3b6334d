// Moving through a run by loops and events.

#include <algorithm>
#include <cstdlib>

#include "controller/rawdatastreamcontroller.h"

using ZERN::BoundStreams;

namespace {

// Finds neighbouring scans in a run, either by loop, by event, or by both. A loop is a stretch of
// scans that share a loop number, and it is named by its top scan. The public methods bind the
// navigation streams, turn the given scan into its loop's top and let a LoopStepper walk from
// there; searches within one event or one loop use the run's own FindScanBefore and FindScanAfter.
// Scan number 0 means "none" throughout and is what ends these walks.
constexpr SpectrumDataType kAllTypes = SpectrumDataType::CreateSpectrumDataType();

/// Steps from one loop, given by its top scan, to its neighbours. Loops are compared by number, so they may have gaps.
/// Where no valid scan qualifies, the last one that was passed over is the answer.
class LoopStepper {
 public:
  LoopStepper(const BoundStreams& run, SpectrumDataType types, uint32_t topScanNo)
      : m_run(run), m_types(types), m_topScanNo(topScanNo), m_loopNo(LoopOf(topScanNo)) {}

  // Only the sign of direction counts: 5 moves by one loop just as 1 does, and 0 gives the top of
  // the loop itself.
  uint32_t Step(int direction) const {
    if (direction == 0) return m_topScanNo;
    return direction > 0 ? LaterLoop() : EarlierLoop();
  }

  // Looks for a scan of one event instead of the loop's top. The check up front gives 0 for an
  // event without spectra of the wanted types, so the walks below can count on a first and a last
  // scan.
  uint32_t Step(int direction, int16_t eventNo) const {
    if (!m_run.ptrStmStatus->ExistsSpectrumInEvent(m_types, eventNo)) return 0;
    if (direction == 0) return EventInThisLoop(eventNo);
    return direction > 0 ? EventInLaterLoop(eventNo) : EventInEarlierLoop(eventNo);
  }

 private:
  uint32_t LoopOf(uint32_t scanNo) const { return m_run.GetLoopNoOfScan(scanNo, m_types); }

  uint32_t LaterLoop() const {
    // Starting with the own top means that the last loop answers with itself. LoopTimeOfScan uses
    // this to notice that no later loop exists.
    uint32_t candidate = m_topScanNo;
    for (uint32_t scanNo = m_topScanNo + 1; scanNo <= m_run.ptrStmRT->GetScanCount(); ++scanNo) {
      // Skips the rest of this loop and scans without a loop, whose number is 0. With loop numbers
      // 1, 1, 2, 2 and top scan 1, scan 2 is skipped and scan 3 is taken.
      if (LoopOf(scanNo) <= m_loopNo) continue;
      candidate = scanNo;
      if (m_run.IsValidFWScan(candidate)) break;
    }
    return candidate;
  }

  uint32_t EarlierLoop() const {
    uint32_t candidate = m_topScanNo;
    for (uint32_t scanNo = m_topScanNo - 1; scanNo > 0; --scanNo) {
      // Loop number 0 has to be excluded by name here, because it is smaller than any real number
      // and would pass for an earlier loop.
      if (const uint32_t loopNo = LoopOf(scanNo); loopNo == 0 || loopNo >= m_loopNo) continue;
      // Walking backward enters a loop at its last scan, so the top must be looked up. A loop
      // without a top gives 0 and the walk goes on.
      candidate = m_run.GetLoopTopScanNoOfScan(scanNo, m_types);
      if (candidate != 0) break;
    }
    return candidate;
  }

  uint32_t EventInThisLoop(int16_t eventNo) const {
    uint32_t candidate = 0;
    // FindScanAfter excludes its starting point, so the walk begins one scan before the top to let
    // the top itself match.
    for (uint32_t scanNo = m_topScanNo - 1; (scanNo = m_run.FindScanAfter(scanNo, m_types, eventNo)) != 0;) {
      if (LoopOf(scanNo) != m_loopNo) break;
      candidate = scanNo;
      if (m_run.IsValidFWScan(scanNo)) break;
    }
    return candidate;
  }

  uint32_t EventInLaterLoop(int16_t eventNo) const {
    const uint32_t lastScanNo = m_run.GetLastScanNoInEvent(m_types, eventNo);
    // The event's last scan settles two cases without a walk: if it lies in this loop it is the
    // answer, and if it lies in an earlier one the answer is 0.
    if (const uint32_t lastLoopNo = LoopOf(lastScanNo); lastLoopNo <= m_loopNo)
      return lastLoopNo == m_loopNo ? lastScanNo : 0;

    uint32_t candidate = 0;
    for (uint32_t scanNo = m_topScanNo; (scanNo = m_run.FindScanAfter(scanNo, m_types, eventNo)) != 0;) {
      candidate = scanNo;
      // Scans of this loop are noted as candidates but do not end the walk. With the event at scan
      // 2 in loop 1 and scan 4 in loop 2, a walk from top 1 passes 2 and stops at 4 if that is
      // valid.
      if (m_run.IsValidFWScan(scanNo) && LoopOf(scanNo) > m_loopNo) break;
    }
    return candidate;
  }

  uint32_t EventInEarlierLoop(int16_t eventNo) const {
    const uint32_t firstScanNo = m_run.ptrStmStatus->GetFirstScanNoOfDataType(m_types, eventNo);
    // Mirror of EventInLaterLoop, with the event's first scan deciding whether there is anything
    // earlier to look for.
    if (const uint32_t firstLoopNo = LoopOf(firstScanNo); firstLoopNo >= m_loopNo)
      return firstLoopNo == m_loopNo ? firstScanNo : 0;

    uint32_t candidate = 0;
    for (uint32_t scanNo = m_topScanNo; (scanNo = m_run.FindScanBefore(scanNo, m_types, eventNo)) != 0;) {
      candidate = scanNo;
      if (m_run.IsValidFWScan(scanNo) && LoopOf(scanNo) < m_loopNo) break;
    }
    return candidate;
  }

  // Held by reference, so the stepper must not outlive the bound run.
  const BoundStreams& m_run;
  SpectrumDataType m_types;
  uint32_t m_topScanNo;
  // Has to be declared after m_run and m_types: the constructor fills it through LoopOf, which
  // reads both, and members are initialized in the order of declaration.
  uint32_t m_loopNo;
};

/// 0 when the loop has no top or no neighbour with one.
ZERN::Msec LoopTimeOfScan(const BoundStreams& run, uint32_t scanNo) {
  const uint32_t topScanNo = run.GetLoopTopScanNoOfScan(scanNo, kAllTypes);
  if (topScanNo == 0) return {};

  const LoopStepper loop(run, kAllTypes, topScanNo);
  uint32_t neighbourScanNo = loop.Step(+1);
  // Getting the own top back means that this is the last loop, so the time is taken from the loop
  // before. With tops at 0, 500 and 1000 ms the last loop gets 500. In a run with a single loop
  // both steps return the top, and the result is 0.
  if (neighbourScanNo == topScanNo) neighbourScanNo = loop.Step(-1);
  if (neighbourScanNo == 0) return {};

  // Widened to 64 bits because the difference of two 32-bit times may not fit into 32; the cast
  // below then clamps it.
  const int64_t topTime = run.ptrStmRT->GetRetentionTime(topScanNo).value();
  const int64_t neighbourTime = run.ptrStmRT->GetRetentionTime(neighbourScanNo).value();
  return ZERN::Msec(ZERN::SaturatingCast<int32_t>(std::abs(neighbourTime - topTime)));
}

}  // namespace

HRESULT CRawDataStreamController::GetNextScanNo(uint32_t& nextScanNo, const MapStreamInfo& mapStreamInfo,
                                                SpectrumDataType spectrumDataType, uint32_t scanNo, int16_t direction,
                                                std::optional<int16_t> EventNo) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_CHECK_ARG(!EventNo || (EventNo && *EventNo > 0));

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation, __PRETTY_FUNCTION__));
  // Returns before nextScanNo is zeroed, so an invalid scan leaves the caller's value in place,
  // whereas a scan without a loop top leaves 0.
  if (!run.IsValidFWScan(scanNo)) return S_FALSE;

  nextScanNo = 0;
  const uint32_t topScanNo = run.GetLoopTopScanNoOfScan(scanNo, spectrumDataType);
  if (topScanNo == 0) return S_FALSE;

  const LoopStepper loop(run, spectrumDataType, topScanNo);
  // The step may find nothing for the event, so S_OK can come with a nextScanNo of 0.
  nextScanNo = EventNo ? loop.Step(direction, *EventNo) : loop.Step(direction);
  return S_OK;
}

HRESULT CRawDataStreamController::GetEventCountInScan(std::vector<std::pair<int32_t, int16_t>>& vectorFWEventInfo,
                                                      int16_t& eventCount, const MapStreamInfo& mapStreamInfo,
                                                      int32_t scanNo) {
  ZERN_CHECK_ARG(scanNo != 0);
  eventCount = 0;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation | BoundStreams::kEventInfo, __PRETTY_FUNCTION__));
  vectorFWEventInfo.clear();

  // The magnitude of scanNo names the scan. It is widened first because the absolute value of the
  // smallest int32_t does not fit into that type.
  const uint32_t topScanNo = run.GetLoopTopScanNoOfScan(static_cast<uint32_t>(std::abs(int64_t{scanNo})), kAllTypes);
  // The sign of scanNo serves as the direction: 7 lists the loop after that of scan 7, and -7 the
  // loop before it.
  const uint32_t startScanNo = topScanNo != 0 ? LoopStepper(run, kAllTypes, topScanNo).Step(scanNo) : 0;
  const uint32_t loopNo = run.GetLoopNoOfScan(startScanNo, kAllTypes);
  for (uint32_t member = startScanNo; run.GetLoopNoOfScan(member, kAllTypes) == loopNo; ++member) {
    // This also rejects a scan from which no loop can be reached: the walk then starts at scan 0.
    const int16_t fwEventNo = run.GetEventNo(member);
    ZERN_CHECK_ARG(fwEventNo > 0);
    vectorFWEventInfo.emplace_back(fwEventNo, run.ptrStmEventInfo->GetSWEventInfo(fwEventNo).second);
  }
  // The count is clamped to the range of int16_t, while the vector keeps every entry.
  eventCount = ZERN::SaturatingCast<int16_t>(vectorFWEventInfo.size());
  return S_OK;
}

HRESULT CRawDataStreamController::GetLoopTopScanNo(uint32_t& loopTopScanNo, const MapStreamInfo& mapStreamInfo,
                                                   SpectrumDataType spectrumDataType, ZERN::Msec retentionTime) {
  loopTopScanNo = 0;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation, __PRETTY_FUNCTION__));
  // Takes the scan found for the time and then steps back to a valid one. If 9 is found but 9 and
  // 8 are invalid, 7 is used; reaching 0 means that there is none.
  uint32_t scanNo = run.ptrStmRT->ScanNoLowerRT(retentionTime, spectrumDataType);
  while (scanNo != 0 && !run.IsValidFWScan(scanNo)) --scanNo;
  if (scanNo == 0) return S_FALSE;

  loopTopScanNo = run.GetLoopTopScanNoOfScan(scanNo, spectrumDataType);
  return S_OK;
}

HRESULT CRawDataStreamController::GetPreNextScanNoInSameEvent(uint32_t& targetScanNo,
                                                              const MapStreamInfo& mapStreamInfo, uint32_t startScanNo,
                                                              bool previousSearch) {
  ZERN_CHECK_ARG(startScanNo > 0);
  targetScanNo = 0;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation, __PRETTY_FUNCTION__));
  const int16_t eventNo = run.GetEventNo(startScanNo);
  if (!run.IsValidFWScan(startScanNo) || eventNo < 1) return S_FALSE;

  if (!previousSearch) {
    // Unlike the search backward, this takes one step only: an invalid successor ends the event.
    const uint32_t nextScanNo = run.GetNextScanNoInSameEvent(startScanNo).value_or(0);
    if (run.IsValidFWScan(nextScanNo)) targetScanNo = nextScanNo;
    return S_OK;
  }

  // Looks back through the event for a valid scan. With the event at 3, 6 and 9, a search from 9
  // passes an invalid 6 and ends at 3, which is returned even if it is invalid too.
  for (uint32_t scanNo = startScanNo; (scanNo = run.FindScanBefore(scanNo, kAllTypes, eventNo)) != 0;) {
    targetScanNo = scanNo;
    if (run.IsValidFWScan(scanNo)) break;
  }
  return S_OK;
}

HRESULT CRawDataStreamController::ScanNoToSameLoopScanNo(uint32_t& dstScanNo, const MapStreamInfo& mapStreamInfo,
                                                         SpectrumDataType spectrumDataType, uint32_t srcScanNo,
                                                         int16_t dstEventNo) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  ZERN_CHECK_ARG(srcScanNo > 0);
  ZERN_CHECK_ARG(dstEventNo > 0);
  dstScanNo = 0;

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation, __PRETTY_FUNCTION__));
  return ScanNoToSameLoopScanNo(dstScanNo, run, spectrumDataType, srcScanNo, dstEventNo);
}

// Works on a run that the caller has already bound with the navigation streams, so it can be used
// repeatedly without binding again.
HRESULT CRawDataStreamController::ScanNoToSameLoopScanNo(uint32_t& dstScanNo, const BoundStreams& run,
                                                         SpectrumDataType spectrumDataType, uint32_t srcScanNo,
                                                         int16_t dstEventNo) {
  dstScanNo = 0;
  if (!run.IsValidFWScan(srcScanNo)) return S_FALSE;
  const int16_t srcEventNo = run.GetEventNo(srcScanNo);
  // A valid scan must have an event, so this is an error and not the S_FALSE given for an invalid
  // scan.
  if (srcEventNo < 1) return ZERN_LOGGED(E_FAIL);

  // Within a loop the scans are in the order of their events.
  uint32_t scanNo = srcScanNo;
  if (dstEventNo > srcEventNo) scanNo = run.FindScanAfter(srcScanNo, spectrumDataType, dstEventNo);
  if (dstEventNo < srcEventNo) scanNo = run.FindScanBefore(srcScanNo, spectrumDataType, dstEventNo);

  const uint32_t srcLoopNo = run.GetLoopNoOfScan(srcScanNo, spectrumDataType);
  // The search may leave the loop. If loop 1 has events 1 and 2 in scans 1 and 2, and loop 2 has
  // events 1 to 3 in scans 3 to 5, asking from scan 2 for event 3 finds scan 5; its loop differs,
  // so dstScanNo stays 0 with S_OK.
  if (run.IsValidFWScan(scanNo) && run.GetLoopNoOfScan(scanNo, spectrumDataType) == srcLoopNo) dstScanNo = scanNo;
  return S_OK;
}

HRESULT CRawDataStreamController::ScanNoToLoopTime(std::vector<ZERN::Msec>& vectorLoopTime,
                                                   const MapStreamInfo& mapStreamInfo,
                                                   std::span<const uint32_t> vectorScanNo) {
  ZERN_CHECK_ARG(vectorScanNo.size() > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation, __PRETTY_FUNCTION__));
  for (const uint32_t scanNo : vectorScanNo) {
    ZERN_CHECK_ARG(scanNo > 0);
    // Times are appended in the order of the input and the vector is not cleared first. A scan
    // number of 0 ends the call with the earlier times already added.
    vectorLoopTime.push_back(LoopTimeOfScan(run, scanNo));
  }
  return S_OK;
}
