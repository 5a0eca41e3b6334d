#pragma once

#include <span>
#include <vector>

#include "spectrum/profiletofaxis.h"
#include "spectrum/rawtofspectrum.h"

namespace ZERN {

/// Sums profile spectra on one TOF axis, onto which each is resampled by straight lines between its points. Samples
/// outside a spectrum get nothing from it. One thread uses it at a time, and it spreads a large spectrum over others;
/// or else threads add to different parts of it at once. A sample's sum depends only on the spectra that were added
/// to it and their order, never on the parts or the threads.
class ProfileSpectrumAccumulator {
 public:
  using Points = std::span<const RawTofSpectrumPoint>;

  /// The samples from `first` up to, but without, `end`.
  struct Part {
    int64_t first = 0;
    int64_t end = 0;
  };

  /// All samples start at 0. A negative sample count throws std::length_error.
  explicit ProfileSpectrumAccumulator(ProfileTofAxis axis);
  ProfileSpectrumAccumulator(const ProfileSpectrumAccumulator&) = delete;
  ProfileSpectrumAccumulator& operator=(const ProfileSpectrumAccumulator&) = delete;

  const ProfileTofAxis& GetAxis() const { return m_axis; }
  int64_t GetSampleCount() const { return std::ssize(m_samples); }

  ProfileSpectrumAccumulator& Add(Points spectrum);
  /// Adds a piece of a spectrum, without its last point. The next piece starts with that point; the last one goes to
  /// Add.
  void AddLines(Points piece);

  // The same for the samples of one part alone. A part needs only the points from the last one at or before its first
  // sample to the first one beyond its last sample.

  void Add(Points spectrum, Part part);
  void AddLines(Points piece, Part part);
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
