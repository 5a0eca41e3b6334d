/*
 * Finds the largest point of a TOF spectrum, rescales intensities in place, and turns a spectrum
 * into integer output points.
 */
#include "spectrum/rawtofspectrum.h"

#include <algorithm>

#include "spectrum/zernmassspecdata.h"
#include "units/intensity.h"

namespace ZERN {

void RawTofSpectrum::GetBasePeak(double& intensity, Tof& tof) const {
  // The maximum of an empty spectrum could not be dereferenced, so a default point stands in for
  // it.
  const RawTofSpectrumPoint peak =
      empty() ? RawTofSpectrumPoint() : *std::ranges::max_element(*this, {}, &RawTofSpectrumPoint::GetIntensity);
  intensity = peak.GetIntensity();
  tof = peak.GetTof();
}

RawTofSpectrum& RawTofSpectrum::operator*=(double factor) {
  for (RawTofSpectrumPoint& point : *this) point.SetIntensity(point.GetIntensity() * factor);
  return *this;
}

int64_t ConvertRawTofSpectrumToSpecData(uint32_t numerator, uint32_t denominator, const RawTofSpectrum& spectrum,
                                        std::vector<S_ZERN_SPEC_DATA>& points) {
  const double factor = IntensityScaleFactor(numerator, denominator);
  points.resize(spectrum.size());
  S_ZERN_SPEC_DATA* pPoint = points.data();
  // 64 bits wide, because a few large 32-bit intensities already add up to more than an int32_t
  // holds.
  int64_t total = 0;
  for (const RawTofSpectrumPoint& point : spectrum) {
    // Rounding before scaling matters: with a factor of 2, 2.4 becomes 2 and then 4, where scaling
    // first would give 4.8 and round to 5.
    const auto rounded = static_cast<uint64_t>(RoundToInt64(point.GetIntensity()));
    const CIntensityData scaled = ScaleIntensity(rounded, factor);
    *pPoint++ = {.tof = point.GetTof().value(), .intensity = scaled.GetValue()};
    total += scaled.GetValue();
  }
  return total;
}

}  // namespace ZERN
