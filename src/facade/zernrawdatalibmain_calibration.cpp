// The TOF calibration, and the calculation of mass corrections with it.

#include "facade/zernrawdatalibmainimpl.h"
#include "masscorrection/externalstandardcachecalculator.h"
#include "masscorrection/internalstandardcachecalculator.h"
#include "spectrum/zernspectrumextenddata.h"

namespace Schema = Mass::MassCorrection;
using ZERN::Nmz;
using ZERN::Tof;

// Polarity and pulser frequency together pick the calibration, so a conversion has to name the
// same pair under which its table was set.
HRESULT CZERNRawDataLibMain::SetTofCalibrationTable(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                                    const std::vector<PairTofCalibrationTableElement>& vectorTable) {
  return m_pImpl->Calibration().SetCalibrationTable(polarity, pulserFrequency, vectorTable);
}

HRESULT CZERNRawDataLibMain::TOF2MZ(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, Tof tof, Nmz& mz) {
  return m_pImpl->Calibration().TOF2MZ(polarity, pulserFrequency, tof, mz);
}

HRESULT CZERNRawDataLibMain::TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                      const std::vector<Tof>& tofs, std::vector<Nmz>& mzs) {
  // An empty input succeeds without asking the calibration, and mzs keeps whatever it held before.
  return tofs.empty() ? S_OK : m_pImpl->Calibration().TOFs2MZs(polarity, pulserFrequency, tofs, mzs);
}

// Converts the spectrum in place, first the centroid points, then the base peak, then the profile
// points. A failure part way leaves the earlier conversions in specData, so a spectrum from a
// failed call must not be used or converted again.
HRESULT CZERNRawDataLibMain::TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                      CZERNMassSpecData& specData) {
  const CMassCalibrationController& calibration = m_pImpl->Calibration();
  // The base peak is converted only along with centroid points. For a spectrum that has profile
  // points alone, m_basePeakMz keeps its old value.
  if (!specData.m_centroidPoints.empty()) {
    ZERN_TRY_AS("hr", calibration.TOFs2MZs(polarity, pulserFrequency, specData.m_centroidPoints));
    Nmz basePeakMz;
    ZERN_TRY_AS("hr", calibration.TOF2MZ(polarity, pulserFrequency, Tof(specData.m_basePeakTof), basePeakMz));
    // Stored after the conversion has succeeded, so a failure there does not overwrite the old
    // m/z.
    specData.m_basePeakMz = basePeakMz.value();
  }
  if (!specData.m_profilePoints.empty())
    ZERN_TRY_AS("hr", calibration.TOFs2MZs(polarity, pulserFrequency, specData.m_profilePoints));
  return S_OK;
}

HRESULT CZERNRawDataLibMain::MZs2TOFs(const std::vector<ZERN::MzRange>& vectorMzRange,
                                      std::vector<ZERN::TofRange>& vectorTofRange,
                                      const CZERNSpectrumExtendData& extendData) {
  // The calibration takes the output ranges before the input ranges, the reverse of this method's
  // own order.
  return m_pImpl->Calibration().MZs2TOFs(extendData.GetPolarity(), extendData.GetPulserFrequency(), vectorTofRange,
                                         vectorMzRange);
}

// Finds the calibration formula for the polarity and the run's pulse frequency, then lets the
// calculator fill result from the table and the standard spectrum. Failures before that last call
// leave result untouched.
HRESULT CZERNRawDataLibMain::CalculateMassCorrectionExternalStandardResult(
    const MapStreamInfo& mapStreamInfo, const Schema::CorrectionPointTable& table,
    const Schema::ExternalStandardSpectrum& stdSpectrum, ZERNPolarity polarity,
    Schema::ExternalStandardResult& result) {
  // GetPulseFrequency would answer a failed load with a default, and so select another calibration.
  ZERN::BoundStreams run;
  // Nothing reads run afterwards; the binding is there so that a failed load ends the method
  // before the frequency is asked for.
  ZERN_TRY(m_pImpl->Controller().BindStreams(run, mapStreamInfo, ZERN::BoundStreams::kStatus, __PRETTY_FUNCTION__));
  const ZERNPulseFrequency pulseFrequency = m_pImpl->Controller().GetPulseFrequency(mapStreamInfo);
  const CMassCalibrationController* const ptrMassCalibrationController = &m_pImpl->Calibration();
  ZERN::TofLinearCalibrationFormula::Ptr calibration;
  // The formula is dereferenced in the next call, so a failure to get it has to return here.
  ZERN_TRY(ptrMassCalibrationController->GetCalibrationEngine().GetFormula(polarity, pulseFrequency, calibration));
  return ZERN::MassCorrection::ExternalStandardCacheCalculator::CalculateResult(table, stdSpectrum, *calibration,
                                                                                result);
}

// Works on FW scans first and translates at the end: the centroid TOF spectra give a cache indexed
// by FW scan, which ConvertSWCorrectionCache turns into one indexed by SW scan.
HRESULT CZERNRawDataLibMain::CalculateMassCorectionInternalStandardCorrectionCache(
    Schema::InternalStandardCorrectionCache& cache, const MapStreamInfo& mapStreamInfo, const Schema::Parameter& param,
    const ZERN::SpectrumInterpretationParameter& interpretParam) {
  // Clearing the cache keeps corrections from an earlier calculation from surviving a change to
  // parameters without an internal standard. Neither the streams nor the calibration are needed in
  // this case.
  if (!ZERN::MassCorrection::UsesInternalStandard(param)) {
    cache.Clear();
    return S_OK;
  }

  CRawDataStreamController* const ptrStreamController = &m_pImpl->Controller();
  std::shared_ptr<ZERN::TofSpectrumList> tofCentroidSpecList;
  ZERN_TRY(ptrStreamController->GetCentroidTofSpectrumList(mapStreamInfo, tofCentroidSpecList));

  const ZERNPulseFrequency pulseFrequency = ptrStreamController->GetPulseFrequency(mapStreamInfo);
  const CZERNTofCalibrationEngine& calibEngine = m_pImpl->Calibration().GetCalibrationEngine();
  ZERN::TofLinearCalibrationFormula::Ptr posiCalib;
  ZERN::TofLinearCalibrationFormula::Ptr negaCalib;
  // Both polarities are fetched whatever the run contains, because the calculator takes both
  // formulas by dereference. If either one cannot be had, the calculation fails.
  ZERN_TRY(calibEngine.GetFormula(ZERN_POLARITY_POSI, pulseFrequency, posiCalib));
  ZERN_TRY(calibEngine.GetFormula(ZERN_POLARITY_NEGA, pulseFrequency, negaCalib));

  // Kept apart from the caller's cache because its indexes and scan numbers are still FW ones.
  Schema::InternalStandardCorrectionCache fwCache;
  ZERN_TRY_AS(
      "ZERN::MassCorrection::InternalStandardCacheCalculator() .CalculateCache( *tofCentroidSpecList, param, "
      "*posiCalib, *negaCalib, interpretParam, fwCache)",
      ZERN::MassCorrection::InternalStandardCacheCalculator::CalculateCache(*tofCentroidSpecList, param, *posiCalib,
                                                                            *negaCalib, interpretParam, fwCache));
  return m_pImpl->ConvertSWCorrectionCache(cache, mapStreamInfo, fwCache);
}

namespace {

/// The operation that ConvertSWCorrectionCache serves, for its log lines.
constexpr const char* kCalculateInternalStandardCache =
    "CZERNRawDataLibMain::CalculateMassCorectionInternalStandardCorrectionCache";

}  // namespace

// Moves results from FW scan slots to SW scan slots, and translates the scan number inside each
// copied result as well. Suppose FW scans 1 to 4 are SW scan 1 channels 1 and 2, then SW scan 2
// channels 1 and 2. The new cache has three slots: slot 0 stays empty, slot 1 takes the result of
// FW scan 1 and slot 2 that of FW scan 3.
HRESULT CZERNRawDataLibMain::Impl::ConvertSWCorrectionCache(Schema::InternalStandardCorrectionCache& cache,
                                                            const MapStreamInfo& mapStreamInfo,
                                                            const Schema::InternalStandardCorrectionCache& fwCache) {
  // Must stay below the size of the FW list, which has a slot 0 besides its scans: with four FW
  // scans the size is 5, so 4 passes and 5 fails. std::cmp_less compares the unsigned count with
  // the signed size without a sign conversion.
  uint32_t maxSWScanNo = 0;
  ZERN_TRY_FOR(kCalculateInternalStandardCache, "m_pImpl->GetSWScanTotalCount(maxSWScanNo, mapStreamInfo)",
               GetSWScanTotalCount(maxSWScanNo, mapStreamInfo));
  // No run has more SW scans than FW scans, and the count of a damaged one must not size the cache.
  ZERN_CHECK_INVARIANT_FOR(kCalculateInternalStandardCache, "std::cmp_less(maxSWScanNo, fwCache.result_list_size())",
                           std::cmp_less(maxSWScanNo, fwCache.result_list_size()));

  // Filled locally and moved out at the end, so a failed lookup leaves the caller's cache as it
  // was.
  Schema::InternalStandardCorrectionCache swCache;
  // The <= adds one slot more than there are scans, so that a scan number can serve directly as an
  // index. A highest scan number of 2 gives slots 0, 1 and 2.
  for (uint32_t swScanNo = 0; swScanNo <= maxSWScanNo; ++swScanNo) swCache.add_result_list();
  // Starts at 1 because slot 0 stands for no scan.
  for (int fwIndexScanNo = 1; fwIndexScanNo < fwCache.result_list_size(); ++fwIndexScanNo) {
    SWScanInfo swScanInfo;
    ZERN_TRY_FOR(kCalculateInternalStandardCache, "m_pImpl->GetSWScanInfo(swScanInfo, mapStreamInfo, fwIndexScanNo)",
                 GetSWScanInfo(swScanInfo, mapStreamInfo, fwIndexScanNo));
    const auto [swScanNo, channelNo] = swScanInfo;
    // Channel 0 or 1 supplies the result for a SW scan; results from higher channels are dropped,
    // or they would overwrite it. The tests on swScanNo keep the index below within the slots just
    // added.
    if (swScanNo == 0 || swScanNo > maxSWScanNo || (channelNo != 0 && channelNo != 1)) continue;

    Schema::InternalStandardResult& result = *swCache.mutable_result_list(static_cast<int>(swScanNo));
    result = fwCache.result_list(fwIndexScanNo);
    // A scan number of 0 refers to no scan, so there is nothing to translate and the copied result
    // stays as it is.
    if (result.scan_no() == 0) continue;
    ZERN_TRY_FOR(kCalculateInternalStandardCache,
                 "m_pImpl->GetSWScanInfo(resultSwScanInfo, mapStreamInfo, resultFWScanNo)",
                 GetSWScanInfo(swScanInfo, mapStreamInfo, result.scan_no()));
    // The copied result still names a FW scan, so it gets the SW number here. With FW scan 3 being
    // SW scan 2, a 3 becomes a 2; the channel is not kept.
    result.set_scan_no(swScanInfo.first);
  }
  cache = std::move(swCache);
  return S_OK;
}
