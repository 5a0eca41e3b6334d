// Chromatograms of m/z ranges and of single channels.

#include <algorithm>

#include "facade/zernrawdatalibmainimpl.h"
#include "spectrum/zernmasschromdata.h"
#include "spectrum/zernspectrumextenddata.h"

using ZERN::Msec;
using ZERN::MzRange;
using ZERN::Nmz;
using ZERN::SpectrumInterpretationParameter;
using ZERN::TofRange;

namespace {

using Point = CZERNMassChromData::S_ZERN_MASS_CHROMDATA;

/// The operations that the helpers below serve, for their log lines.
constexpr const char* kGetMIC = "CZERNRawDataLibMain::GetMIC";
constexpr const char* kGetMultiMC = "CZERNRawDataLibMain::GetMultiMC";

/// Where the chromatogram of one requested channel or transition comes from.
struct ChromMakeInfo {
  // Must hold at least one event, since MakeChannelChromatogram reads front() unasked.
  // PlanByChannel adds exactly one, and PlanByTransition checks for it.
  std::vector<int16_t> fwEventNos;  ///< Several channels may measure one transition. It shows their mean.
  bool isUnmatched = false;         ///< Nothing matched, so the first channel stands in, with intensities of 0.
};

// Keeps the points and their times, so the chromatogram still spans the same axis.
void ZeroIntensities(CZERNMassChromData& chromData) {
  chromData.ChangePoints([](Point& point, size_t) { point.y = 0; });
}

/// The SIM channels whose m/z lies in one of the ranges.
HRESULT SelectSimChannels(std::vector<int16_t>& selected, CRawDataStreamController* ptrStreamController,
                          const MapStreamInfo& mapStreamInfo, const std::vector<int16_t>& vectorFWEventNo,
                          const std::vector<MzRange>& mzRanges) {
  for (const int16_t fwEv : vectorFWEventNo) {
    Nmz precursorMz;
    Nmz productMz;
    ZERN_TRY_FOR(kGetMIC, "ptrStreamController->GetTransition(precursorMz, productMz, mapStreamInfo, fwEv)",
                 ptrStreamController->GetTransition(precursorMz, productMz, mapStreamInfo, fwEv));
    // Both ends of the range belong to it. Only the precursor m/z is compared.
    const auto holdsIt = [&](const MzRange& range) {
      return range.first <= precursorMz && precursorMz <= range.second;
    };
    // any_of adds a channel once even if several ranges hold its m/z, so its intensity is not
    // summed twice. The channels keep their order.
    if (std::ranges::any_of(mzRanges, holdsIt)) selected.push_back(fwEv);
  }
  return S_OK;
}

// Adds one entry per requested channel, in the order of the request, because GetMultiMC pairs plan
// and chromatograms by index. S_FALSE from the controller still comes with a usable event, which
// is marked as unmatched.
HRESULT PlanByChannel(std::vector<ChromMakeInfo>& plan, CRawDataStreamController& controller,
                      const MapStreamInfo& mapStreamInfo, int16_t eventNo,
                      const std::vector<int16_t>& vectorChannelNo) {
  for (const int16_t channelNo : vectorChannelNo) {
    int16_t fwEventNoWork = 0;
    const HRESULT hr = controller.GetFWEventNo(fwEventNoWork, mapStreamInfo, eventNo, channelNo);
    ZERN_TRY_FOR(kGetMultiMC, "hr", hr);
    ZERN_CHECK_INVARIANT_FOR(kGetMultiMC, "fwEventNoWork != 0", fwEventNoWork != 0);
    plan.push_back({{fwEventNoWork}, hr == S_FALSE});
  }
  return S_OK;
}

/// A transition is given as (precursor, -product), a SIM mass as (m/z, 0). S_FALSE for any other range.
HRESULT PlanByTransition(std::vector<ChromMakeInfo>& plan, CRawDataStreamController& controller,
                         const MapStreamInfo& mapStreamInfo, int16_t eventNo, const std::vector<MzRange>& transitions) {
  const bool isMRM = controller.IsMRM(mapStreamInfo, eventNo);
  const bool isSIM = controller.IsSIM(mapStreamInfo, eventNo);
  for (const auto& [precursorMz, end] : transitions) {
    // An MRM product has to be negative or 0, and the second value of a SIM mass exactly 0. The
    // early return leaves the entries planned so far, but GetMultiMC goes no further unless it
    // gets S_OK.
    if ((isMRM && end > Nmz(0)) || (isSIM && end != Nmz(0))) return S_FALSE;

    // Takes the absolute value: for -184 the candidates are -184 and 184, and the larger wins. The
    // subtraction saturates because the lowest integer has no positive counterpart.
    const Nmz productMz(std::max(end.value(), ZERN::SaturatingSubtract(0, end.value())));
    std::vector<int16_t> vectorFwEventNoWork;
    const HRESULT hr = controller.GetFWEventNo(vectorFwEventNoWork, mapStreamInfo, eventNo, precursorMz, productMz);
    ZERN_TRY_FOR(kGetMultiMC, "hr", hr);
    ZERN_CHECK_INVARIANT_FOR(kGetMultiMC, "vectorFwEventNoWork.size() != 0", vectorFwEventNoWork.size() != 0);
    ZERN_CHECK_INVARIANT_FOR(kGetMultiMC, "vectorFwEventNoWork.front() != 0", vectorFwEventNoWork.front() != 0);
    plan.push_back({std::move(vectorFwEventNoWork), hr == S_FALSE});
  }
  return S_OK;
}

/// The points of every channel stand at the times of the event's first channel, not at those of its own scans.
void TakeTimeSpanFromPoints(CZERNMassChromData& chromData) {
  // Needs at least one point, as front() and back() are undefined on an empty list.
  chromData.m_startRT = chromData.GetPoints().front().x;
  chromData.m_endRT = chromData.GetPoints().back().x;
}

/// `read(chromData, fwEventNo)` reads one channel, with the points that all channels of the event share.
template <class ReadChannel>
HRESULT MakeChannelChromatogram(CZERNMassChromData& chromData, const ChromMakeInfo& chromMakeInfo, ReadChannel read) {
  // The first channel is read straight into the result and supplies the time axis. Further
  // channels contribute intensities only.
  ZERN_REQUIRE_OK_FOR(
      kGetMultiMC,
      "ptrStreamController->GetMultiMC(vectorChromDataTmp, mapStreamInfo, eSpectrumDataType, startRT, endRT, "
      "vectorTofRangeTmp, chromMakeInfo.first[0], interpretParam)",
      read(chromData, chromMakeInfo.fwEventNos.front()));
  TakeTimeSpanFromPoints(chromData);
  if (chromMakeInfo.isUnmatched) ZeroIntensities(chromData);
  if (chromMakeInfo.fwEventNos.size() == 1) return S_OK;

  // Holds the intensities of all channels but the first, in 64 bits so that adding several int32_t
  // values cannot overflow.
  std::vector<int64_t> sums(chromData.GetChromatoPoint());
  for (const int16_t fwEventNo : std::span(chromMakeInfo.fwEventNos).subspan(1)) {
    CZERNMassChromData other;
    ZERN_TRY_FOR(
        kGetMultiMC,
        "ptrStreamController->GetMultiMC(vectorChromDataForAveCalc, mapStreamInfo, eSpectrumDataType, startRT, endRT, "
        "vectorTofRangeTmpForAveCalc, fwEventNo, interpretParam)",
        read(other, fwEventNo));
    // The channels are added point by point by index, which makes sense only if each has as many
    // points as the first.
    ZERN_CHECK_INVARIANT_FOR(kGetMultiMC, "isSuccess", other.GetChromatoPoint() == sums.size());
    for (size_t i = 0; i < sums.size(); ++i) sums[i] += other.GetPoints()[i].y;
  }
  chromData.ChangePoints([&](Point& point, size_t index) {
    // Adds the first channel and divides by the number of channels, cutting off the fraction:
    // intensities 10, 20 and 33 give (10 + 53) / 3 = 21. ssize keeps the division signed; with an
    // unsigned size a negative sum would turn into a huge number.
    point.y = static_cast<int32_t>((point.y + sums[index]) / std::ssize(chromMakeInfo.fwEventNos));
  });
  return S_OK;
}

}  // namespace

// Builds one chromatogram as the sum over the chosen channels. For a SIM event these are the
// channels whose m/z lies in a range; for other events only the first FW event is read. The result
// is converted to SW numbers as the last step.
HRESULT CZERNRawDataLibMain::GetMIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                    ZERNSpectrumDataType eSpectrumDataType, Msec startRT, Msec endRT,
                                    std::vector<MzRange> vectorMzRange, int16_t eventNo,
                                    const SpectrumInterpretationParameter& interpretParam,
                                    const CZERNSpectrumExtendData& extendData) {
  Impl::ChromatogramEvents events;
  ZERN_RETURN_IF_FAILED(m_pImpl->GetChromatogramEvents(events, mapStreamInfo, eventNo, __PRETTY_FUNCTION__));
  // Done before the channels are chosen, so that the choice and the TOF conversion see the same
  // ranges.
  AdjustMzRangeForMC(vectorMzRange);

  // Only the channels of a SIM event add up.
  std::vector<int16_t> vectorValidFWEventNo;
  if (m_pImpl->IsSIM(mapStreamInfo, eventNo))
    ZERN_RETURN_IF_FAILED(SelectSimChannels(vectorValidFWEventNo, &m_pImpl->Controller(), mapStreamInfo,
                                            events.vectorFWEventNo, vectorMzRange));
  else
    events.vectorFWEventNo.resize(1);

  std::vector<TofRange> vectorTofRange;
  // Matched SIM channels replace the event list, and their TOF ranges come from the channels, not
  // from the requested m/z. If none matched, the full list stays and the requested ranges are
  // converted. Without any range the TOF list stays empty.
  if (!vectorValidFWEventNo.empty()) {
    ZERN_TRY(GetTOFRangeByIntegratingRange(vectorTofRange, mapStreamInfo, vectorValidFWEventNo, &extendData));
    events.vectorFWEventNo = std::move(vectorValidFWEventNo);
  } else if (!vectorMzRange.empty()) {
    ZERN_TRY_AS("MZs2TOFs(vectorTofRange, vectorMzRange, extendData)",
                MZs2TOFs(vectorMzRange, vectorTofRange, extendData));
  }

  std::vector<CZERNMassChromData> vectorChromData;
  ZERN_TRY_AS(
      "ptrStreamController->GetMIC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, "
      "vectorFWEventNo, vectorTofRange, interpretParam)",
      m_pImpl->Controller().GetMIC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT,
                                   events.vectorFWEventNo, vectorTofRange, &interpretParam,
                                   events.topChannelFWEventNo));
  // chromData has not been touched at this point.
  if (vectorChromData.empty()) return S_FALSE;

  AggregateChromData(chromData, std::move(vectorChromData), ChromDataAggregateMethod_Sum);
  TakeTimeSpanFromPoints(chromData);
  // An m/z range names no transition, so the MIC of an MRM event is only its time axis.
  if (m_pImpl->IsMRM(mapStreamInfo, eventNo)) ZeroIntensities(chromData);
  return m_pImpl->ConvertSWChromData(chromData, mapStreamInfo, __PRETTY_FUNCTION__);
}

// Treats the request as a GetMultiMC with one chromatogram. Channel 0 means that none was named;
// for an MRM or SIM event the pair is then read as a transition, so startMz 500 with endMz -184
// asks for 500 to 184.
HRESULT CZERNRawDataLibMain::GetMC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                   ZERNSpectrumDataType eSpectrumDataType, Msec startRT, Msec endRT, Nmz startMz,
                                   Nmz endMz, int16_t eventNo, const SpectrumInterpretationParameter& interpretParam,
                                   const CZERNSpectrumExtendData& extendData, int16_t channelNo) {
  std::vector<int16_t> vectorChannelNo;
  if (channelNo != 0) vectorChannelNo.push_back(channelNo);
  return GetMultiMC({&chromData}, mapStreamInfo, eSpectrumDataType, startRT, endRT, {{startMz, endMz}}, eventNo,
                    interpretParam, extendData, vectorChannelNo);
}

// Fills one chromatogram per request in one of two ways. An event without channels is read in a
// single controller call with all TOF ranges. An event with channels is first planned, by channel
// number if any is given and otherwise by transition, and then read one chromatogram at a time.
HRESULT CZERNRawDataLibMain::GetMultiMC(const std::vector<CZERNMassChromData*>& vectorChromData,
                                        const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType,
                                        Msec startRT, Msec endRT, std::vector<MzRange> vectorMzRange, int16_t eventNo,
                                        const SpectrumInterpretationParameter& interpretParam,
                                        const CZERNSpectrumExtendData& extendData,
                                        const std::vector<int16_t>& vectorChannelNo) {
  // All pointers are checked before the first read, so a null one cannot leave half of the
  // chromatograms filled.
  for (const CZERNMassChromData* pChromData : vectorChromData) ZERN_CHECK_ARG_PTR(pChromData);
  Impl::ChromatogramEvents events;
  ZERN_RETURN_IF_FAILED(m_pImpl->GetChromatogramEvents(events, mapStreamInfo, eventNo, __PRETTY_FUNCTION__));

  CRawDataStreamController& controller = m_pImpl->Controller();
  std::vector<TofRange> vectorTofRange;
  if (!events.HasChannel()) {
    ZERN_CHECK_INVARIANT_AS("topFWEventNo != 0", events.vectorFWEventNo.front() != 0);
    AdjustMzRangeForMC(vectorMzRange);
    for (const MzRange& mzRange : vectorMzRange)
      ZERN_RETURN_IF_FAILED(m_pImpl->AppendTofRange(vectorTofRange, mzRange, extendData, __PRETTY_FUNCTION__));
    ZERN_REQUIRE_OK_AS(
        "ptrStreamController->GetMultiMC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, "
        "vectorTofRange, vectorChromMakeInfo[0].first[0], interpretParam)",
        controller.GetMultiMC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, vectorTofRange,
                              events.vectorFWEventNo.front(), &interpretParam));
  } else {
    std::vector<ChromMakeInfo> vectorChromMakeInfo;
    ZERN_REQUIRE_OK_AS("hr",
                       vectorChannelNo.empty()
                           ? PlanByTransition(vectorChromMakeInfo, controller, mapStreamInfo, eventNo, vectorMzRange)
                           : PlanByChannel(vectorChromMakeInfo, controller, mapStreamInfo, eventNo, vectorChannelNo));
    ZERN_CHECK_INVARIANT(vectorChromMakeInfo.size() != 0);
    // The loop below uses one index for both lists.
    ZERN_CHECK_ARG(vectorChromData.size() == vectorChromMakeInfo.size());

    for (size_t i = 0; i < vectorChromData.size(); ++i) {
      const auto firstEvent = std::span(vectorChromMakeInfo[i].fwEventNos).first(1);
      // Only the first channel of the entry sets the TOF range, also for the channels averaged
      // with it. vectorTofRange grows across the passes: index i in the reader counts on one range
      // being appended per call.
      ZERN_RETURN_IF_FAILED(GetTOFRangeByIntegratingRange(vectorTofRange, mapStreamInfo, firstEvent, &extendData));
      const auto read = [&](CZERNMassChromData& chromData, int16_t fwEventNo) {
        return controller.GetMultiMC({&chromData}, mapStreamInfo, eSpectrumDataType, startRT, endRT,
                                     {vectorTofRange[i]}, fwEventNo, &interpretParam, true, events.topChannelFWEventNo);
      };
      // S_FALSE ends the loop too. Chromatograms read before that stay filled but are not yet
      // converted to SW numbers.
      if (const HRESULT hr = MakeChannelChromatogram(*vectorChromData[i], vectorChromMakeInfo[i], read); hr != S_OK)
        return hr;
    }
  }

  // Runs only once all chromatograms have been read, for both ways of reading.
  for (CZERNMassChromData* pChromData : vectorChromData)
    ZERN_RETURN_IF_FAILED(m_pImpl->ConvertSWChromData(*pChromData, mapStreamInfo, __PRETTY_FUNCTION__));
  return S_OK;
}
