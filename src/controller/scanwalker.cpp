/*
 * Builds chromatograms by visiting the scans of one event in a time window and adding a point for
 * each. Bind comes first, because the walk reads the streams that it puts into m_run. Walk has
 * SelectAxis fill m_axis with the scans that set the times, pairs them through MatchScans with the
 * scans of the event, lets the caller's reader turn each scan into sums, then scales and adds
 * these. Describe fills in the other properties at the end. m_axis outlives a walk and is reused
 * while the axis event stays the same.
 */
#include "controller/scanwalker.h"

#include <algorithm>
#include <array>
#include <utility>

#include "controller/rawdatastreamcontroller.h"
#include "platform/check.h"
#include "units/intensity.h"

namespace ZERN {
namespace {

using Controller = CRawDataStreamController;
using ZERNSpecChromData::IonMode;

// IonMode_None is the neutral start value. Two different modes give IonMode_Mixed, and from there
// the result stays mixed whatever follows.
IonMode FoldIonMode(IonMode soFar, IonMode next) {
  return soFar == IonMode::IonMode_None || soFar == next ? next : IonMode::IonMode_Mixed;
}

}  // namespace

HRESULT ScanWalker::Bind(CRawDataStreamController& controller, const MapStreamInfo& mapStreamInfo) {
  ZERN_CHECK_ARG_FOR(Operation(), "IsValidSpectrumDataType(eSpectrumDataType)",
                     IsValidSpectrumDataType(m_query.dataType));
  ZERN_RETURN_IF_FAILED(controller.BindStreams(
      m_run, mapStreamInfo, BoundStreams::IndexOf(m_query.dataType) | BoundStreams::kScanValidity, Operation()));
  return ZERN_LOGGED_FOR(Operation(),
                         "TofSpectrumList::Create(eSpectrumDataType, mapStreamInfo, *m_ptrCollection, specList)",
                         m_query.dataType == SpectrumDataType_Centroid
                             ? controller.GetCentroidTofSpectrumList(mapStreamInfo, m_ptrSpecList)
                             : controller.GetProfileTofSpectrumList(mapStreamInfo, m_ptrSpecList));
}

HRESULT ScanWalker::Walk(std::vector<CZERNMassChromData>& vectorChromData, int16_t eventNo, const ReadScan& readScan) {
  CZERNMassChromData chromData;
  const HRESULT hr = Walk(std::array{&chromData}, eventNo, readScan);
  // S_FALSE is a success code too, so the test is for S_OK itself: an empty window adds no
  // chromatogram to the list.
  if (hr == S_OK) vectorChromData.push_back(std::move(chromData));
  return hr;
}

HRESULT ScanWalker::Walk(std::span<CZERNMassChromData* const> chromatograms, int16_t eventNo,
                         const ReadScan& readScan) {
  // 0 in m_axisEventNo means that no axis is held. An event number of 0 would look like a hit in
  // SelectAxis and walk an empty axis.
  ZERN_CHECK_ARG_FOR(Operation(), "eventNo > 0", eventNo > 0);
  ZERN_REQUIRE_OK_FOR(Operation(), "hr", SelectAxis(m_query.axisEventNo != 0 ? m_query.axisEventNo : eventNo));
  const std::vector<uint32_t> scanNoList = MatchScans(eventNo);
  for (CZERNMassChromData* pChromData : chromatograms)
    ZERN_TRY_FOR(Operation(), "chromData.AllocateChromato(static_cast<DWORD>(vectorRangeScanNo.size()))",
                 pChromData->AllocateChromato(m_axis.size()));

  // Brings events of different repeats to one scale: a sum of 300 with a scalingRepeat of 2 and an
  // event repeat of 3 becomes 200.
  CIntensityScaler scaler(0, m_query.scalingRepeat, m_run.ptrStmStatus->GetRepeatTime(eventNo));
  IonMode ionMode = IonMode::IonMode_None;
  // One buffer serves all scans and is not cleared between them, so a reader that returns S_OK
  // must set each sum, not add to it.
  std::vector<uint64_t> sums(chromatograms.size());
  for (size_t i = 0; i < m_axis.size(); ++i) {
    // The test compares neighbours on the axis, not the scans of the event. The zero points go in
    // before the current point, which keeps the times in order. An event without a scan in a loop
    // of the axis gets an ordinary point of 0 instead.
    if (i > 0 && !m_run.SpectrumIndex(m_query.dataType).IsContinuityLoop(m_axis[i - 1], m_axis[i]))
      AddZeroPoints(chromatograms, m_axis[i], m_axis[i - 1]);

    // A new header for each point keeps the saturation flag of the scan before out of it.
    CZERNRawDHead header;
    const HRESULT hr = scanNoList[i] != 0 ? readScan(scanNoList[i], header, sums) : S_FALSE;
    // The points added so far stay in the chromatograms, which are then left without a
    // description.
    if (FAILED(hr)) return hr;
    if (hr == S_OK)
      ionMode = FoldIonMode(ionMode, header.GetIonMode());
    else
      std::ranges::fill(sums, 0);

    // The time is that of the axis scan, so chromatograms of several events that share an axis
    // event have their points at the same times.
    const int32_t time = m_run.TimeOfScan(m_axis[i].GetScanNo()).value();
    for (size_t k = 0; k < sums.size(); ++k) {
      scaler.SetValue(sums[k]);
      chromatograms[k]->AddData(time, scaler.ToIntensityData().GetValue(), header.IsSaturated());
    }
  }

  for (CZERNMassChromData* pChromData : chromatograms) Describe(*pChromData, eventNo, scanNoList, ionMode);
  return S_OK;
}

HRESULT ScanWalker::SelectAxis(int16_t eventNo) {
  if (eventNo == m_axisEventNo) return S_OK;
  // Cleared before the work and set again only after the last scan, so a return in between cannot
  // leave a partial axis that passes for a finished one.
  m_axisEventNo = 0;
  m_axis.clear();

  std::vector<uint32_t> scanNoList;
  HRESULT hr =
      Controller::GetRtRangeSacnNoInEvent(scanNoList, m_run, m_query.dataType, m_query.startRT, m_query.endRT, eventNo);
  if (hr != S_OK) return hr;
  // Both lists are needed: the valid one gives the ends of the axis, the full one the scans
  // between them. Of scans 10 to 14 with 10 and 12 invalid, a mass chromatogram keeps 11, 12, 13
  // and 14, the other kinds 11, 13 and 14.
  std::vector<uint32_t> validScanNoList = scanNoList;
  hr = Controller::RemoveInvalidFWScanNo(validScanNoList, m_run);
  if (hr != S_OK) return hr;

  // A mass chromatogram leaves out the invalid scans only at its ends.
  const bool keepsInnerScans = m_query.kind == ZERNSpecChromData::ChromatoType_MC;
  m_axis.reserve(scanNoList.size());
  for (const uint32_t scanNo : keepsInnerScans ? scanNoList : validScanNoList) {
    if (scanNo < validScanNoList.front() || scanNo > validScanNoList.back()) continue;
    const std::optional<ScanIndex> pScanIndex = m_run.GetScanIndex(scanNo, m_query.dataType);
    ZERN_CHECK_INVARIANT_FOR(Operation(), "pScanIndex", pScanIndex);
    m_axis.push_back(*pScanIndex);
  }
  m_axisEventNo = eventNo;
  return S_OK;
}

// The result runs parallel to m_axis, with the same length and positions.
std::vector<uint32_t> ScanWalker::MatchScans(int16_t eventNo) const {
  std::vector<uint32_t> scanNoList(m_axis.size());
  if (eventNo == m_axisEventNo) {
    std::ranges::transform(m_axis, scanNoList.begin(), [](const ScanIndex& scan) { return scan.GetScanNo(); });
    return scanNoList;
  }

  const auto next = [&](uint32_t scanNo) {
    return m_run.FindScanAfter(scanNo, OnlyDataType(m_query.dataType), eventNo);
  };
  const auto loopOf = [&](uint32_t scanNo) { return m_run.GetLoopNo(scanNo, m_query.dataType); };
  uint32_t scanNo = next(0);
  // Walks both ascending sequences once. With axis loops 3, 4, 6 and event scans in loops 2, 4, 6,
  // the scan of loop 2 is skipped, loop 3 gets 0, and loops 4 and 6 get their scans.
  for (size_t i = 0; i < m_axis.size(); ++i) {
    while (scanNo != 0 && loopOf(scanNo) < m_axis[i].GetLoopNo()) scanNo = next(scanNo);
    // Taking a scan also moves on to the next, so a second axis scan of the same loop gets the
    // event's second scan there.
    if (scanNo != 0 && loopOf(scanNo) == m_axis[i].GetLoopNo()) scanNoList[i] = std::exchange(scanNo, next(scanNo));
  }
  return scanNoList;
}

void ScanWalker::AddZeroPoints(std::span<CZERNMassChromData* const> chromatograms, const ScanIndex& current,
                               const ScanIndex& previous) const {
  int32_t startZeroRT = 0;
  int32_t endZeroRT = 0;
  Controller::CalculateRTofZeroPoint(startZeroRT, endZeroRT, current, previous, m_run);
  for (CZERNMassChromData* pChromData : chromatograms) {
    pChromData->AddData(startZeroRT, 0, false);
    pChromData->AddData(endZeroRT, 0, false);
  }
}

void ScanWalker::Describe(CZERNMassChromData& chromData, int16_t eventNo, const std::vector<uint32_t>& scanNoList,
                          IonMode ionModeOfScans) const {
  const bool isMassChromatogram =
      m_query.kind == ZERNSpecChromData::ChromatoType_MIC || m_query.kind == ZERNSpecChromData::ChromatoType_MC;
  chromData.m_kind = m_query.kind;
  chromData.m_segmentNo = m_run.ptrStmStatus->GetSegmentNo(eventNo);
  chromData.m_eventNo = eventNo;
  chromData.m_channelNo = 0;
  // A 0 from MatchScans means that the event has no scan in that loop, and the axis scan stands
  // in. Otherwise the start and end times are those of the event's own scans, which can differ
  // from the times of the points.
  chromData.m_startScanNo = scanNoList.front() != 0 ? scanNoList.front() : m_axis.front().GetScanNo();
  chromData.m_endScanNo = scanNoList.back() != 0 ? scanNoList.back() : m_axis.back().GetScanNo();
  chromData.m_startRT = m_run.TimeOfScan(chromData.m_startScanNo).value();
  chromData.m_endRT = m_run.TimeOfScan(chromData.m_endScanNo).value();
  chromData.m_polarity = m_run.ptrStmStatus->GetPolarity(eventNo);
  chromData.m_valueExponent = 0;
  // A mass chromatogram reports the mode found in the headers that were read, the other kinds the
  // mode set for the event.
  chromData.m_ionMode = isMassChromatogram ? ionModeOfScans : m_run.ptrStmStatus->GetIonMode(eventNo);
  chromData.m_acquisitionMode = m_run.ptrStmStatus->GetAcqMode(eventNo);
  Controller::SetChromatoInterval(chromData);
}

}  // namespace ZERN
