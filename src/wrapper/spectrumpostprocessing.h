// What happens to a spectrum on its way to the host. Every step is one pass in place: points are moved and counts
// lowered, and the arrays keep their allocation.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "iomodulezern/spectrum.h"
#include "units/quantity.h"
#include "units/rounding.h"
#include "wrapper/spectrumformat.h"

namespace IOModuleZERN {

/// Cuts the centroids of a spectrum to a range, one point at a time, into an array that may be the one that they come
/// from: it keeps the points from the first that reaches the range up to the first beyond it, with their total and
/// the first of the highest as the base peak.
class CentroidClipper {
 public:
  CentroidClipper(ZERNLIB_S_ZERN_SPEC_DATA* pPoints, ZERN::MzRange range)
      : m_pFirst(pPoints), m_pNext(pPoints), m_low(range.first.value()), m_high(range.second.value()) {}

  /// False for a point beyond the range, after which the spectrum ends. A kept point's last field becomes 0.
  bool Offer(int64_t mz, int32_t intensity) {
    if (mz < m_low) return true;
    if (mz > m_high) return false;
    // Two stores of 8 bytes in place of one for each field: the m/z, then the intensity with the 0 after it.
    const uint64_t intensityAndZero = static_cast<uint32_t>(intensity);
    auto* pBytes = reinterpret_cast<unsigned char*>(m_pNext++);
    std::memcpy(pBytes, &mz, sizeof mz);
    std::memcpy(pBytes + sizeof mz, &intensityAndZero, sizeof intensityAndZero);
    m_total += intensity;
    if (intensity > m_highestIntensity) [[unlikely]] {
      m_highestIntensity = intensity;
      m_highestMz = mz;
    }
    return true;
  }
  bool Offer(const ZERNLIB_S_ZERN_SPEC_DATA& point) { return Offer(point.mz, point.intensity); }

  /// Sets the count of the centroids, their total and the base peak.
  void Finish(ZERNLIB_S_ZERN_MASS_SPEC& massSpec) const {
    massSpec.centroid_count = static_cast<int32_t>(m_pNext - m_pFirst);
    massSpec.total_intensity = ZERN::SaturatingCast<int32_t>(m_total);
    massSpec.base_peak_mz = m_highestMz;
    massSpec.base_peak_intensity = m_highestIntensity;
  }

 private:
  ZERNLIB_S_ZERN_SPEC_DATA* m_pFirst;
  ZERNLIB_S_ZERN_SPEC_DATA* m_pNext;
  int64_t m_low;
  int64_t m_high;
  int64_t m_total = 0;
  int64_t m_highestMz = 0;  // of the first of the highest points, or 0 while none is above 0
  int32_t m_highestIntensity = 0;
};

/// Compensates every m/z and cuts the spectrum to the event's range. A profile that crosses a border gets an
/// interpolated point on it. The total, the base peak and the profile maximum become those of what is left.
void ZERNRawData_AdjustMassSpectrumHighPrecisionMZRange(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                        const S_MASS_SPC_FORM& spcForm, ZERN::MzRange range);

/// Changes nothing: intensities are already normalised when they are read.
inline void ZERNRawData_AdjustMassSpectrumIntensity(ZERNLIB_S_ZERN_MASS_SPEC& /*massSpec*/) {}

/// Chooses the base peak, applies both thresholds to the centroids and brings their total up to date.
void ZERNRawData_ConvertMassSpectrumBySpectrumFormat(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                     const S_MASS_SPC_FORM& spcForm);

/// Makes the first centroid at the format's base-peak mass, to 0.1 m/z, the base peak.
void ZERNRawData_ConvertMassSpectrumByBasepeak(const S_MASS_SPC_FORM& spcForm, ZERNLIB_S_ZERN_MASS_SPEC& massSpec);

// These set `isConverted` when they remove centroids, and leave the total to their caller.

void ZERNRawData_ConvertMassSpectrumByRelativeThreshold(const S_MASS_SPC_FORM& spcForm,
                                                        ZERNLIB_S_ZERN_MASS_SPEC& massSpec, bool& isConverted);
void ZERNRawData_ConvertMassSpectrumByAbsoluteThreshold(const S_MASS_SPC_FORM& spcForm,
                                                        ZERNLIB_S_ZERN_MASS_SPEC& massSpec, bool& isConverted);

/// Keeps the centroids of the user's mass range, with a margin. Spectra are handed out without this step.
void ZERNRawData_ConvertMassSpectrumByMassRange(const S_MASS_SPC_FORM& spcForm, ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                bool& isConverted);

/// The intensity at m/z c on the line through the points a and b; none when those have the same m/z.
std::optional<int32_t> CalculateProfileIntensity(int64_t aHighMass, int32_t aIntensity, int64_t bHighMass,
                                                 int32_t bIntensity, int64_t cHighMass);

}  // namespace IOModuleZERN
