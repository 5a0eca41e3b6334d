// Profile TOFs, counted in samples of the digitizer from a common start.
#pragma once

#include <utility>
#include <vector>

#include "spectrum/profiletofaxis.h"
#include "spectrum/rawtofspectrum.h"

namespace ZERN::Test {

inline constexpr int64_t kStartTof = int64_t{100} << 41;
inline constexpr double kTofPerSample = 4294967296.0;

inline Tof At(double samples) { return Tof(kStartTof + static_cast<int64_t>(samples * kTofPerSample)); }

inline ProfileTofAxis AxisUpTo(double samples, const ProfileDecimationList& decimationList = {}) {
  return ProfileTofAxis::Build(decimationList, At(0), At(samples), kProfileBaseInterval);
}

/// Pairs of a position in samples and an intensity.
using SamplePoints = std::vector<std::pair<double, double>>;

inline RawTofSpectrum ToSpectrum(const SamplePoints& points) {
  RawTofSpectrum spectrum;
  for (const auto& [samples, intensity] : points) spectrum.emplace_back(At(samples), intensity);
  return spectrum;
}

inline SamplePoints ToSamplePoints(const RawTofSpectrum& spectrum) {
  SamplePoints points;
  for (const RawTofSpectrumPoint& point : spectrum)
    points.emplace_back(static_cast<double>(point.GetTof().value() - kStartTof) / kTofPerSample, point.GetIntensity());
  return points;
}

}  // namespace ZERN::Test
