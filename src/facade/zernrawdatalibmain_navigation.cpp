// Segments, events, scans, loops and retention times. An MRM or SIM event is navigated by its first channel.

#include <algorithm>
#include <cstdlib>

#include "facade/zernrawdatalibmainimpl.h"

using ZERN::Msec;

HRESULT CZERNRawDataLibMain::GetTotalSegment(int16_t& totalSegment, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetTotalSegment(totalSegment, mapStreamInfo);
}

// The controller counts SW events itself, so no mapping is needed here.
HRESULT CZERNRawDataLibMain::GetTotalEvent(int16_t& totalEvent, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetSWEventTotalCount(totalEvent, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::GetTotalScan(uint32_t& totalScan, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->GetSWScanTotalCount(totalScan, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::GetTotalTime(Msec& totalTime, const MapStreamInfo& mapStreamInfo) {
  // A local value takes the answer, so totalTime changes only on success.
  Msec swTotalTime;
  ZERN_TRY_AS("ptrStreamController->GetSWTotalTime(total_time, mapStreamInfo)",
              m_pImpl->Controller().GetSWTotalTime(swTotalTime, mapStreamInfo));
  totalTime = swTotalTime;
  return S_OK;
}

HRESULT CZERNRawDataLibMain::GetTotalSpectrum(uint32_t& total, const MapStreamInfo& mapStreamInfo,
                                              ZERNSpectrumDataType eSpectrumDataType) {
  return m_pImpl->Controller().GetSWTotalSpectrum(total, mapStreamInfo, eSpectrumDataType);
}

ZERNPulseFrequency CZERNRawDataLibMain::GetPulseFrequencyForCompatibility(ZERN::Nmz maxMz,
                                                                          const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetPulseFrequencyForCompatibility(maxMz, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::GetEventCountInSegment(int16_t& eventCount, const MapStreamInfo& mapStreamInfo,
                                                    int16_t segmentNo) {
  return m_pImpl->Controller().GetSWEventCountInSegment(eventCount, mapStreamInfo, segmentNo);
}

HRESULT CZERNRawDataLibMain::GetEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo, int16_t segmentNo,
                                        int16_t index) {
  return m_pImpl->Controller().GetSWEventNo(eventNo, mapStreamInfo, segmentNo, index);
}

// Counts the SW events of a scan, however many channels each has. The sign of scanNo is taken off
// for the mapping to an FW scan and put back for the controller. A scan without an FW scan gives a
// count of 0 and S_FALSE.
HRESULT CZERNRawDataLibMain::GetEventCountInScan(int16_t& eventCount, const MapStreamInfo& mapStreamInfo,
                                                 int32_t scanNo) {
  // Widened to 64 bits first, because the absolute value of the lowest int32_t, 2147483648, does
  // not fit in an int32_t. It does fit in the uint32_t.
  const auto absScanNo = static_cast<uint32_t>(std::abs(int64_t{scanNo}));
  uint32_t absTopFWScanNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWScanNo(absTopFWScanNo, mapStreamInfo, absScanNo));
  eventCount = 0;
  if (absTopFWScanNo == 0) return S_FALSE;

  const int32_t topFWScanNo = ZERN::SaturatingCast<int32_t>(absTopFWScanNo) * (scanNo < 0 ? -1 : 1);
  std::vector<std::pair<int32_t, int16_t>> vectorFWEventInfo;
  const auto ptrStreamController = &m_pImpl->Controller();
  ZERN_TRY(ptrStreamController->GetEventCountInScan(vectorFWEventInfo, eventCount, mapStreamInfo, topFWScanNo));

  // An event with channels appears once per channel, and only the entry numbered 0 or 1 counts.
  // Entries numbered 0, 1, 2, 3, 0 make three SW events.
  const auto startsSWEvent = [](const auto& fwEvent) { return fwEvent.second == 0 || fwEvent.second == 1; };
  // Replaces the count the controller wrote, which the channels would inflate.
  eventCount = ZERN::SaturatingCast<int16_t>(std::ranges::count_if(vectorFWEventInfo, startsSWEvent));
  return S_OK;
}

// Maps the scan to FW, asks for its event and maps that back to SW. If the scan or the event has
// no FW counterpart, the answer is S_FALSE and eventNo stays as it was.
HRESULT CZERNRawDataLibMain::ScanNoToEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo,
                                             SpectrumDataType spectrumDataType, uint32_t scanNo) {
  ZERN_CHECK_ARG(scanNo > 0);
  uint32_t topFWScanNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, scanNo));
  if (topFWScanNo == 0) return S_FALSE;

  int16_t fwEventNo = 0;
  const auto ptrStreamController = &m_pImpl->Controller();
  ZERN_TRY(ptrStreamController->ScanNoToEventNo(fwEventNo, mapStreamInfo, spectrumDataType, topFWScanNo));
  if (fwEventNo == 0) return S_FALSE;
  return ZERN_LOGGED(m_pImpl->GetSWEventNo(eventNo, mapStreamInfo, fwEventNo));
}

// Asks for the centroid and profile totals together and tests the one requested. A failed query is
// logged and counts as no data, so false does not prove that the event is empty.
bool CZERNRawDataLibMain::ExistsSpectrumDataInEvent(const MapStreamInfo& mapStreamInfo, int16_t eventNo,
                                                    ZERNSpectrumDataType eSpectrumDataType) {
  ZERN::PerDataType total{};
  const HRESULT hr =
      m_pImpl->Controller().GetSWTotalSpectrumInEvent(total.centroid, total.profile, mapStreamInfo, eventNo);
  return SUCCEEDED(ZERN_LOGGED(hr)) && total.Get(eSpectrumDataType) > 0;
}

HRESULT CZERNRawDataLibMain::GetStartEndRTScanNoCentroid(Msec* pStartRT, Msec* pEndRT, uint32_t* pFirstScanNo,
                                                         uint32_t* pLastScanNo, const MapStreamInfo& mapStreamInfo,
                                                         int16_t eventNo) {
  return m_pImpl->Controller().GetSWStartEndRTScanNoCentroid(pStartRT, pEndRT, pFirstScanNo, pLastScanNo, mapStreamInfo,
                                                             eventNo);
}

// Finds the scan at a time, within one event if EventNo is given and across all events otherwise.
HRESULT CZERNRawDataLibMain::RetentionTimeToScanNo(uint32_t& scanNo, const MapStreamInfo& mapStreamInfo,
                                                   SpectrumDataType spectrumDataType, Msec retentionTime,
                                                   std::optional<int16_t> EventNo) {
  ZERN_CHECK_INVARIANT(!EventNo || (EventNo && *EventNo > 0));
  std::optional<int16_t> EventNoWork;
  if (EventNo) {
    // emplace() engages the optional with 0 and returns a reference into it, so the mapping below
    // writes the event the controller will receive.
    int16_t& topFWEventNo = EventNoWork.emplace();
    ZERN_TRY(m_pImpl->GetTopFWEventNo(topFWEventNo, mapStreamInfo, *EventNo));
    ZERN_CHECK_INVARIANT(topFWEventNo != 0);
  }

  uint32_t fwScanNo = 0;
  const auto ptrStreamController = &m_pImpl->Controller();
  ZERN_TRY(ptrStreamController->RetentionTimeToScanNo(fwScanNo, mapStreamInfo, spectrumDataType, retentionTime,
                                                      EventNoWork));
  ZERN_TRY(m_pImpl->GetSWScanNo(scanNo, mapStreamInfo, fwScanNo));

  // A SW scan without FW scans stays in the result.
  uint32_t topFWScanNo = 0;
  // Maps the answer back to FW to see whether any FW scan stands behind it. If not, the caller
  // gets S_FALSE together with a valid scanNo.
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, scanNo));
  return topFWScanNo != 0 ? S_OK : S_FALSE;
}

HRESULT CZERNRawDataLibMain::RetentionTimeRangeToScanNoList(std::vector<uint32_t>& scanNoList,
                                                            const MapStreamInfo& mapStreamInfo,
                                                            SpectrumDataType spectrumDataType, Msec startRt, Msec endRt,
                                                            int16_t eventNo) {
  int16_t topFWEventNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWEventNo(topFWEventNo, mapStreamInfo, eventNo));
  // An event without an FW event is answered with S_FALSE, and scanNoList keeps its old contents.
  ZERN_CHECK_INVARIANT_OR(topFWEventNo != 0, S_FALSE);

  std::vector<uint32_t> vectorFWScanNoList;
  const auto ptrStreamController = &m_pImpl->Controller();
  ZERN_TRY(ptrStreamController->GetRangeScanNoInEvent(vectorFWScanNoList, mapStreamInfo, spectrumDataType, startRt,
                                                      endRt, topFWEventNo));
  ZERN_TRY(m_pImpl->GetSWScanNoList(scanNoList, mapStreamInfo, vectorFWScanNoList));
  // Reads the FW list once more, which is why it was not moved into the call above.
  return vectorFWScanNoList.empty() ? S_FALSE : S_OK;
}

HRESULT CZERNRawDataLibMain::ScanNoToRetentionTime(Msec& retentionTime, const MapStreamInfo& mapStreamInfo,
                                                   uint32_t scanNo) {
  // The limit is the number of FW scans, so in a run with channels a scan beyond the last has no time.
  uint32_t totalScan = 0;
  const auto ptrStreamController = &m_pImpl->Controller();
  ZERN_TRY(ptrStreamController->GetTotalScan(totalScan, mapStreamInfo));
  // Clamps the scan to the total but never below 1: with 100 scans, 250 becomes 100, and with none
  // the limit is still 1.
  const uint32_t workScanNo = std::min(scanNo, std::max(totalScan, 1u));

  uint32_t topFWScanNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, workScanNo));
  if (topFWScanNo != 0) return ptrStreamController->ScanNoToRetentionTime(retentionTime, mapStreamInfo, topFWScanNo);

  // A scan without an FW scan is reported by this special time and not by the result code, so
  // callers must compare the time.
  retentionTime = ZERN::ToSignedTime(ZERN::kNoRetentionTime);
  return S_OK;
}

// Translates the whole list in one call. Unlike the overload for a single scan, it does not clamp
// numbers beyond the last scan.
HRESULT CZERNRawDataLibMain::ScanNoToRetentionTime(std::vector<Msec>& vectorRT, const MapStreamInfo& mapStreamInfo,
                                                   std::span<const uint32_t> vectorScanNo) {
  std::vector<uint32_t> vectorFWScanNo;
  ZERN_TRY(m_pImpl->GetTopFWScanNoList(vectorFWScanNo, mapStreamInfo, vectorScanNo));
  ZERN_CHECK_INVARIANT(vectorFWScanNo.size() != 0);
  return m_pImpl->Controller().ScanNoToRetentionTime(vectorRT, mapStreamInfo, vectorFWScanNo);
}

// Follows the same path as the list form of ScanNoToRetentionTime, but asks for loop times.
HRESULT CZERNRawDataLibMain::ScanNoToLoopTime(std::vector<Msec>& vectorLoopTime, const MapStreamInfo& mapStreamInfo,
                                              std::span<const uint32_t> vectorScanNo) {
  std::vector<uint32_t> vectorFWScanNo;
  ZERN_TRY(m_pImpl->GetTopFWScanNoList(vectorFWScanNo, mapStreamInfo, vectorScanNo));
  ZERN_CHECK_INVARIANT(vectorFWScanNo.size() != 0);
  return m_pImpl->Controller().ScanNoToLoopTime(vectorLoopTime, mapStreamInfo, vectorFWScanNo);
}

// The FW scan found goes through AnswerWithSWScanNo, as in the other searches here that report
// through an HRESULT and may find nothing.
HRESULT CZERNRawDataLibMain::GetLoopTopScanNo(uint32_t& loopTopScanNo, const MapStreamInfo& mapStreamInfo,
                                              SpectrumDataType spectrumDataType, Msec retentionTime) {
  uint32_t loopTopFWScanNo = 0;
  const auto ptrStreamController = &m_pImpl->Controller();
  ZERN_TRY(ptrStreamController->GetLoopTopScanNo(loopTopFWScanNo, mapStreamInfo, spectrumDataType, retentionTime));
  return m_pImpl->AnswerWithSWScanNo(loopTopScanNo, mapStreamInfo, loopTopFWScanNo, __PRETTY_FUNCTION__);
}

// Returns the scan number itself, so there is no room for an HRESULT: a failed lookup and a scan
// without an FW scan both give 0. A caller cannot tell these cases apart.
uint32_t CZERNRawDataLibMain::GetNextScanNo(const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                                            uint32_t scanNo, int16_t direction, std::optional<int16_t> EventNo) {
  uint32_t topFWScanNo = 0;
  if (FAILED(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, scanNo)) || topFWScanNo == 0) return 0;

  std::optional<int16_t> fwEventNo;
  // Without an event the optional stays empty and the search is not tied to one.
  if (EventNo) {
    int16_t& topFWEventNo = fwEventNo.emplace();
    if (FAILED(m_pImpl->GetTopFWEventNo(topFWEventNo, mapStreamInfo, *EventNo))) return 0;
    // Hosts receive the code in place of the scan number.
    ZERN_CHECK_INVARIANT_OR(topFWEventNo != 0, static_cast<uint32_t>(E_UNEXPECTED));
  }

  uint32_t nextFWScanNo = 0;
  if (FAILED(m_pImpl->Controller().GetNextScanNo(nextFWScanNo, mapStreamInfo, spectrumDataType, topFWScanNo, direction,
                                                 fwEventNo)))
    return 0;
  uint32_t nextScanNo = 0;
  return SUCCEEDED(m_pImpl->GetSWScanNo(nextScanNo, mapStreamInfo, nextFWScanNo)) ? nextScanNo : 0;
}

// Searches backwards or forwards from startScanNo within its own event.
HRESULT CZERNRawDataLibMain::GetPreNextScanNoInSameEvent(uint32_t& targetScanNo, const MapStreamInfo& mapStreamInfo,
                                                         uint32_t startScanNo, bool previousSearch) {
  uint32_t topFWScanNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, startScanNo));

  uint32_t targetFWScanNo = 0;
  const auto ptrStreamController = &m_pImpl->Controller();
  // Without an FW scan to start from, the search is skipped and the target stays 0, which
  // AnswerWithSWScanNo then turns into the answer.
  if (topFWScanNo != 0)
    ZERN_TRY(
        ptrStreamController->GetPreNextScanNoInSameEvent(targetFWScanNo, mapStreamInfo, topFWScanNo, previousSearch));
  return m_pImpl->AnswerWithSWScanNo(targetScanNo, mapStreamInfo, targetFWScanNo, __PRETTY_FUNCTION__);
}

// Finds the scan of dstEventNo that belongs to the same loop as srcScanNo. Source scan and target
// event are both mapped to FW first.
HRESULT CZERNRawDataLibMain::ScanNoToSameLoopScanNo(uint32_t& dstScanNo, const MapStreamInfo& mapStreamInfo,
                                                    SpectrumDataType spectrumDataType, uint32_t srcScanNo,
                                                    int16_t dstEventNo) {
  uint32_t topFWScanNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, srcScanNo));

  uint32_t dstFWScanNo = 0;
  // The target event is looked up only if the source scan exists. Otherwise 0 goes on to
  // AnswerWithSWScanNo, and an unknown event is not reported.
  if (topFWScanNo != 0) {
    int16_t topFWEventNo = 0;
    ZERN_TRY(m_pImpl->GetTopFWEventNo(topFWEventNo, mapStreamInfo, dstEventNo));
    ZERN_CHECK_INVARIANT(topFWEventNo != 0);
    const auto ptrStreamController = &m_pImpl->Controller();
    ZERN_TRY(ptrStreamController->ScanNoToSameLoopScanNo(dstFWScanNo, mapStreamInfo, spectrumDataType, topFWScanNo,
                                                         topFWEventNo));
  }
  return m_pImpl->AnswerWithSWScanNo(dstScanNo, mapStreamInfo, dstFWScanNo, __PRETTY_FUNCTION__);
}
