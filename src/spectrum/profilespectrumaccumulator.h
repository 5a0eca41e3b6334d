#pragma once

#include <span>
#include <vector>

#include "spectrum/profiletofaxis.h"
#include "spectrum/rawtofspectrum.h"

namespace ZERN {

/// Sums profile spectra on one TOF axis, onto which each is resampled by straight lines between its points. Samples
/// outside a spectrum get nothing from it. One thread uses it at a time; it spreads a large spectrum over others.
class ProfileSpectrumAccumulator {
 public:
  using Points = std::span<const RawTofSpectrumPoint>;

  /// All samples start at 0. A negative sample count throws std::length_error.
  explicit ProfileSpectrumAccumulator(ProfileTofAxis axis);
  ProfileSpectrumAccumulator(const ProfileSpectrumAccumulator&) = delete;
  ProfileSpectrumAccumulator& operator=(const ProfileSpectrumAccumulator&) = delete;

  ProfileSpectrumAccumulator& Add(Points spectrum);
  /// Adds a piece of a spectrum, without its last point. The next piece starts with that point; the last one goes to
  /// Add.
  void AddLines(Points piece);
  /// No sample falls below 0.
  ProfileSpectrumAccumulator& Subtract(Points spectrum);
  ProfileSpectrumAccumulator& operator/=(double divisor);

  /// The samples as points. A stretch of equal values keeps only its two ends.
  void GetSpectrum(RawTofSpectrum& spectrum) const;

 private:
  ProfileTofAxis m_axis;
  std::vector<double> m_samples;
};

}  // namespace ZERN
