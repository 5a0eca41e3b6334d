/*
 * Picks one line out of a mass-correction cache, by polarity, by software scan number or by the
 * method set for a polarity, and runs TOFs through it in either direction. The selections hand the
 * stored coefficients to the constructor, which settles once whether they make a usable line; the
 * corrections then go by that flag. The free functions at the end select the line anew on each
 * call, from the cache in the interpretation parameter, so a loop over many scans repeats that
 * lookup.
 */
#include "reader/tofcorrection.h"

#include <cmath>

#include "MassCorrection.pb.h"
#include "platform/check.h"
#include "spectrum/zernmassspecdata.h"
#include "streams/zernrawdhead.h"
#include "units/enums.h"

namespace ZERN::MassCorrection {

namespace Schema = Mass::MassCorrection;

namespace {

/// Its line belongs to `operation`, the constructor that asks.
bool IsRisingLine(double a0, double a1, const char* operation) {
  // A slope above 0 keeps TOFs in order and gives Revert a divisor other than 0. NaN and infinite
  // coefficients are turned down too.
  ZERN_CHECK_ARG_OR_FOR(operation, "std::isfinite(a0) && std::isfinite(a1) && a1 > 0",
                        std::isfinite(a0) && std::isfinite(a1) && a1 > 0, false);
  return true;
}

}  // namespace

TofCorrection::TofCorrection(const Schema::TofCorrectionCoefficients& coefs) {
  const double a0 = coefs.a0();
  const double a1 = coefs.a1();
  // (0, 0) and (0, 1) leave before the check and so are not logged: the first would fail it for
  // its slope of 0, the second would pass but change nothing.
  if (a0 == 0 && (a1 == 0 || a1 == 1)) return;
  if (!IsRisingLine(a0, a1, __PRETTY_FUNCTION__)) return;

  m_valid = true;
  m_a0 = a0;
  m_a1 = a1;
}

TofCorrection TofCorrection::ByPolarity(const Schema::Cache* cache, uint32_t polarity) {
  // Without the upper bound, a code above ZERN_POLARITY_NEGA would be taken for negative below.
  if (!cache || polarity > ZERN_POLARITY_NEGA) return {};
  const auto& results = cache->ext_std_cache();
  return TofCorrection((polarity == ZERN_POLARITY_POSI ? results.positive() : results.negative()).coefs());
}

TofCorrection TofCorrection::ByIndex(const Schema::Cache* cache, uint32_t swScanNo) {
  // The number is the position in the list, without a shift: of 3 entries, 0 to 2 find one and 3
  // gives the identity. The comparison goes by value across unsigned and signed, so the cast below
  // cannot turn negative.
  if (!cache || std::cmp_greater_equal(swScanNo, cache->int_std_cache().result_list_size())) return {};
  return TofCorrection(cache->int_std_cache().result_list(static_cast<int>(swScanNo)).coefs());
}

TofCorrection TofCorrection::ByMethod(const Schema::Cache* cache, uint32_t polarity, uint32_t swScanNo) {
  if (!cache || polarity > ZERN_POLARITY_NEGA) return {};
  // The method is set for each polarity on its own. Both external methods read the same stored
  // line, and any other method means no correction.
  switch ((polarity == ZERN_POLARITY_POSI ? cache->param().positive() : cache->param().negative()).method()) {
    case Schema::METHOD_InternalStandard:
      return ByIndex(cache, swScanNo);
    case Schema::METHOD_ExternalStandardInternalFile:
    case Schema::METHOD_ExternalStandardExternalFile:
      return ByPolarity(cache, polarity);
    default:
      return {};
  }
}

void TofCorrection::WriteTo(Schema::TofCorrectionCoefficients& coefs) const {
  coefs.Clear();
  if (!m_valid) return;
  coefs.set_a0(m_a0);
  coefs.set_a1(m_a1);
}

void TofCorrection::Correct(std::span<Tof> tofs) const {
  for (Tof& tof : tofs) tof = Correct(tof);
}

void TofCorrection::Correct(std::span<S_ZERN_SPEC_DATA> points) const {
  for (S_ZERN_SPEC_DATA& point : points) point.tof = Correct(Tof(point.tof)).value();
}

void TofCorrection::Correct(std::span<RawTofSpectrumPoint> points) const {
  // Without a line the points would come back as they are, so the pass over them is saved.
  if (!m_valid) return;
  for (RawTofSpectrumPoint& point : points) point.SetTof(Correct(point.GetTof()));
}

void TofCorrection::Correct(RawTofSpectrum& spectrum, CZERNRawDHead& header) const {
  Correct(spectrum);
  // The header keeps its own copy of the base-peak TOF, which would no longer match its point if
  // it missed the line.
  header.SetBasePeakTof(Correct(header.GetBasePeakTof()));
}

void TofCorrection::Revert(std::span<TofRange> ranges) const {
  // With a0 = 10 and a1 = 2, the range (110, 210) goes back to (50, 100).
  for (TofRange& range : ranges) range = {Revert(range.first), Revert(range.second)};
}

void CorrectTofsByExternalStandard(std::span<Tof> tofs, const SpectrumInterpretationParameter& interpretParam,
                                   uint32_t polarity) {
  TofCorrection::ByPolarity(interpretParam.massCorrectionCache.get(), polarity).Correct(tofs);
}

void CorrectTofsByInternalStandard(std::span<Tof> tofs, const SpectrumInterpretationParameter& interpretParam,
                                   uint32_t swScanNo) {
  TofCorrection::ByIndex(interpretParam.massCorrectionCache.get(), swScanNo).Correct(tofs);
}

void CorrectRawTofSpectrumByExternalStandard(RawTofSpectrum& spectrum, CZERNRawDHead& header,
                                             const SpectrumInterpretationParameter& interpretParam, uint32_t polarity) {
  TofCorrection::ByPolarity(interpretParam.massCorrectionCache.get(), polarity).Correct(spectrum, header);
}

void CorrectRawTofSpectrumByInternalStandard(RawTofSpectrum& spectrum, CZERNRawDHead& header,
                                             const SpectrumInterpretationParameter& interpretParam, uint32_t swScanNo) {
  TofCorrection::ByIndex(interpretParam.massCorrectionCache.get(), swScanNo).Correct(spectrum, header);
}

std::vector<TofRange> RevertTofRangesByExternalStandard(std::vector<TofRange> ranges,
                                                        const SpectrumInterpretationParameter& interpretParam,
                                                        uint32_t polarity) {
  // The ranges came in by value, so working in place leaves the caller's own alone.
  TofCorrection::ByPolarity(interpretParam.massCorrectionCache.get(), polarity).Revert(ranges);
  return ranges;
}

std::vector<TofRange> RevertTofRangesByInternalStandard(std::vector<TofRange> ranges,
                                                        const SpectrumInterpretationParameter& interpretParam,
                                                        uint32_t swScanNo) {
  TofCorrection::ByIndex(interpretParam.massCorrectionCache.get(), swScanNo).Revert(ranges);
  return ranges;
}

}  // namespace ZERN::MassCorrection
