/*
 * Answers questions about scans, events and loops by combining the spectrum indexes with the
 * retention time, status and scan converter streams. Most queries run per data type, centroid or
 * profile, and then merge the two answers. A scan, loop or event number of 0 means that there is
 * none, which is why the merging steps treat 0 specially. Searches within an event take candidates
 * from the index and accept one only if the retention time entry leads back to the same scan.
 */
#include "controller/boundstreams.h"

#include <algorithm>
#include <limits>

#include "platform/check.h"

namespace ZERN {
namespace {

/// The result of `lookUp` for each of the selected types, and 0 for the other.
template <class LookUp>
PerDataType ForEachType(SpectrumDataType types, LookUp lookUp) {
  // The order must match the members of PerDataType, centroid first. `lookUp` does not run for a
  // type that is not selected.
  return {types.centroid ? lookUp(SpectrumDataType_Centroid) : 0, types.profile ? lookUp(SpectrumDataType_Profile) : 0};
}

/// The first of the scans that an index lists for the event on which "Retention Time" agrees.
template <class Iterator>
uint32_t FirstConfirmedScan(Iterator begin, Iterator end, const BoundStreams& run, ZERNSpectrumDataType type,
                            int16_t eventNo) {
  const Iterator it = std::find_if(begin, end, [&](uint32_t scanNo) {
    // A scan without a retention time entry is passed over, and the search goes on to the next
    // candidate.
    const auto rtInfo = run.ptrStmRT->GetRtInfo(scanNo);
    return rtInfo && run.GetDataValidScanNo(OnlyDataType(type), eventNo, *rtInfo) == scanNo;
  });
  return it != end ? *it : 0;
}

}  // namespace

std::optional<ScanIndex> BoundStreams::GetScanIndexOfDataType(uint32_t scanNo, SpectrumDataType types) const {
  std::optional<ScanIndex> scanIndex;
  if (types.centroid) scanIndex = GetScanIndex(scanNo, SpectrumDataType_Centroid);
  // Profile is tried only when centroid is not selected or has no entry for the scan.
  if (types.profile && !scanIndex) scanIndex = GetScanIndex(scanNo, SpectrumDataType_Profile);
  return scanIndex;
}

int16_t BoundStreams::GetEventNo(uint32_t scanNo, ZERNSpectrumDataType type) const {
  ZERN_CHECK_ARG_OR_FOR(operation, "IsValidSpectrumDataType(eSpectrumDataType)", IsValidSpectrumDataType(type), 0);
  ZERN_CHECK_ARG_OR_FOR(operation, "scanNo > 0", scanNo > 0, 0);
  const auto scanIndex = GetScanIndex(scanNo, type);
  return scanIndex ? scanIndex->GetEventNo() : int16_t{0};
}

int16_t BoundStreams::GetEventNo(uint32_t scanNo) const {
  ZERN_CHECK_ARG_OR_FOR(operation, "scanNo > 0", scanNo > 0, 0);
  const int16_t eventNo = GetEventNo(scanNo, SpectrumDataType_Centroid);
  // An event number of 0 or less from centroid counts as not found.
  return eventNo > 0 ? eventNo : GetEventNo(scanNo, SpectrumDataType_Profile);
}

uint32_t BoundStreams::GetLoopNo(uint32_t scanNo, ZERNSpectrumDataType type) const {
  return GetLoopNoOfScan(scanNo, OnlyDataType(type));
}

uint32_t BoundStreams::GetLoopNoOfScan(uint32_t scanNo, SpectrumDataType types) const {
  const auto scanIndex = GetScanIndexOfDataType(scanNo, types);
  return scanIndex ? scanIndex->GetLoopNo() : 0;
}

uint32_t BoundStreams::GetDataValidScanNo(SpectrumDataType types, int16_t eventNo,
                                          const RetentionTimeInfo& rtInfo) const {
  ZERN_CHECK_ARG_OR_FOR(operation, "eventNo > 0", eventNo > 0, 0);
  const PerDataType scanNo = ForEachType(types, [&](ZERNSpectrumDataType type) {
    // The retention time entry holds a separate index number for each type. An entry of another
    // event counts as no scan.
    const auto scanIndex = SpectrumIndex(type).GetIndexInfo(rtInfo.index_no.Get(type));
    return scanIndex && scanIndex->event_no == eventNo ? scanIndex->GetScanNo() : 0;
  });
  // Centroid wins when both types have a scan; the numbers are not compared.
  return scanNo.centroid != 0 ? scanNo.centroid : scanNo.profile;
}

uint32_t BoundStreams::FindScanAfter(uint32_t scanNo, SpectrumDataType types, int16_t eventNo) const {
  const auto find = [&](ZERNSpectrumDataType type) {
    const std::span<const uint32_t> scans = SpectrumIndex(type).GetScanNosInEvent(eventNo);
    // The listed scans must be in ascending order for the binary search. In 3, 7, 12 a search
    // after 7 starts at 12, so the scan itself is left out.
    return FirstConfirmedScan(std::ranges::upper_bound(scans, scanNo), scans.end(), *this, type, eventNo);
  };
  // The nearest later scan is the lower of the two, but a 0 must not win as the lowest.
  return ForEachType(types, find).LowestNonZero(types);
}

uint32_t BoundStreams::FindScanBefore(uint32_t scanNo, SpectrumDataType types, int16_t eventNo) const {
  const auto find = [&](ZERNSpectrumDataType type) {
    const std::span<const uint32_t> scans = SpectrumIndex(type).GetScanNosInEvent(eventNo);
    // A reverse iterator refers to the element before its base. In 3, 7, 12 a search before 7 has
    // its base at 7 and starts at 3.
    const std::reverse_iterator before(std::ranges::lower_bound(scans, scanNo));
    return FirstConfirmedScan(before, scans.rend(), *this, type, eventNo);
  };
  return ForEachType(types, find).Highest(types);
}

uint32_t BoundStreams::GetFirstScanNoInEvent(ZERNSpectrumDataType type, int16_t eventNo) const {
  return ptrStmStatus->GetFirstScanNoInEvent(eventNo).Get(type);
}

uint32_t BoundStreams::GetLastScanNoInEvent(ZERNSpectrumDataType type, int16_t eventNo) const {
  const uint32_t firstScanNo = GetFirstScanNoInEvent(type, eventNo);
  if (firstScanNo == 0) return 0;
  ZERN_CHECK_INVARIANT_OR_FOR(operation, "pFirstScanIndex", GetScanIndex(firstScanNo, type), 0);
  // The largest possible bound makes the backward search start at the end of the event's list.
  return FindScanBefore(std::numeric_limits<uint32_t>::max(), OnlyDataType(type), eventNo);
}

uint32_t BoundStreams::GetLastScanNoInEvent(SpectrumDataType types, int16_t eventNo) const {
  const auto last = [&](ZERNSpectrumDataType type) { return GetLastScanNoInEvent(type, eventNo); };
  return ForEachType(types, last).Highest(types);
}

std::optional<uint32_t> BoundStreams::GetNextScanNoInSameEvent(uint32_t scanNo, ZERNSpectrumDataType type) const {
  ZERN_CHECK_ARG_OR_FOR(operation, "IsValidSpectrumDataType(eSpectrumDataType)", IsValidSpectrumDataType(type),
                        std::nullopt);
  ZERN_CHECK_ARG_OR_FOR(operation, "scanNo > 0", scanNo > 0, std::nullopt);
  const auto scanIndex = GetScanIndex(scanNo, type);
  if (!scanIndex) return std::nullopt;
  const auto next = SpectrumIndex(type).GetNextIndexInfo(*scanIndex);
  // An empty result means that the scan itself was not found or was not valid input; 0 means that
  // it is known but has no successor.
  return next ? next->GetScanNo() : 0;
}

std::optional<uint32_t> BoundStreams::GetNextScanNoInSameEvent(uint32_t scanNo) const {
  const auto next = GetNextScanNoInSameEvent(scanNo, SpectrumDataType_Centroid);
  // Only a 0 leads on to profile. An empty optional does not equal 0 and is returned as it is.
  return next == 0u ? GetNextScanNoInSameEvent(scanNo, SpectrumDataType_Profile) : next;
}

std::pair<uint32_t, uint32_t> BoundStreams::GetFWScanSpan(uint32_t swScanNo) const {
  const ScanConverterInfo span = ptrStmScanConverter->GetScanInfo(swScanNo);
  // A span that reaches past the scans counted by the retention time stream is given as (0, 0).
  // With 100 scans, a span of 98 to 101 is refused as a whole.
  if (span.last_fw_scan_no > ptrStmRT->GetScanCount()) return {};
  return {span.first_fw_scan_no, span.last_fw_scan_no};
}

uint32_t BoundStreams::GetLastValidScanNoInEvent(ZERNSpectrumDataType type, int16_t eventNo) const {
  if (!IsValidFWScan(GetFirstScanNoInEvent(type, eventNo))) return 0;
  // Steps back from the last scan until one is valid. Each search gives a strictly lower number or
  // 0, so the loop ends.
  uint32_t scanNo = GetLastScanNoInEvent(type, eventNo);
  while (scanNo != 0 && !IsValidFWScan(scanNo)) scanNo = FindScanBefore(scanNo, OnlyDataType(type), eventNo);
  return scanNo;
}

uint32_t BoundStreams::GetLoopTopScanNoOfScan(uint32_t scanNo, SpectrumDataType types) const {
  const uint32_t loopNo = GetLoopNoOfScan(scanNo, types);
  if (loopNo == 0 || !IsValidFWScan(scanNo)) return 0;

  uint32_t topScanNo = scanNo;
  // Walks back to the start of the loop. If scans 5 to 9 have loops 1, 2, 0, 2, 2, starting at 9
  // passes over 7, stops at 5 and gives 6.
  while (--scanNo > 0) {
    const uint32_t earlierLoopNo = GetLoopNoOfScan(scanNo, types);
    // A scan with no loop number in the selected types is a gap, not the end of the loop.
    if (earlierLoopNo == 0) continue;
    if (earlierLoopNo != loopNo) break;
    // One invalid scan within the loop voids the answer, even if a later scan was already accepted
    // as the top.
    if (!IsValidFWScan(scanNo)) return 0;
    topScanNo = scanNo;
  }
  return topScanNo;
}

}  // namespace ZERN
