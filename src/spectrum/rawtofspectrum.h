#pragma once

#include <cstdint>
#include <vector>

#include "units/quantity.h"

struct S_ZERN_SPEC_DATA;

namespace ZERN {

/// One peak or profile sample. The intensity may be an average, or negative while a background is subtracted.
class RawTofSpectrumPoint {
 public:
  constexpr RawTofSpectrumPoint() = default;
  constexpr RawTofSpectrumPoint(Tof tof, double intensity) : m_tof(tof), m_intensity(intensity) {}

  constexpr Tof GetTof() const { return m_tof; }
  constexpr double GetIntensity() const { return m_intensity; }
  constexpr void SetTof(Tof tof) { m_tof = tof; }
  constexpr void SetIntensity(double intensity) { m_intensity = intensity; }

  /// Points are ordered by TOF alone.
  constexpr bool operator<(const RawTofSpectrumPoint& other) const { return m_tof < other.m_tof; }
  constexpr bool operator==(const RawTofSpectrumPoint&) const = default;

 private:
  Tof m_tof;
  double m_intensity = 0;
};

/// A spectrum before calibration. Its producers keep the points in ascending TOF.
class RawTofSpectrum : public std::vector<RawTofSpectrumPoint> {
 public:
  using vector::vector;

  /// The first point of the largest intensity, or zeros for an empty spectrum.
  void GetBasePeak(double& intensity, Tof& tof) const;

  RawTofSpectrum& operator*=(double factor);
};

/// Replaces `points` with the spectrum's, without m/z. Each intensity is rounded first, and then scaled by
/// numerator / denominator. Returns the sum of the new intensities.
int64_t ConvertRawTofSpectrumToSpecData(uint32_t numerator, uint32_t denominator, const RawTofSpectrum& spectrum,
                                        std::vector<S_ZERN_SPEC_DATA>& points);

}  // namespace ZERN
