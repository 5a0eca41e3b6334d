#pragma once

#include <vector>

#include "spectrum/rawtofspectrum.h"

namespace ZERN {

/// Averages and subtracts centroid spectra. Peaks whose distance, relative to their TOF, is within the tolerance are
/// one peak: they merge, the closest pair first, at their mean TOF weighted by absolute intensity.
class CentroidSpectrumMerger {
 public:
  static constexpr double kDefaultTolerance = 1e-5;

  explicit CentroidSpectrumMerger(double tolerance = kDefaultTolerance) : m_tolerance(tolerance) {}

  /// Empty spectra count in the divisor.
  void Average(const std::vector<RawTofSpectrum>& spectra, RawTofSpectrum& result) const;

  /// Peaks that do not stay above 0 are dropped, or with `keepNonPositive` kept at 0. The background is left negated.
  void SubtractBackground(RawTofSpectrum& spectrum, RawTofSpectrum& background, bool keepNonPositive) const;

 private:
  double m_tolerance;
};

}  // namespace ZERN
