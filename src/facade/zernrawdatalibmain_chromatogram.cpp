// TIC and BPC, and what all chromatograms share: ranges, the folding of channels and the software numbers.

#include <algorithm>

#include "facade/zernrawdatalibmainimpl.h"
#include "spectrum/zernmasschromdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "units/intensity.h"

using ZERN::Msec;
using ZERN::MzRange;
using ZERN::Nmz;
using ZERN::SpectrumInterpretationParameter;
using ZERN::TofRange;

namespace {

/// 20 ppm to each side of a single m/z.
constexpr double kRelativeHalfWidth = 2e-5;

// Combines one point of two chromatograms. An unlisted method value leaves y unchanged.
int32_t Fold(int32_t y, int32_t otherY, CZERNRawDataLibMain::ChromDataAggregateMethod method) {
  switch (method) {
    case CZERNRawDataLibMain::ChromDataAggregateMethod_Sum:
      // The sum is formed in 64 bits because two large intensities can overflow int32_t.
      // 2,000,000,000 twice gives 4,000,000,000, which is then clamped to 2,147,483,647.
      return ZERN::SaturatingCast<int32_t>(int64_t{y} + otherY);
    case CZERNRawDataLibMain::ChromDataAggregateMethod_Max:
      return std::max(y, otherY);
  }
  return y;
}

}  // namespace

// Resolves the SW event into its FW events, reads a chromatogram for them from the controller,
// sums these into one and finally replaces the FW numbers by SW numbers. The conversion must come
// last, as it reads the FW numbers that the aggregation leaves in chromData.
HRESULT CZERNRawDataLibMain::GetTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                    ZERNSpectrumDataType eSpectrumDataType, Msec startRT, Msec endRT, int16_t eventNo,
                                    uint32_t scalingRepeat, const CZERNSpectrumExtendData* pExtendData,
                                    const SpectrumInterpretationParameter* pInterpretParam) {
  Impl::ChromatogramEvents events;
  ZERN_RETURN_IF_FAILED(m_pImpl->GetChromatogramEvents(events, mapStreamInfo, eventNo, __PRETTY_FUNCTION__));
  const std::vector<int16_t>& vectorFWEventNo = events.vectorFWEventNo;
  // Stays empty for an event without channels. With channels, pExtendData must not be null, since
  // its polarity and pulser frequency are needed to turn the integrating ranges into TOF.
  std::vector<TofRange> vectorTofRange;
  if (events.HasChannel())
    ZERN_TRY(GetTOFRangeByIntegratingRange(vectorTofRange, mapStreamInfo, vectorFWEventNo, pExtendData));

  std::vector<CZERNMassChromData> vectorChromData;
  ZERN_TRY_AS(
      "ptrStreamController->GetTIC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, "
      "vectorFWEventNo, scalingRepeat, hasChannel, vectorTofRange, pInterpretParam)",
      m_pImpl->Controller().GetTIC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, vectorFWEventNo,
                                   scalingRepeat, events.HasChannel(), vectorTofRange, pInterpretParam,
                                   events.topChannelFWEventNo));
  // S_FALSE counts as success for SUCCEEDED, so a caller has to compare with S_OK to learn whether
  // chromData was filled.
  if (vectorChromData.empty()) return S_FALSE;

  AggregateChromData(chromData, std::move(vectorChromData), ChromDataAggregateMethod_Sum);
  return m_pImpl->ConvertSWChromData(chromData, mapStreamInfo, __PRETTY_FUNCTION__);
}

// Follows the same path as GetTIC but keeps the highest intensity at each point instead of the
// sum, and can be limited to an m/z range given by the user.
HRESULT CZERNRawDataLibMain::GetBPC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                    ZERNSpectrumDataType eSpectrumDataType, Msec startRT, Msec endRT, int16_t eventNo,
                                    bool isSpecifiedMassRange, Nmz startMz, Nmz endMz,
                                    const SpectrumInterpretationParameter& interpretParam,
                                    const CZERNSpectrumExtendData& extendData) {
  std::vector<TofRange> userRange;
  // The user's range is converted before the events are known, so a range that cannot be converted
  // fails the call even for an event with channels, where it would not be used.
  if (isSpecifiedMassRange) {
    MzRange mzRange(startMz, endMz);
    AdjustMzRangeForMC(mzRange);
    ZERN_TRY_AS("hr", MZs2TOFs({mzRange}, userRange, extendData));
  }

  Impl::ChromatogramEvents events;
  ZERN_RETURN_IF_FAILED(m_pImpl->GetChromatogramEvents(events, mapStreamInfo, eventNo, __PRETTY_FUNCTION__));
  const std::vector<int16_t>& vectorFWEventNo = events.vectorFWEventNo;
  // A channel always shows its integrating range, whatever range the user gave.
  std::vector<TofRange> vectorTofRange;
  // Either branch yields one range per FW event, in the order of vectorFWEventNo. The user's
  // single range is therefore repeated: three FW events get three equal copies.
  if (events.HasChannel())
    ZERN_TRY(GetTOFRangeByIntegratingRange(vectorTofRange, mapStreamInfo, vectorFWEventNo, &extendData));
  else if (isSpecifiedMassRange)
    vectorTofRange.assign(vectorFWEventNo.size(), userRange.front());

  // The range flag handed to the controller follows from vectorTofRange, not from
  // isSpecifiedMassRange, so it is also set for a channel event when the user gave no range.
  std::vector<CZERNMassChromData> vectorChromData;
  ZERN_TRY_AS(
      "ptrStreamController->GetBPC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, "
      "vectorFWEventNo, isSpecifiedMassRangeTmp, vectorTofRange, interpretParam)",
      m_pImpl->Controller().GetBPC(vectorChromData, mapStreamInfo, eSpectrumDataType, startRT, endRT, vectorFWEventNo,
                                   !vectorTofRange.empty(), vectorTofRange, interpretParam,
                                   events.topChannelFWEventNo));
  if (vectorChromData.empty()) return S_FALSE;

  AggregateChromData(chromData, std::move(vectorChromData), ChromDataAggregateMethod_Max);
  return m_pImpl->ConvertSWChromData(chromData, mapStreamInfo, __PRETTY_FUNCTION__);
}

// Takes no event number, and the controller's answer is returned without the folding and SW
// renumbering that GetTIC and GetBPC do.
HRESULT CZERNRawDataLibMain::GetSumTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo, Msec startRT,
                                       Msec endRT, uint32_t scalingRepeat) {
  return m_pImpl->Controller().GetSumTIC(chromData, mapStreamInfo, startRT, endRT, scalingRepeat);
}

// Appends one TOF range per FW event, in the same order, so that ranges and events can be matched
// by index. The vector is not cleared first; GetTIC and GetBPC pass an empty one.
HRESULT CZERNRawDataLibMain::GetTOFRangeByIntegratingRange(std::vector<TofRange>& vectorTofRange,
                                                           const MapStreamInfo& mapStreamInfo,
                                                           std::span<const int16_t> vectorFWEventNo,
                                                           const CZERNSpectrumExtendData* pExtendData) {
  ZERN_CHECK_INVARIANT_PTR(pExtendData);

  CRawDataStreamController* ptrStreamController = &m_pImpl->Controller();
  for (const int16_t fwEventNo : vectorFWEventNo) {
    Nmz integStartMz;
    Nmz integEndMz;
    ZERN_TRY(ptrStreamController->GetIntegratingRange(integStartMz, integEndMz, mapStreamInfo, fwEventNo));
    ZERN_RETURN_IF_FAILED(
        m_pImpl->AppendTofRange(vectorTofRange, {integStartMz, integEndMz}, *pExtendData, __PRETTY_FUNCTION__));
  }
  return S_OK;
}

// Normalizes a range in place. An end of 0 means that start is a single m/z, which is widened by
// 20 ppm to each side; a negative end resets the range to its default; otherwise the bounds are
// only put in order.
void CZERNRawDataLibMain::AdjustMzRangeForMC(MzRange& mzRange) {
  // These are references into mzRange, so the assignments to mzRange below also change start and
  // end, and the final comparison sees the new bounds.
  auto& [start, end] = mzRange;
  if (end == Nmz(0)) {
    // A start of 1,000,000 gives a half width of 20 and so the range 999,980 to 1,000,020. The
    // upper bound is added with saturation, so a start near the top of the integer range does not
    // wrap around.
    const int64_t halfWidth = ZERN::RoundToInt64(static_cast<double>(start.value()) * kRelativeHalfWidth);
    mzRange = {Nmz(start.value() - halfWidth), Nmz(ZERN::SaturatingAdd(start.value(), halfWidth))};
  } else if (end < Nmz(0)) {
    mzRange = {};
  }
  // Reversed bounds such as 500 and 100 become 100 and 500. A negative start with an end of 0
  // needs this too, since its half width is negative and the widened bounds come out reversed.
  if (start > end) std::swap(start, end);
}

void CZERNRawDataLibMain::AdjustMzRangeForMC(std::vector<MzRange>& vectorMzRange) {
  for (MzRange& mzRange : vectorMzRange) AdjustMzRangeForMC(mzRange);
}

// The first chromatogram is the base and supplies the event number, the scan numbers and the count
// of points; the others are folded into it by index. Summing {10, 20, 30} and {1, 2} gives {11,
// 22, 30}. An empty list leaves chromData unchanged.
void CZERNRawDataLibMain::AggregateChromData(CZERNMassChromData& chromData,
                                             std::vector<CZERNMassChromData> vectorChromData,
                                             ChromDataAggregateMethod method) {
  if (vectorChromData.empty()) return;

  chromData = std::move(vectorChromData.front());
  // The front element has been moved from and must not be read again, so the loop begins at the
  // second. With a single chromatogram the span is empty and nothing is folded.
  for (const CZERNMassChromData& other : std::span(vectorChromData).subspan(1)) {
    chromData.ChangePoints([&](CZERNMassChromData::S_ZERN_MASS_CHROMDATA& point, size_t index) {
      // A channel may have fewer points than the first one; the points it lacks keep the value
      // reached so far.
      if (index >= other.GetChromatoPoint()) return;
      point.y = Fold(point.y, other.GetPoints()[index].y, method);
      // Flags are joined bit by bit for either method, so a bit set in one channel shows in the
      // result: 1 and 2 give 3.
      point.flag |= other.GetPoints()[index].flag;
    });
  }
}

// Lists the FW events behind a SW event and, if it has channels, finds the FW event of channel 1.
// An empty list is treated as a failure, so callers can rely on at least one FW event. The
// operation text names the public method being served.
HRESULT CZERNRawDataLibMain::Impl::GetChromatogramEvents(ChromatogramEvents& events, const MapStreamInfo& mapStreamInfo,
                                                         int16_t eventNo, const char* operation) {
  ZERN_TRY_FOR(operation, "m_pImpl->GetFWEventInfo(vectorFWEventNo, mapStreamInfo, eventNo)",
               GetFWEventInfo(events.vectorFWEventNo, mapStreamInfo, eventNo));
  ZERN_CHECK_INVARIANT_FOR(operation, "vectorFWEventNo.size() != 0", !events.vectorFWEventNo.empty());

  // Reset before the early return, because 0 stands for an event without channels. For the same
  // reason a 0 found for channel 1 is rejected further down.
  events.topChannelFWEventNo = 0;
  if (!HasChannel(mapStreamInfo, eventNo)) return S_OK;
  ZERN_TRY_FOR(operation, "ptrStreamController->GetFWEventNo(topChannelfwEventNo, mapStreamInfo, eventNo, 1)",
               m_controller.GetFWEventNo(events.topChannelFWEventNo, mapStreamInfo, eventNo, 1));
  ZERN_CHECK_INVARIANT_FOR(operation, "topChannelfwEventNo != 0", events.topChannelFWEventNo != 0);
  return S_OK;
}

// Converts the two m/z bounds separately and adds them as one TOF range.
HRESULT CZERNRawDataLibMain::Impl::AppendTofRange(std::vector<TofRange>& vectorTofRange, const MzRange& mzRange,
                                                  const CZERNSpectrumExtendData& extendData, const char* operation) {
  TofRange tofRange;
  // A default m/z range is not converted, but a default TOF range is still added for it. Leaving
  // it out would shift the later ranges against their events.
  if (mzRange != MzRange()) {
    const ZERNPolarity polarity = extendData.GetPolarity();
    const ZERNPulseFrequency pulseFrequency = extendData.GetPulserFrequency();
    ZERN_TRY_FOR(
        operation,
        "ptrCalibrationController->MZ2TOF(polarity, pulseFrequency, mzRange.first.RoundTo<ZERNCalibMzQuantity>(), "
        "tofRange.first)",
        m_calibration.MZ2TOF(polarity, pulseFrequency, mzRange.first, tofRange.first));
    ZERN_TRY_FOR(
        operation,
        "ptrCalibrationController->MZ2TOF(polarity, pulseFrequency, mzRange.second.RoundTo<ZERNCalibMzQuantity>(), "
        "tofRange.second)",
        m_calibration.MZ2TOF(polarity, pulseFrequency, mzRange.second, tofRange.second));
  }
  // Reached after both bounds have converted, so a failure adds no half-filled range.
  vectorTofRange.push_back(tofRange);
  return S_OK;
}

// Replaces the FW event number and the first and last FW scan numbers by their SW counterparts. It
// must run once per chromatogram, since a second pass would take SW numbers for FW ones. A lookup
// that yields 0 is a failure, as 0 is no valid event or scan number.
HRESULT CZERNRawDataLibMain::Impl::ConvertSWChromData(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                                      const char* operation) {
  int16_t swEventNo = 0;
  ZERN_TRY_FOR(operation, "m_pImpl->GetSWEventNo(swEventNo, mapStreamInfo, fwEventNo)",
               GetSWEventNo(swEventNo, mapStreamInfo, chromData.m_eventNo));
  ZERN_CHECK_INVARIANT_FOR(operation, "swEventNo != 0", swEventNo != 0);
  uint32_t swStartScanNo = 0;
  ZERN_TRY_FOR(operation, "m_pImpl->GetSWScanNo(swStartScanNo, mapStreamInfo, fwStartScanNo)",
               GetSWScanNo(swStartScanNo, mapStreamInfo, chromData.m_startScanNo));
  ZERN_CHECK_INVARIANT_FOR(operation, "swStartScanNo != 0", swStartScanNo != 0);
  uint32_t swEndScanNo = 0;
  ZERN_TRY_FOR(operation, "m_pImpl->GetSWScanNo(swEndScanNo, mapStreamInfo, fwEndScanNo)",
               GetSWScanNo(swEndScanNo, mapStreamInfo, chromData.m_endScanNo));
  ZERN_CHECK_INVARIANT_FOR(operation, "swEndScanNo != 0", swEndScanNo != 0);

  // Written after the three lookups have passed, so a failure leaves chromData with a consistent
  // set of FW numbers instead of a mixture.
  chromData.m_eventNo = swEventNo;
  chromData.m_startScanNo = swStartScanNo;
  chromData.m_endScanNo = swEndScanNo;
  return S_OK;
}
