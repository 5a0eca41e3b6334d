// TIC, BPC, summed TIC, MIC and mass chromatograms.

#include <algorithm>
#include <numeric>

#include "controller/rawdatastreamcontroller.h"
#include "controller/scanwalker.h"
#include "reader/tofcorrection.h"
#include "streams/rawdatastreambpc.h"
#include "streams/rawdatastreamcentroidsumtic.h"
#include "streams/rawdatastreamtic.h"
#include "units/intensity.h"
#include "units/ranges.h"

using ZERN::Msec;
using ZERN::ScanWalker;
using ZERN::SpectrumInterpretationParameter;
using ZERN::TofRange;
using ZERNSpecChromData::ChromatoType;

namespace {

/// Ranges in true TOF, taken back to where the scans of an event have them.
std::vector<TofRange> RevertExternalStandard(const ScanWalker& walker,
                                             const SpectrumInterpretationParameter& interpretParam, int16_t eventNo,
                                             std::vector<TofRange> ranges) {
  return ZERN::MassCorrection::RevertTofRangesByExternalStandard(std::move(ranges), interpretParam,
                                                                 walker.GetRun().ptrStmStatus->GetPolarity(eventNo));
}

/// Reads the peaks that lie in some ranges, scan after scan, into one buffer. It logs under the walker's query.
class PeakReader {
 public:
  PeakReader(const ScanWalker& walker, const SpectrumInterpretationParameter& interpretParam,
             std::vector<TofRange> ranges)
      : m_operation(walker.Operation()),
        m_specList(walker.GetSpectrumList()),
        m_interpretParam(interpretParam),
        m_ranges(std::move(ranges)) {}

  HRESULT Read(uint32_t scanNo, CZERNRawDHead& header) {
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
    for (size_t i = m_cursor; i < m_peaks.size() && m_peaks[i].GetTof() <= range.second; ++i)
      sum += IntensityOf(m_peaks[i]);
    return sum;
  }

 private:
  /// As a spectrum record would show it, unscaled.
  static uint64_t IntensityOf(const ZERN::RawTofSpectrumPoint& peak) {
    return ZERN::CIntensitySum(ZERN::RoundToInt64(peak.GetIntensity())).ToIntensityData().GetValue();
  }

  const char* m_operation;
  const ZERN::TofSpectrumList& m_specList;
  const SpectrumInterpretationParameter& m_interpretParam;
  std::vector<TofRange> m_ranges;
  ZERN::RawTofSpectrum m_peaks;
  size_t m_cursor = 0;
};

/// Takes the value of each scan from a TIC or BPC stream.
template <class Intensity, class Stream>
ScanWalker::ReadScan ReadStoredValue(const ScanWalker& walker, const Stream& stream, ZERNSpectrumDataType dataType) {
  return [&walker, &stream, dataType](uint32_t fwScanNo, CZERNRawDHead& specHeader, std::span<uint64_t> sums) {
    Intensity intensity = 0;
    const HRESULT hr = stream.GetIntensity(intensity, walker.GetRun().ptrStmRT->GetIndexNo(fwScanNo, dataType));
    ZERN_CHECK_INVARIANT_FOR(walker.Operation(), "hr == ((HRESULT)0L)", hr == S_OK);
    sums[0] = intensity;
    return ZERN_LOGGED_FOR(walker.Operation(), "specList->GetHeader(fwScanNo, specHeader)",
                           walker.GetSpectrumList().GetHeader(fwScanNo, specHeader));
  };
}

ScanWalker::ReadScan ReadSumInRange(const ScanWalker& walker, const SpectrumInterpretationParameter& interpretParam,
                                    int16_t eventNo, const TofRange& range) {
  const std::vector<TofRange> reverted = RevertExternalStandard(walker, interpretParam, eventNo, {range});
  return [peaks = PeakReader(walker, interpretParam, reverted), revertedRange = reverted.front()](
             uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums) mutable {
    const HRESULT hr = peaks.Read(scanNo, header);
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
    ZERN_CHECK_ARG(vectorTofRange.size() >= vectorFWEventNo.size());
    ZERN_CHECK_INVARIANT_PTR(pInterpretParam);
  }

  ScanWalker walker({ChromatoType::ChromatoType_TIC, eSpectrumDataType, startRT, endRT, scalingRepeat, axisEventNo},
                    __PRETTY_FUNCTION__);
  ZERN_RETURN_IF_FAILED(walker.Bind(*this, mapStreamInfo));
  const auto& ptrStmStatus = walker.GetRun().ptrStmStatus;
  std::shared_ptr<CRawDataStreamTIC> ptrStmTIC;
  ZERN_TRY(GetAndLoad(ptrStmTIC, mapStreamInfo, eSpectrumDataType, ptrStmStatus));

  for (size_t i = 0; i < vectorFWEventNo.size(); ++i) {
    const int16_t eventNo = vectorFWEventNo[i];
    const HRESULT hr = walker.Walk(vectorChromData, eventNo,
                                   hasChannel ? ReadSumInRange(walker, *pInterpretParam, eventNo, vectorTofRange[i])
                                              : ReadStoredValue<uint64_t>(walker, *ptrStmTIC, eSpectrumDataType));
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
    const HRESULT hr =
        walker.Walk(vectorChromData, eventNo,
                    isSpecifiedMassRange ? ReadBasePeakInRange(walker, interpretParam, eventNo, vectorTofRange[i])
                                         : ReadStoredValue<int32_t>(walker, *ptrStmBPC, eSpectrumDataType));
    if (hr != S_OK) return hr;
  }
  return S_OK;
}

HRESULT CRawDataStreamController::GetSumTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                                            Msec startRT, Msec endRT, uint32_t scalingRepeat) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  std::shared_ptr<CRawDataStreamCentroidSumTIC> ptrStmSumTIC;
  ZERN_TRY(GetAndLoad(ptrStmSumTIC, mapStreamInfo, ptrStmStatus));

  std::vector<SumTICInfo> sumTICData;
  ZERN_REQUIRE_OK_AS("hr", ptrStmSumTIC->GetData(sumTICData, startRT.value(), endRT.value()));
  ZERN_TRY_AS("chromData.AllocateChromato(static_cast<DWORD>(sumTICData.size()))",
              chromData.AllocateChromato(sumTICData.size()));

  ZERN::CIntensityScaler scaler(0, scalingRepeat, ptrStmSumTIC->GetSumTICRepeatTime());
  for (const SumTICInfo& entry : sumTICData) {
    scaler.SetValue(entry.tic);
    const ZERN::CIntensityData intensity = scaler.ToIntensityData();
    chromData.AddData(entry.time_msec, intensity.GetValue(), intensity.IsOverflow());
  }

  chromData.m_kind = ChromatoType::ChromatoType_SumTIC;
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
    PeakReader peaks(walker, *pInterpretParam,
                     RevertExternalStandard(walker, *pInterpretParam, eventNo, vectorTofRange));
    const auto readTotal = [&](uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums) {
      const HRESULT hr = peaks.Read(scanNo, header);
      // Like the total intensity of a spectrum, the sum is clamped before it is scaled.
      sums[0] = std::min<uint64_t>(peaks.SumAll(), ZERN::kMaxIntensity);
      return hr;
    };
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
  ZERN_CHECK_ARG(vectorChromData.size() == vectorTofRange.size());
  ZERN_CHECK_ARG(eventNo > 0);
  ZERN_CHECK_ARG_PTR(pInterpretParam);
  for (const CZERNMassChromData* pChromData : vectorChromData) ZERN_CHECK_ARG_PTR(pChromData);

  ScanWalker walker(
      {ChromatoType::ChromatoType_MC, eSpectrumDataType, startRT, endRT, pInterpretParam->scalingRepeat, axisEventNo},
      __PRETTY_FUNCTION__);
  ZERN_RETURN_IF_FAILED(walker.Bind(*this, mapStreamInfo));

  const std::vector<TofRange> reverted = RevertExternalStandard(walker, *pInterpretParam, eventNo, vectorTofRange);
  std::vector<TofRange> merged;
  MergeTofRange(merged, reverted);
  PeakReader peaks(walker, *pInterpretParam, std::move(merged));
  std::vector<size_t> ascending(reverted.size());
  std::iota(ascending.begin(), ascending.end(), 0);
  std::ranges::sort(ascending, {}, [&](size_t i) { return reverted[i].first; });

  return walker.Walk(vectorChromData, eventNo, [&](uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums) {
    if (!readsIntensity) return S_FALSE;
    const HRESULT hr = peaks.Read(scanNo, header);
    for (const size_t i : ascending) sums[i] = peaks.SumNext(reverted[i]);
    return hr;
  });
}

void CRawDataStreamController::MergeTofRange(std::vector<TofRange>& vectorRangeAfter,
                                             std::vector<TofRange> vectorRangeBefore) {
  ZERN_CHECK_ARG_OR(!vectorRangeBefore.empty(), void());
  vectorRangeAfter = ZERN::MergeRanges(std::move(vectorRangeBefore));
}
