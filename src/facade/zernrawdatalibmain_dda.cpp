// The results of data-dependent acquisition, in software numbers and with corrected precursors.

#include <algorithm>

#include "dda/zernddaresultdatamanager.h"
#include "facade/zernrawdatalibmainimpl.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "units/intensity.h"

using ZERN::Nmz;
using ZERN::SaturatingCast;
using ZERN::SpectrumInterpretationParameter;

namespace {

// The one peak that stands for the precursors of several scans.
class PrecursorPeak {
 public:
  // Folds one precursor into the running sums. The intensity is scaled first, so it counts in the
  // repeat scale the caller asked for, and the m/z is the corrected one. Two precursors with raw
  // m/z 400 and 600 and scaled intensities 100 and 300 give sums of 1000 and 400 and a product sum
  // of 40000 + 180000 = 220000. Mz() is then 220000 / 400 = 550 and Intensity() is 220000 / 1000 =
  // 220.
  void Add(const CZERNDDAResultData::PrecursorInfo& stored, Nmz correctedMz, double scale) {
    // A precursor without intensity has no weight in the mean, so its stored m/z is kept aside.
    // With several of them the last one added wins.
    if (stored.second == 0) m_mzWithoutIntensity = stored.first.value();
    const int32_t intensity = ZERN::CIntensityScaler(stored.second, scale).ToIntensityData().GetValue();
    m_sumMz = ZERN::SaturatingAdd(m_sumMz, correctedMz.value());
    // A plain sum is enough here: each term is an int32_t, so it takes more than four billion of
    // them to fill the int64_t.
    m_sumIntensity += intensity;
    // The product is formed in double because the raw m/z times an intensity could exceed 64 bits.
    m_sumProduct += intensity * static_cast<double>(correctedMz.value());
  }

  // Each is the mean weighted by the other.
  int64_t Mz() const {
    // The guard avoids a division by zero when nothing added had any intensity. The fallback is 0
    // if no precursor without intensity was added either.
    return m_sumIntensity == 0 ? m_mzWithoutIntensity : SaturatingCast<int64_t>(Per(m_sumIntensity));
  }
  int32_t Intensity() const { return m_sumMz == 0 ? 0 : SaturatingCast<int32_t>(Per(m_sumMz)); }

 private:
  double Per(int64_t weight) const { return m_sumProduct / static_cast<double>(weight); }

  int64_t m_sumMz = 0;
  int64_t m_sumIntensity = 0;
  double m_sumProduct = 0;
  int64_t m_mzWithoutIntensity = 0;
};

}  // namespace

// Runs in three stages: the controller reads the results in FW numbers, ConvertSWDDAData renumbers
// them, and CorrectDDAData recalibrates their precursors. The order is fixed, because the last
// stage looks up events and scans by their SW numbers. The caller's manager is handed only to that
// last stage, so a failure in the first two leaves its contents alone.
HRESULT CZERNRawDataLibMain::GetDDAList(CZERNDDAResultDataManager* pManager, const MapStreamInfo& mapStreamInfo,
                                        const SpectrumInterpretationParameter& interpretParam) {
  ZERN_CHECK_ARG_PTR(pManager);

  CZERNDDAResultDataManager fwDDADataManager;
  ZERN_TRY_AS("ptrStreamController->GetDDAList(fwDDADataManager, mapStreamInfo, interpretParam.scalingRepeat)",
              m_pImpl->Controller().GetDDAList(&fwDDADataManager, mapStreamInfo, interpretParam.scalingRepeat));
  CZERNDDAResultDataManager swDDADataManager;
  ZERN_TRY(m_pImpl->ConvertSWDDAData(swDDADataManager, mapStreamInfo, fwDDADataManager));
  CZERNDDAResultDataManager& ddaDataManager = *pManager;
  return ZERN_LOGGED(m_pImpl->CorrectDDAData(ddaDataManager, mapStreamInfo, interpretParam, swDDADataManager));
}

// Empties fwDDADataManager: each result is taken out, renumbered and moved into swDDADataManager.
// A number that cannot be mapped ends the run, and the results moved before it stay in the target.
HRESULT CZERNRawDataLibMain::Impl::ConvertSWDDAData(CZERNDDAResultDataManager& swDDADataManager,
                                                    const MapStreamInfo& mapStreamInfo,
                                                    CZERNDDAResultDataManager& fwDDADataManager) {
  swDDADataManager.RemoveAllResultData();
  std::vector<CZERNDDAResultData::EventScanNo> scans;
  for (CZERNDDAResultData& ddaData : fwDDADataManager.TakeResultDataList()) {
    const int16_t fwSurveyEventNo = ddaData.GetSurveyEventNo();
    int16_t swSurveyEventNo = 0;
    ZERN_TRY(GetSWEventNo(swSurveyEventNo, mapStreamInfo, fwSurveyEventNo));

    ddaData.GetEventScanNoList(scans);
    // The pairs are rewritten in place, which keeps their order and count. Renumber therefore gets
    // a list that matches, entry by entry, the one GetEventScanNoList gave.
    for (CZERNDDAResultData::EventScanNo& scanInfo : scans) {
      int16_t swDependentEventNo = 0;
      uint32_t swScanNo = 0;
      ZERN_TRY(GetSWEventNo(swDependentEventNo, mapStreamInfo, scanInfo.first));
      ZERN_TRY(GetSWScanNo(swScanNo, mapStreamInfo, scanInfo.second));
      scanInfo = {swDependentEventNo, swScanNo};
    }
    ddaData.Renumber(swSurveyEventNo, scans);
    swDDADataManager.AddResultData(std::move(ddaData));
  }
  return S_OK;
}

// Takes the results out of swDDADataManager, corrects the precursor m/z of each scan and moves
// them into ddaDataManager. The target is cleared first and filled one result at a time, so after
// a failure it holds just the results finished until then.
HRESULT CZERNRawDataLibMain::Impl::CorrectDDAData(CZERNDDAResultDataManager& ddaDataManager,
                                                  const MapStreamInfo& mapStreamInfo,
                                                  const SpectrumInterpretationParameter& interpretParam,
                                                  CZERNDDAResultDataManager& swDDADataManager) {
  ddaDataManager.RemoveAllResultData();
  std::vector<CZERNDDAResultData::ScanPrecursorMzs> scans;
  for (CZERNDDAResultData& ddaData : swDDADataManager.TakeResultDataList()) {
    int16_t fwEventNo = 0;
    // The polarity is asked for by FW event, while the result already carries SW numbers, so the
    // dependent event is mapped back first. One polarity then serves all scans of this result.
    ZERN_TRY(GetTopFWEventNo(fwEventNo, mapStreamInfo, ddaData.GetDependentEventNo()));
    ZERNSpecChromData::Polarity polarityCalibration{};
    ZERN_TRY_AS("m_ptrRawDataStreamController->GetPolarity(polarityCalibration, mapStreamInfo, fwEventNo)",
                m_controller.GetPolarity(polarityCalibration, mapStreamInfo, fwEventNo));

    ddaData.GetPrecursorMzList(scans);
    // The reference makes the correction land in the list that is written back below. A scan
    // without precursors answers S_FALSE, which ZERN_TRY lets through, so it keeps its empty list
    // and the loop goes on.
    for (auto& [swScanNo, vectorPrecursorMz] : scans)
      ZERN_TRY(CorrectDDAPrecursorMz(vectorPrecursorMz, mapStreamInfo, interpretParam, polarityCalibration, swScanNo));
    ddaData.SetPrecursorMzList(scans);
    ddaDataManager.AddResultData(std::move(ddaData));
  }
  return S_OK;
}

// Corrects the m/z values in place by a round trip: to times of flight, through CorrectTof, and
// back to m/z. The detour is needed because the correction works on times of flight. Both
// GetPrecursorMz and CorrectDDAData rely on it, and both pass the scan by its SW number.
HRESULT CZERNRawDataLibMain::Impl::CorrectDDAPrecursorMz(std::vector<Nmz>& vectorPrecursorMz,
                                                         const MapStreamInfo& mapStreamInfo,
                                                         const SpectrumInterpretationParameter& interpretParam,
                                                         ZERNSpecChromData::Polarity polarity, uint32_t swScanNo) {
  if (vectorPrecursorMz.empty()) return S_FALSE;

  // Both conversions must use the same pulse frequency and polarity. Otherwise the way back would
  // shift the m/z even where CorrectTof changes nothing.
  const ZERNPulseFrequency pulseFrequency = m_controller.GetPulseFrequency(mapStreamInfo);
  std::vector<ZERN::Tof> tofs;
  ZERN_TRY_AS("m_ptrMassCalibrationController->MZs2TOFs(polarity, pulseFrequency, vectorMz, vectorPrecursorTof)",
              m_calibration.MZs2TOFs(static_cast<ZERNPolarity>(polarity), pulseFrequency, vectorPrecursorMz, tofs));
  ZERN_TRY(CRawDataStreamController::CorrectTof(interpretParam, swScanNo, polarity, tofs));
  return ZERN_LOGGED_AS(
      "m_ptrMassCalibrationController->TOFs2MZs(polarity, pulseFrequency, vectorPrecursorTof, vectorMz)",
      m_calibration.TOFs2MZs(static_cast<ZERNPolarity>(polarity), pulseFrequency, tofs, vectorPrecursorMz));
}

// Merges the precursors of all averaged scans into one m/z and one intensity. specData is written
// only after the last scan, so a failure leaves it as it was. If no scan has a precursor, both
// values become 0.
HRESULT CZERNRawDataLibMain::GetPrecursorMz(CZERNMassSpecData& specData, const MapStreamInfo& mapStreamInfo,
                                            const SpectrumInterpretationParameter& interpretParam,
                                            std::span<const uint32_t> vectorAveragedScan, bool omittedSaturation) {
  std::vector<uint32_t> vectorAveragedFWScan;
  ZERN_TRY(m_pImpl->GetTopFWScanNoList(vectorAveragedFWScan, mapStreamInfo, vectorAveragedScan));

  CRawDataStreamController* const ptrStreamController = &m_pImpl->Controller();
  PrecursorPeak peak;
  std::vector<CZERNDDAResultData::PrecursorInfo> precursors;
  std::vector<Nmz> vectorPrecursorMz;
  for (size_t i = 0; i < vectorAveragedScan.size(); ++i) {
    int16_t fwEventNo = 0;
    // Also reports the FW event of the scan, which the polarity and the repeat time below are
    // looked up with.
    const HRESULT hr = ptrStreamController->GetPrecursorInfo(precursors, fwEventNo, mapStreamInfo,
                                                             vectorAveragedFWScan[i], omittedSaturation);
    ZERN_TRY(hr);
    // S_FALSE is a success code, so ZERN_TRY does not stop on it. Such a scan adds nothing to the
    // peak.
    if (hr == S_FALSE) continue;

    ZERNSpecChromData::Polarity polarity{};
    ZERN_TRY(ptrStreamController->GetPolarity(polarity, mapStreamInfo, fwEventNo));
    vectorPrecursorMz.clear();
    // The correction overwrites its input, so it gets a copy. PrecursorPeak::Add needs the stored
    // precursor as well as the corrected m/z.
    for (const auto& precursor : precursors) vectorPrecursorMz.push_back(precursor.first);
    // The two scan lists run in parallel: entry i of the FW list reads the data, while the
    // correction takes entry i of the caller's SW list.
    const uint32_t swScanNo = vectorAveragedScan[i];
    ZERN_TRY(m_pImpl->CorrectDDAPrecursorMz(vectorPrecursorMz, mapStreamInfo, interpretParam, polarity, swScanNo));

    uint32_t repeatTime = 0;
    ZERN_TRY(ptrStreamController->GetRepeatTime(repeatTime, mapStreamInfo, fwEventNo));
    // Has to hold before the scale factor is derived from the repeat time.
    ZERN_CHECK_INVARIANT(repeatTime != 0);
    const double scale = ZERN::IntensityScaleFactor(interpretParam.scalingRepeat, repeatTime);
    // Pairs by index, so the correction must return one m/z for each precursor, in the same order.
    for (size_t j = 0; j < precursors.size(); ++j) peak.Add(precursors[j], vectorPrecursorMz[j], scale);
  }

  specData.m_precursorMz = peak.Mz();
  specData.m_precursorIntensity = peak.Intensity();
  return S_OK;
}

// Sorts the scans and drops those after the last scan that is averaged together with the first one
// given. For scans 5, 3, 9 and a last averaged scan 6 the result is 3, 5. The list comes by value
// because it is sorted and cut here.
HRESULT CZERNRawDataLibMain::ExtractScansAlongDDAInfo(std::vector<uint32_t>& scanNos,
                                                      const MapStreamInfo& mapStreamInfo,
                                                      std::vector<uint32_t> vectorScanNo) {
  if (vectorScanNo.empty()) {
    scanNos.clear();
    return S_FALSE;
  }

  uint32_t topFWScanNo = 0;
  // This must run before the sort: front() is the scan the caller put first, which need not be the
  // lowest.
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topFWScanNo, mapStreamInfo, vectorScanNo.front()));
  CRawDataStreamController* const ptrStreamController = &m_pImpl->Controller();
  std::vector<uint32_t> vectorAveragedFWScan;
  ZERN_TRY(ptrStreamController->GetAveragedScanList(vectorAveragedFWScan, mapStreamInfo, topFWScanNo));

  std::ranges::sort(vectorScanNo);
  // Without averaged scans there is no limit, and all scans are returned, sorted.
  if (!vectorAveragedFWScan.empty()) {
    uint32_t lastSWScanNo = 0;
    ZERN_TRY(m_pImpl->GetSWScanNo(lastSWScanNo, mapStreamInfo, vectorAveragedFWScan.back()));
    // upper_bound needs the sorted list. It points past lastSWScanNo, so that scan itself is kept.
    vectorScanNo.erase(std::ranges::upper_bound(vectorScanNo, lastSWScanNo), vectorScanNo.end());
  }
  scanNos = std::move(vectorScanNo);
  return S_OK;
}

// The event goes in as its first FW event, and the scans found come back as SW numbers. The times
// and the precursor m/z are passed on unchanged.
HRESULT CZERNRawDataLibMain::GetDependentAveragedScanList(std::vector<uint32_t>& scanNos,
                                                          const MapStreamInfo& mapStreamInfo, ZERN::Msec startRT,
                                                          ZERN::Msec endRT, int16_t eventNo, Nmz precursorMz) {
  int16_t topFWEventNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWEventNo(topFWEventNo, mapStreamInfo, eventNo));
  CRawDataStreamController* const ptrStreamController = &m_pImpl->Controller();
  std::vector<uint32_t> vectorDependentAveragedFWScan;
  ZERN_TRY(ptrStreamController->GetDependentAveragedScanList(vectorDependentAveragedFWScan, mapStreamInfo, startRT,
                                                             endRT, topFWEventNo, precursorMz));
  return m_pImpl->GetSWScanNoList(scanNos, mapStreamInfo, std::move(vectorDependentAveragedFWScan));
}

// Maps both the scans and the survey event to FW numbers, lets the controller find the parents,
// and maps the answer back.
HRESULT CZERNRawDataLibMain::GetParentAveragedScanList(std::vector<uint32_t>& vectorParentAveragedScan,
                                                       const MapStreamInfo& mapStreamInfo,
                                                       SpectrumDataType spectrumDataType,
                                                       std::span<const uint32_t> vectorAveragedScan,
                                                       int16_t surveyEventNo) {
  std::vector<uint32_t> vectorAveragedFWScan;
  ZERN_TRY(m_pImpl->GetTopFWScanNoList(vectorAveragedFWScan, mapStreamInfo, vectorAveragedScan));
  ZERN_CHECK_INVARIANT(vectorAveragedFWScan.size() != 0);
  int16_t topSurveyFWEventNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWEventNo(topSurveyFWEventNo, mapStreamInfo, surveyEventNo));
  // 0 stands for an event with no FW counterpart, and a search for parents needs a real survey
  // event.
  ZERN_CHECK_INVARIANT(topSurveyFWEventNo != 0);

  CRawDataStreamController* const ptrStreamController = &m_pImpl->Controller();
  std::vector<uint32_t> vectorParentAveragedFWScan;
  ZERN_TRY(ptrStreamController->GetParentAveragedScanList(vectorParentAveragedFWScan, mapStreamInfo, spectrumDataType,
                                                          vectorAveragedFWScan, topSurveyFWEventNo));
  return ZERN_LOGGED(m_pImpl->GetSWScanNoList(vectorParentAveragedScan, mapStreamInfo, vectorParentAveragedFWScan));
}

// Has the controller group the scans and returns each group as a pair of SW scan numbers, its
// start and its end.
HRESULT CZERNRawDataLibMain::GetAveragedScanListGroupData(std::vector<std::pair<uint32_t, uint32_t>>& groups,
                                                          const MapStreamInfo& mapStreamInfo,
                                                          SpectrumDataType spectrumDataType,
                                                          std::span<const uint32_t> vectorAveragedScan) {
  std::vector<uint32_t> vectorAveragedFWScan;
  ZERN_TRY(m_pImpl->GetTopFWScanNoList(vectorAveragedFWScan, mapStreamInfo, vectorAveragedScan));
  ZERN_CHECK_INVARIANT(vectorAveragedFWScan.size() != 0);
  CRawDataStreamController* const ptrStreamController = &m_pImpl->Controller();
  std::vector<std::pair<uint32_t, uint32_t>> vectorGroupingFWScan;
  ZERN_TRY(ptrStreamController->GetAveragedScanListGroupData(vectorGroupingFWScan, mapStreamInfo, spectrumDataType,
                                                             vectorAveragedFWScan));

  // Cleared only after the controller has succeeded, so an earlier failure leaves the caller's
  // groups intact. A failure inside the loop leaves the groups converted so far.
  groups.clear();
  for (const auto& fwScanNoRange : vectorGroupingFWScan) {
    SWScanInfo pairStartSWScanInfo;
    SWScanInfo pairEndSWScanInfo;
    ZERN_TRY(m_pImpl->GetSWScanInfo(pairStartSWScanInfo, mapStreamInfo, fwScanNoRange.first));
    ZERN_TRY(m_pImpl->GetSWScanInfo(pairEndSWScanInfo, mapStreamInfo, fwScanNoRange.second));
    groups.emplace_back(pairStartSWScanInfo.first, pairEndSWScanInfo.first);
  }
  return S_OK;
}
