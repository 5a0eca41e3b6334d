/*
 * Turns the stored spectrum of an external standard into the line and the peak matches of one
 * result. Each m/z is converted to a TOF through the calibration, and the shared calculation then
 * matches and fits. The work is done in a local result, which replaces the caller's once every
 * step has succeeded.
 */
#include "masscorrection/externalstandardcachecalculator.h"

#include <utility>
#include <vector>

#include "masscorrection/cachecalculation.h"
#include "platform/check.h"

namespace ZERN::MassCorrection {

namespace Schema = Mass::MassCorrection;

HRESULT ExternalStandardCacheCalculator::CalculateResult(const Schema::CorrectionPointTable& table,
                                                         const Schema::ExternalStandardSpectrum& stdSpectrum,
                                                         const TofLinearCalibrationFormula& calibration,
                                                         Schema::ExternalStandardResult& result) {
  // The copy comes first: to recalculate a result, a caller passes that result's own spectrum.
  Schema::ExternalStandardResult calculated;
  const Schema::ExternalStandardSpectrum& spectrum = *calculated.mutable_std_spectrum() = stdSpectrum;
  result.Clear();
  // Surplus intensities are ignored; a missing one would be read past the end of the list below.
  ZERN_CHECK_ARG(spectrum.intensities_size() >= spectrum.mzs_nmz_size());

  std::vector<S_ZERN_SPEC_DATA> tofSpecData;
  // The order of the spectrum is kept, so its m/z values must ascend for the peak search to work.
  for (int i = 0; i < spectrum.mzs_nmz_size(); ++i) {
    const int64_t mz = spectrum.mzs_nmz(i);
    ZERN_CHECK_ARG(mz >= 0);
    tofSpecData.push_back({.tof = calibration.MZ2TOF(Nmz(mz)).value(), .mz = mz, .intensity = spectrum.intensities(i)});
  }

  ZERN_TRY_AS(
      "CalculateTofCorrectionCoefficients( tofSpecData, table, calibration, *result_.mutable_coefs(), "
      "*result_.mutable_peak_correspond() )",
      CalculateTofCorrectionCoefficients(tofSpecData, table, calibration, *calculated.mutable_coefs(),
                                         *calculated.mutable_peak_correspond()));
  result = std::move(calculated);
  return S_OK;
}

}  // namespace ZERN::MassCorrection
