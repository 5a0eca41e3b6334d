// TIC, BPC, summed TIC, MIC and mass chromatograms, and the walk over the scans that all but the summed TIC share.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "controller/boundstreams.h"
#include "controller/rawdatastreamcontroller.h"
#include "platform/check.h"
#include "reader/tofcorrection.h"
#include "reader/tofspectrumlist.h"
#include "spectrum/zernmasschromdata.h"
#include "streams/rawdatastreambpc.h"
#include "streams/rawdatastreamcentroidsumtic.h"
#include "streams/rawdatastreamtic.h"
#include "units/intensity.h"
#include "units/ranges.h"

using ZERN::Msec;
using ZERN::SpectrumInterpretationParameter;
using ZERN::TofRange;
using ZERNSpecChromData::ChromatoType;
using ZERNSpecChromData::IonMode;

namespace {

/// The frame that all chromatograms of scans share: it selects the scans of an event in a window, drops to zero across
/// missing loops, scales, and describes the result. A query only says what it reads from one scan.
class ScanWalker {
 public:
  /// Reads the header of a scan and one unscaled sum for each chromatogram. S_FALSE makes all of them 0.
  using ReadScan = std::function<HRESULT(uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums)>;

  // What stays the same for all events of one request. The event whose values are read is given to
  // each Walk instead.
  struct Query {
    // Is copied into the result, but also steers the walk: it decides whether invalid scans in the
    // middle stay and where the ion mode comes from.
    ChromatoType kind;
    ZERNSpectrumDataType dataType;
    // The window applies to the scans of the axis event. Another event is matched to them by loop,
    // not by its own times.
    Msec startRT;
    Msec endRT;
    // The repeat to which the sums are scaled. The repeat they come from is that of the event
    // being walked.
    uint32_t scalingRepeat;
    /// The event whose scans in the window give the loops and the times. 0: each event's own.
    int16_t axisEventNo;
  };

  /// `operation` is the query's "Class::Method" text (or __PRETTY_FUNCTION__): the walk and the readers of the scans
  /// log under it.
  ScanWalker(const Query& query, const char* operation) : m_query(query) { m_run.operation = operation; }

  /// Comes before everything else.
  HRESULT Bind(CRawDataStreamController& controller, const MapStreamInfo& mapStreamInfo);

  // The pointer is kept and not copied, so the text must outlive the walker. Literals and
  // __PRETTY_FUNCTION__ do.
  const char* Operation() const { return m_run.operation; }
  const ZERN::BoundStreams& GetRun() const { return m_run; }
  // Valid only after a successful Bind, which sets the pointer that is dereferenced here.
  const ZERN::TofSpectrumList& GetSpectrumList() const { return *m_ptrSpecList; }

  /// Appends the points of one event to the chromatograms. S_FALSE when the window holds no valid scan.
  HRESULT Walk(std::span<CZERNMassChromData* const> chromatograms, int16_t eventNo, const ReadScan& readScan);
  /// The same into a new chromatogram, which joins the list.
  HRESULT Walk(std::vector<CZERNMassChromData>& vectorChromData, int16_t eventNo, const ReadScan& readScan);

 private:
  HRESULT SelectAxis(int16_t eventNo);
  /// For each scan of the axis, the event's scan of the same loop, or 0.
  std::vector<uint32_t> MatchScans(int16_t eventNo) const;
  void AddZeroPoints(std::span<CZERNMassChromData* const> chromatograms, const ScanIndex& current,
                     const ScanIndex& previous) const;
  void Describe(CZERNMassChromData& chromData, int16_t eventNo, const std::vector<uint32_t>& scanNoList,
                IonMode ionModeOfScans) const;

  Query m_query;
  ZERN::BoundStreams m_run;
  // The readers keep plain references to this list, so the walker has to live longer than they do.
  std::shared_ptr<ZERN::TofSpectrumList> m_ptrSpecList;

  // 0 means that no axis is selected. No walk asks for event 0: Walk requires eventNo > 0 and
  // takes the query's axis event only when it is not 0.
  int16_t m_axisEventNo = 0;
  std::vector<ScanIndex> m_axis;  ///< The selected scans of m_axisEventNo. A walk has a point for each.
};

// None is the neutral start, so the first scan sets the mode. A then A stays A, A then B gives
// Mixed, and Mixed followed by A stays Mixed, because the two differ.
IonMode FoldIonMode(IonMode soFar, IonMode next) {
  return soFar == IonMode::IonMode_None || soFar == next ? next : IonMode::IonMode_Mixed;
}

HRESULT ScanWalker::Bind(CRawDataStreamController& controller, const MapStreamInfo& mapStreamInfo) {
  // Tested first, because both the choice of the index to bind and the choice of the spectrum list
  // follow from the data type.
  ZERN_CHECK_ARG_FOR(Operation(), "IsValidSpectrumDataType(eSpectrumDataType)",
                     IsValidSpectrumDataType(m_query.dataType));
  // Binds the index of the one data type that is read, together with the scan validity by which
  // SelectAxis filters.
  ZERN_RETURN_IF_FAILED(controller.BindStreams(
      m_run, mapStreamInfo, ZERN::BoundStreams::IndexOf(m_query.dataType) | ZERN::BoundStreams::kScanValidity,
      Operation()));
  return ZERN_LOGGED_FOR(Operation(),
                         "TofSpectrumList::Create(eSpectrumDataType, mapStreamInfo, *m_ptrCollection, specList)",
                         m_query.dataType == SpectrumDataType_Centroid
                             ? controller.GetCentroidTofSpectrumList(mapStreamInfo, m_ptrSpecList)
                             : controller.GetProfileTofSpectrumList(mapStreamInfo, m_ptrSpecList));
}

HRESULT ScanWalker::Walk(std::vector<CZERNMassChromData>& vectorChromData, int16_t eventNo, const ReadScan& readScan) {
  CZERNMassChromData chromData;
  // The array with the one pointer is a temporary that lives until the call returns, which is as
  // long as the span needs it.
  const HRESULT hr = Walk(std::array{&chromData}, eventNo, readScan);
  // The chromatogram joins the list only when it is complete. After S_FALSE or a failure the list
  // holds what earlier walks put there and nothing half filled.
  if (hr == S_OK) vectorChromData.push_back(std::move(chromData));
  return hr;
}

// Goes along the axis scan by scan and gives each chromatogram one point per scan, plus two zero
// points at each gap. The reader delivers raw sums, and scaling, times and the description are
// done here, the same way for every kind.
HRESULT ScanWalker::Walk(std::span<CZERNMassChromData* const> chromatograms, int16_t eventNo,
                         const ReadScan& readScan) {
  ZERN_CHECK_ARG_FOR(Operation(), "eventNo > 0", eventNo > 0);
  // Without a valid scan in the window the walk ends here, before the chromatograms are touched.
  // What follows, Describe above all, relies on an axis with at least one scan.
  ZERN_REQUIRE_OK_FOR(Operation(), "hr", SelectAxis(m_query.axisEventNo != 0 ? m_query.axisEventNo : eventNo));
  const std::vector<uint32_t> scanNoList = MatchScans(eventNo);
  for (CZERNMassChromData* pChromData : chromatograms)
    ZERN_TRY_FOR(Operation(), "chromData.AllocateChromato(static_cast<DWORD>(vectorRangeScanNo.size()))",
                 pChromData->AllocateChromato(m_axis.size()));

  // The repeat is that of the event whose values are read, even when another event supplies the
  // axis. One scaler serves all scans and gets a new value for each sum.
  ZERN::CIntensityScaler scaler(0, m_query.scalingRepeat, m_run.ptrStmStatus->GetRepeatTime(eventNo));
  IonMode ionMode = IonMode::IonMode_None;
  std::vector<uint64_t> sums(chromatograms.size());
  for (size_t i = 0; i < m_axis.size(); ++i) {
    // Compares neighbours on the axis, so the first scan has no gap before it. The zero points
    // must be added before the scan's own point to keep the times in order.
    if (i > 0 && !m_run.SpectrumIndex(m_query.dataType).IsContinuityLoop(m_axis[i - 1], m_axis[i]))
      AddZeroPoints(chromatograms, m_axis[i], m_axis[i - 1]);

    // A new header for each scan, so that a scan that is not read cannot show the saturation mark
    // of the one before.
    CZERNRawDHead header;
    // A 0 in the list means that the event has no scan in this loop. It is treated like a reader
    // that answers S_FALSE and gives a point of height 0.
    const HRESULT hr = scanNoList[i] != 0 ? readScan(scanNoList[i], header, sums) : S_FALSE;
    // Points added so far stay in the chromatograms, and these get no description. A caller who
    // passed his own chromatograms must not use them after a failure.
    if (FAILED(hr)) return hr;
    // Only scans that were really read have a say in the ion mode, since the header of the others
    // is empty.
    if (hr == S_OK)
      ionMode = FoldIonMode(ionMode, header.GetIonMode());
    else
      std::ranges::fill(sums, 0);

    // The time is that of the axis scan, not of the scan that was read. Events walked over a
    // common axis thus get points at identical times.
    const int32_t time = m_run.TimeOfScan(m_axis[i].GetScanNo()).value();
    for (size_t k = 0; k < sums.size(); ++k) {
      scaler.SetValue(sums[k]);
      chromatograms[k]->AddData(time, scaler.ToIntensityData().GetValue(), header.IsSaturated());
    }
  }

  for (CZERNMassChromData* pChromData : chromatograms) Describe(*pChromData, eventNo, scanNoList, ionMode);
  return S_OK;
}

// Fills m_axis with the index entries of the event's scans in the window, or keeps it when the
// same event was selected before. With a common axis event the selection therefore runs once for
// all walked events.
HRESULT ScanWalker::SelectAxis(int16_t eventNo) {
  if (eventNo == m_axisEventNo) return S_OK;
  // Cleared before the work and set again only at its end. If a step between fails, the next walk
  // selects anew and does not take a half-filled axis for a finished one.
  m_axisEventNo = 0;
  m_axis.clear();

  std::vector<uint32_t> scanNoList;
  HRESULT hr = CRawDataStreamController::GetRtRangeSacnNoInEvent(scanNoList, m_run, m_query.dataType, m_query.startRT,
                                                                 m_query.endRT, eventNo);
  if (hr != S_OK) return hr;
  // The filter works on a copy, because a mass chromatogram still needs the full list below.
  std::vector<uint32_t> validScanNoList = scanNoList;
  hr = CRawDataStreamController::RemoveInvalidFWScanNo(validScanNoList, m_run);
  if (hr != S_OK) return hr;

  // A mass chromatogram leaves out the invalid scans only at its ends.
  const bool keepsInnerScans = m_query.kind == ChromatoType::ChromatoType_MC;
  m_axis.reserve(scanNoList.size());
  for (const uint32_t scanNo : keepsInnerScans ? scanNoList : validScanNoList) {
    // Say the window holds scans 1 to 6, and 1, 4 and 6 are invalid. The valid list is 2, 3, 5. A
    // mass chromatogram gets 2, 3, 4, 5, as 1 and 6 lie outside the valid ends, and the other
    // kinds get 2, 3, 5.
    if (scanNo < validScanNoList.front() || scanNo > validScanNoList.back()) continue;
    const std::optional<ScanIndex> pScanIndex = m_run.GetScanIndex(scanNo, m_query.dataType);
    // The entry supplies the loop number for the gaps and for the matching of events, so a
    // selected scan without one ends the walk.
    ZERN_CHECK_INVARIANT_FOR(Operation(), "pScanIndex", pScanIndex);
    m_axis.push_back(*pScanIndex);
  }
  m_axisEventNo = eventNo;
  return S_OK;
}

// Returns one entry for each scan of the axis, in the same order, so that Walk can use one
// position for both lists.
std::vector<uint32_t> ScanWalker::MatchScans(int16_t eventNo) const {
  std::vector<uint32_t> scanNoList(m_axis.size());
  // The axis consists of the event's own scans, so each one matches itself and no search is
  // needed.
  if (eventNo == m_axisEventNo) {
    std::ranges::transform(m_axis, scanNoList.begin(), [](const ScanIndex& scan) { return scan.GetScanNo(); });
    return scanNoList;
  }

  const auto next = [&](uint32_t scanNo) {
    return m_run.FindScanAfter(scanNo, ZERN::OnlyDataType(m_query.dataType), eventNo);
  };
  const auto loopOf = [&](uint32_t scanNo) { return m_run.GetLoopNo(scanNo, m_query.dataType); };
  // Scans count from 1, so the search after 0 finds the event's first scan. It starts at the
  // beginning of the run and not at the window.
  uint32_t scanNo = next(0);
  // Both sides ascend in their loops, so one pass is enough. With axis loops 3, 4, 5 and event
  // scans in loops 1, 3, 5, the scan of loop 1 is passed over, loop 3 matches, loop 4 stays 0 and
  // loop 5 matches.
  for (size_t i = 0; i < m_axis.size(); ++i) {
    while (scanNo != 0 && loopOf(scanNo) < m_axis[i].GetLoopNo()) scanNo = next(scanNo);
    // Stores the scan and moves on to the next one, so no scan is used twice. If the axis has two
    // entries in one loop and the event has scans 20 and 21 there, the first entry gets 20 and the
    // second 21.
    if (scanNo != 0 && loopOf(scanNo) == m_axis[i].GetLoopNo()) scanNoList[i] = std::exchange(scanNo, next(scanNo));
  }
  return scanNoList;
}

void ScanWalker::AddZeroPoints(std::span<CZERNMassChromData* const> chromatograms, const ScanIndex& current,
                               const ScanIndex& previous) const {
  int32_t startZeroRT = 0;
  int32_t endZeroRT = 0;
  // The later scan comes first in the arguments. The two times it yields are the ends of the
  // stretch at zero, without which the curve would run straight from one scan to the next across
  // the gap.
  CRawDataStreamController::CalculateRTofZeroPoint(startZeroRT, endZeroRT, current, previous, m_run);
  for (CZERNMassChromData* pChromData : chromatograms) {
    pChromData->AddData(startZeroRT, 0, false);
    pChromData->AddData(endZeroRT, 0, false);
  }
}

void ScanWalker::Describe(CZERNMassChromData& chromData, int16_t eventNo, const std::vector<uint32_t>& scanNoList,
                          IonMode ionModeOfScans) const {
  // For these two kinds the intensities come from peaks of the scans, so the ion mode is also
  // taken from the scans and not from the event.
  const bool isMassChromatogram =
      m_query.kind == ChromatoType::ChromatoType_MIC || m_query.kind == ChromatoType::ChromatoType_MC;
  chromData.m_kind = m_query.kind;
  chromData.m_segmentNo = m_run.ptrStmStatus->GetSegmentNo(eventNo);
  chromData.m_eventNo = eventNo;
  chromData.m_channelNo = 0;
  // The ends are the event's own scans where it has them, and the axis scans otherwise. With scans
  // 0, 12, 15 on an axis 10, 13, 16 the chromatogram starts at scan 10 and ends at 15.
  chromData.m_startScanNo = scanNoList.front() != 0 ? scanNoList.front() : m_axis.front().GetScanNo();
  chromData.m_endScanNo = scanNoList.back() != 0 ? scanNoList.back() : m_axis.back().GetScanNo();
  // Taken from the two scan numbers just chosen, so these times can differ slightly from those of
  // the first and last points, which follow the axis.
  chromData.m_startRT = m_run.TimeOfScan(chromData.m_startScanNo).value();
  chromData.m_endRT = m_run.TimeOfScan(chromData.m_endScanNo).value();
  chromData.m_polarity = m_run.ptrStmStatus->GetPolarity(eventNo);
  chromData.m_valueExponent = 0;
  // Stays None for a mass chromatogram when no scan was read, as in GetMultiMC without
  // intensities.
  chromData.m_ionMode = isMassChromatogram ? ionModeOfScans : m_run.ptrStmStatus->GetIonMode(eventNo);
  chromData.m_acquisitionMode = m_run.ptrStmStatus->GetAcqMode(eventNo);
  CRawDataStreamController::SetChromatoInterval(chromData);
}

/// Ranges in true TOF, taken back to where the scans of an event have them.
std::vector<TofRange> RevertExternalStandard(const ScanWalker& walker,
                                             const SpectrumInterpretationParameter& interpretParam, int16_t eventNo,
                                             std::vector<TofRange> ranges) {
  // Moving the ranges once per event saves correcting every peak of every scan. The polarity is
  // that of the event, so the result must not be reused for another one. Callers count on range i
  // of the result belonging to range i of the input.
  return ZERN::MassCorrection::RevertTofRangesByExternalStandard(std::move(ranges), interpretParam,
                                                                 walker.GetRun().ptrStmStatus->GetPolarity(eventNo));
}

/// Reads the peaks that lie in some ranges, scan after scan, into one buffer. It logs under the walker's query.
class PeakReader {
 public:
  // Needs a walker that is already bound. The spectrum list and the parameters are held by
  // reference and must outlive the reader, while the ranges are its own.
  PeakReader(const ScanWalker& walker, const SpectrumInterpretationParameter& interpretParam,
             std::vector<TofRange> ranges)
      : m_operation(walker.Operation()),
        m_specList(walker.GetSpectrumList()),
        m_interpretParam(interpretParam),
        m_ranges(std::move(ranges)) {}

  HRESULT Read(uint32_t scanNo, CZERNRawDHead& header) {
    // Without this, SumNext would go on from where the last scan ended and miss the peaks at the
    // start of the new one.
    m_cursor = 0;
    CMassSpectrumState state;
    return ZERN_LOGGED_FOR(m_operation, "hr",
                           m_specList.GetInternalStandardTofCorrectedTofSpectrumWithTofRange(
                               scanNo, m_interpretParam, m_ranges, header, m_peaks, state));
  }

  /// A peak counts once for every range that holds it.
  uint64_t SumAll() const {
    uint64_t sum = 0;
    for (const ZERN::RawTofSpectrumPoint& peak : m_peaks) sum += IntensityOf(peak);
    return sum;
  }

  /// The ranges that were read must ascend and not overlap. Those that are asked for after a Read must ascend
  /// in their starts, because the search goes on from the last one.
  uint64_t SumNext(const TofRange& range) {
    while (m_cursor < m_peaks.size() && m_peaks[m_cursor].GetTof() < range.first) ++m_cursor;
    uint64_t sum = 0;
    // Counts with its own index and leaves the cursor at the start of the range, so the next range
    // can share peaks with this one. With peaks at 10, 20, 30, the range 5 to 20 takes 10 and 20,
    // and then 15 to 30 takes 20 and 30. Both ends belong to the range.
    for (size_t i = m_cursor; i < m_peaks.size() && m_peaks[i].GetTof() <= range.second; ++i)
      sum += IntensityOf(m_peaks[i]);
    return sum;
  }

 private:
  /// As a spectrum record would show it, unscaled.
  static uint64_t IntensityOf(const ZERN::RawTofSpectrumPoint& peak) {
    // Rounds each peak before it is added, so the sum consists of whole intensities: two peaks of
    // 0.4 add up to 0, not to 1.
    return ZERN::CIntensitySum(ZERN::RoundToInt64(peak.GetIntensity())).ToIntensityData().GetValue();
  }

  const char* m_operation;
  const ZERN::TofSpectrumList& m_specList;
  const SpectrumInterpretationParameter& m_interpretParam;
  std::vector<TofRange> m_ranges;
  ZERN::RawTofSpectrum m_peaks;
  // The first peak that the next SumNext may still need. It only moves forward between two reads.
  size_t m_cursor = 0;
};

/// Takes the value of each scan from a TIC or BPC stream.
template <class Intensity, class Stream>
ScanWalker::ReadScan ReadStoredValue(const ScanWalker& walker, const Stream& stream, ZERNSpectrumDataType dataType) {
  // The function refers to the walker and the stream, so it must not be kept longer than either.
  // The callers use it within a single Walk.
  return [&walker, &stream, dataType](uint32_t fwScanNo, CZERNRawDHead& specHeader, std::span<uint64_t> sums) {
    Intensity intensity = 0;
    // The stream files its values by index number and not by scan number, hence the lookup for
    // this data type.
    const HRESULT hr = stream.GetIntensity(intensity, walker.GetRun().ptrStmRT->GetIndexNo(fwScanNo, dataType));
    ZERN_CHECK_INVARIANT_FOR(walker.Operation(), "hr == ((HRESULT)0L)", hr == S_OK);
    sums[0] = intensity;
    // The value is already known, but Walk needs the header for the saturation mark and the ion
    // mode. The result of this call also decides whether the value counts.
    return ZERN_LOGGED_FOR(walker.Operation(), "specList->GetHeader(fwScanNo, specHeader)",
                           walker.GetSpectrumList().GetHeader(fwScanNo, specHeader));
  };
}

ScanWalker::ReadScan ReadSumInRange(const ScanWalker& walker, const SpectrumInterpretationParameter& interpretParam,
                                    int16_t eventNo, const TofRange& range) {
  const std::vector<TofRange> reverted = RevertExternalStandard(walker, interpretParam, eventNo, {range});
  // The reader belongs to the function and changes with each scan, which is why the lambda is
  // mutable. Each event gets a new one, because the range was moved for the polarity of that
  // event.
  return [peaks = PeakReader(walker, interpretParam, reverted), revertedRange = reverted.front()](
             uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums) mutable {
    const HRESULT hr = peaks.Read(scanNo, header);
    // With a single range no order has to be kept. After anything but S_OK from the read, Walk
    // does not use this sum.
    sums[0] = peaks.SumNext(revertedRange);
    return hr;
  };
}

ScanWalker::ReadScan ReadBasePeakInRange(const ScanWalker& walker,
                                         const SpectrumInterpretationParameter& interpretParam, int16_t eventNo,
                                         const TofRange& range) {
  return [operation = walker.Operation(), &specList = walker.GetSpectrumList(), &interpretParam,
          reverted = RevertExternalStandard(walker, interpretParam, eventNo, {range})](
             uint32_t fwScanNo, CZERNRawDHead& specHeader, std::span<uint64_t> sums) {
    int32_t intensity = 0;
    // The spectrum list finds the highest intensity in the range itself, so no PeakReader is
    // needed. It gives no header, which is fetched separately below.
    ZERN_TRY_FOR(operation, "result",
                 specList.GetBasePeakIntensityWithTofRanges(fwScanNo, interpretParam, reverted, intensity));
    sums[0] = intensity;
    return ZERN_LOGGED_FOR(operation, "specList->GetHeader(fwScanNo, specHeader)",
                           specList.GetHeader(fwScanNo, specHeader));
  };
}

}  // namespace

HRESULT CRawDataStreamController::GetTIC(std::vector<CZERNMassChromData>& vectorChromData,
                                         const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType,
                                         Msec startRT, Msec endRT, const std::vector<int16_t>& vectorFWEventNo,
                                         uint32_t scalingRepeat, bool hasChannel,
                                         const std::vector<TofRange>& vectorTofRange,
                                         const SpectrumInterpretationParameter* pInterpretParam, int16_t axisEventNo) {
  ZERN_CHECK_ARG(vectorFWEventNo.size() > 0);
  if (hasChannel) {
    // Ranges and events belong together by position: range i is for event i, and ranges beyond the
    // last event are ignored.
    ZERN_CHECK_ARG(vectorTofRange.size() >= vectorFWEventNo.size());
    // The parameters are used for channels only, so without a channel the pointer may be null.
    ZERN_CHECK_INVARIANT_PTR(pInterpretParam);
  }

  ScanWalker walker({ChromatoType::ChromatoType_TIC, eSpectrumDataType, startRT, endRT, scalingRepeat, axisEventNo},
                    __PRETTY_FUNCTION__);
  ZERN_RETURN_IF_FAILED(walker.Bind(*this, mapStreamInfo));
  const auto& ptrStmStatus = walker.GetRun().ptrStmStatus;
  std::shared_ptr<CRawDataStreamTIC> ptrStmTIC;
  // Loaded for channel queries too, although they sum the peaks instead, so these also fail when
  // the stream cannot be loaded.
  ZERN_TRY(GetAndLoad(ptrStmTIC, mapStreamInfo, eSpectrumDataType, ptrStmStatus));

  for (size_t i = 0; i < vectorFWEventNo.size(); ++i) {
    const int16_t eventNo = vectorFWEventNo[i];
    const HRESULT hr = walker.Walk(vectorChromData, eventNo,
                                   hasChannel ? ReadSumInRange(walker, *pInterpretParam, eventNo, vectorTofRange[i])
                                              : ReadStoredValue<uint64_t>(walker, *ptrStmTIC, eSpectrumDataType));
    // The first event without a valid scan ends the query. If event 2 of 1, 2, 3 has none, the
    // list has gained the chromatogram of event 1, the result is S_FALSE and event 3 is not
    // walked.
    if (hr != S_OK) return hr;
  }
  return S_OK;
}

HRESULT CRawDataStreamController::GetBPC(std::vector<CZERNMassChromData>& vectorChromData,
                                         const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType,
                                         Msec startRT, Msec endRT, const std::vector<int16_t>& vectorFWEventNo,
                                         bool isSpecifiedMassRange, const std::vector<TofRange>& vectorTofRange,
                                         const SpectrumInterpretationParameter& interpretParam, int16_t axisEventNo) {
  ZERN_CHECK_ARG(startRT.value() >= 0);
  ZERN_CHECK_ARG(endRT.value() >= 0);
  ZERN_CHECK_ARG(vectorFWEventNo.size() > 0);
  // The ranges are looked at only when this flag is set. As in GetTIC, they belong to the events
  // by position.
  if (isSpecifiedMassRange) ZERN_CHECK_ARG(vectorTofRange.size() >= vectorFWEventNo.size());

  ScanWalker walker(
      {ChromatoType::ChromatoType_BPC, eSpectrumDataType, startRT, endRT, interpretParam.scalingRepeat, axisEventNo},
      __PRETTY_FUNCTION__);
  ZERN_RETURN_IF_FAILED(walker.Bind(*this, mapStreamInfo));
  const auto& ptrStmStatus = walker.GetRun().ptrStmStatus;
  std::shared_ptr<CRawDataStreamBPC> ptrStmBPC;
  ZERN_TRY(GetAndLoad(ptrStmBPC, mapStreamInfo, eSpectrumDataType, ptrStmStatus));

  for (size_t i = 0; i < vectorFWEventNo.size(); ++i) {
    const int16_t eventNo = vectorFWEventNo[i];
    // Without a range the stored base peak of the whole scan is used, and otherwise the highest
    // peak in the range of this event. Both reach Walk unscaled.
    const HRESULT hr =
        walker.Walk(vectorChromData, eventNo,
                    isSpecifiedMassRange ? ReadBasePeakInRange(walker, interpretParam, eventNo, vectorTofRange[i])
                                         : ReadStoredValue<int32_t>(walker, *ptrStmBPC, eSpectrumDataType));
    if (hr != S_OK) return hr;
  }
  return S_OK;
}

// Does not use the walker: the stream already has its own times and belongs to no single event, so
// there is no axis to select and no gap to fill.
HRESULT CRawDataStreamController::GetSumTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                            Msec startRT, Msec endRT, uint32_t scalingRepeat) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  std::shared_ptr<CRawDataStreamCentroidSumTIC> ptrStmSumTIC;
  ZERN_TRY(GetAndLoad(ptrStmSumTIC, mapStreamInfo, ptrStmStatus));

  std::vector<SumTICInfo> sumTICData;
  // Anything but S_OK ends the query here. The first and last entries are read further down, which
  // needs at least one.
  ZERN_REQUIRE_OK_AS("hr", ptrStmSumTIC->GetData(sumTICData, startRT.value(), endRT.value()));
  ZERN_TRY_AS("chromData.AllocateChromato(static_cast<DWORD>(sumTICData.size()))",
              chromData.AllocateChromato(sumTICData.size()));

  // One repeat fits all entries, because the append path has brought each TIC to the stream's
  // repeat time before storing it.
  ZERN::CIntensityScaler scaler(0, scalingRepeat, ptrStmSumTIC->GetSumTICRepeatTime());
  for (const SumTICInfo& entry : sumTICData) {
    scaler.SetValue(entry.tic);
    const ZERN::CIntensityData intensity = scaler.ToIntensityData();
    // The last argument, elsewhere the saturation mark of a scan, here tells that the scaled value
    // has overflowed.
    chromData.AddData(entry.time_msec, intensity.GetValue(), intensity.IsOverflow());
  }

  chromData.m_kind = ChromatoType::ChromatoType_SumTIC;
  // The sum spans the events, so it carries event 0 and, below, no polarity, ion mode or
  // acquisition mode.
  chromData.m_eventNo = 0;
  chromData.m_channelNo = 0;
  chromData.m_startRT = sumTICData.front().time_msec;
  chromData.m_endRT = sumTICData.back().time_msec;
  chromData.m_polarity = ZERNSpecChromData::Polarity_None;
  chromData.m_valueExponent = 0;
  chromData.m_ionMode = ZERNSpecChromData::IonMode_None;
  chromData.m_acquisitionMode = ZERNSpecChromData::AnalysisMode_None;
  SetChromatoInterval(chromData);
  return S_OK;
}

HRESULT CRawDataStreamController::GetMIC(std::vector<CZERNMassChromData>& vectorChromData,
                                         const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType,
                                         Msec startRT, Msec endRT, const std::vector<int16_t>& vectorFWEventNo,
                                         const std::vector<TofRange>& vectorTofRange,
                                         const SpectrumInterpretationParameter* pInterpretParam, int16_t axisEventNo) {
  ZERN_CHECK_ARG(vectorFWEventNo.size() > 0);
  ZERN_CHECK_ARG_PTR(pInterpretParam);

  ScanWalker walker(
      {ChromatoType::ChromatoType_MIC, eSpectrumDataType, startRT, endRT, pInterpretParam->scalingRepeat, axisEventNo},
      __PRETTY_FUNCTION__);
  ZERN_RETURN_IF_FAILED(walker.Bind(*this, mapStreamInfo));

  for (const int16_t eventNo : vectorFWEventNo) {
    // A new reader for each event, because its ranges are moved according to the polarity of that
    // event.
    PeakReader peaks(walker, *pInterpretParam,
                     RevertExternalStandard(walker, *pInterpretParam, eventNo, vectorTofRange));
    const auto readTotal = [&](uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums) {
      const HRESULT hr = peaks.Read(scanNo, header);
      // Like the total intensity of a spectrum, the sum is clamped before it is scaled.
      sums[0] = std::min<uint64_t>(peaks.SumAll(), ZERN::kMaxIntensity);
      return hr;
    };
    // The lambda refers to the reader of this pass of the loop, which is fine because Walk has
    // finished with it before the pass ends.
    if (const HRESULT hr = walker.Walk(vectorChromData, eventNo, readTotal); hr != S_OK) return hr;
  }
  return S_OK;
}

HRESULT CRawDataStreamController::GetMultiMC(const std::vector<CZERNMassChromData*>& vectorChromData,
                                             const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType,
                                             Msec startRT, Msec endRT, const std::vector<TofRange>& vectorTofRange,
                                             int16_t eventNo, const SpectrumInterpretationParameter* pInterpretParam,
                                             bool readsIntensity, int16_t axisEventNo) {
  ZERN_CHECK_ARG(vectorChromData.size() > 0);
  ZERN_CHECK_ARG(vectorTofRange.size() > 0);
  // Chromatogram i receives the sums of range i, so the two lists must be equally long.
  ZERN_CHECK_ARG(vectorChromData.size() == vectorTofRange.size());
  ZERN_CHECK_ARG(eventNo > 0);
  ZERN_CHECK_ARG_PTR(pInterpretParam);
  // All pointers are tested before the walk, so a null in the middle of the list cannot leave the
  // chromatograms before it partly filled.
  for (const CZERNMassChromData* pChromData : vectorChromData) ZERN_CHECK_ARG_PTR(pChromData);

  ScanWalker walker(
      {ChromatoType::ChromatoType_MC, eSpectrumDataType, startRT, endRT, pInterpretParam->scalingRepeat, axisEventNo},
      __PRETTY_FUNCTION__);
  ZERN_RETURN_IF_FAILED(walker.Bind(*this, mapStreamInfo));

  const std::vector<TofRange> reverted = RevertExternalStandard(walker, *pInterpretParam, eventNo, vectorTofRange);
  std::vector<TofRange> merged;
  // The ranges may overlap and come in any order, but the reader wants them ascending and apart.
  // Peaks are therefore read by the merged ranges and summed by the original ones.
  MergeTofRange(merged, reverted);
  PeakReader peaks(walker, *pInterpretParam, std::move(merged));
  std::vector<size_t> ascending(reverted.size());
  std::iota(ascending.begin(), ascending.end(), 0);
  // Sorts positions and not the ranges, so each sum finds its way back to its chromatogram. The
  // ranges 50-60, 10-20, 15-30 give the order 1, 2, 0, which is the ascending order of starts that
  // SumNext needs.
  std::ranges::sort(ascending, {}, [&](size_t i) { return reverted[i].first; });

  return walker.Walk(vectorChromData, eventNo, [&](uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums) {
    // Without intensities no scan is read. The S_FALSE makes every point 0, and the chromatograms
    // still get their times and description.
    if (!readsIntensity) return S_FALSE;
    const HRESULT hr = peaks.Read(scanNo, header);
    // Visits the ranges by ascending start but writes to position i, the place of the caller's
    // chromatogram.
    for (const size_t i : ascending) sums[i] = peaks.SumNext(reverted[i]);
    return hr;
  });
}

void CRawDataStreamController::MergeTofRange(std::vector<TofRange>& vectorRangeAfter,
                                             std::vector<TofRange> vectorRangeBefore) {
  // An empty list is refused and leaves vectorRangeAfter as it was. Otherwise its old content is
  // replaced, not extended.
  ZERN_CHECK_ARG_OR(!vectorRangeBefore.empty(), void());
  vectorRangeAfter = ZERN::MergeRanges(std::move(vectorRangeBefore));
}
