/*
 * Checks an accumulator that resamples spectra onto a fixed TOF axis, then sums, subtracts or
 * scales them. Points are joined by straight lines, and each line sets the samples under it.
 * PointsOf reads the sum back, with flat stretches reduced to their two ends.
 */
#include "spectrum/profilespectrumaccumulator.h"

#include <algorithm>
#include <random>

#include "profileaxisfixture.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

SamplePoints PointsOf(const ProfileSpectrumAccumulator& accumulator) {
  // A stale point that GetSpectrum has to replace.
  RawTofSpectrum spectrum = ToSpectrum({{99, 99}});
  accumulator.GetSpectrum(spectrum);
  return ToSamplePoints(spectrum);
}

// A sample where two lines meet counts once: {4, 20} ends one line and begins the next, yet gives
// 20 and not 40. At equal TOFs the later point wins, so sample 3 gets 9.
TEST(ProfileSpectrumAccumulator, ResamplesAlongStraightLinesAndShortensFlatStretches) {
  const struct {
    const char* name;
    SamplePoints added, expected;
  } cases[] = {
      {"a point on a sample", {{7, 3}}, {{0, 0}, {6, 0}, {7, 3}}},
      {"a point between samples", {{2.5, 3}}, {{0, 0}, {7, 0}}},
      {"each sample once", {{2, 10}, {4, 20}, {6, 20}}, {{0, 0}, {1, 0}, {2, 10}, {3, 15}, {4, 20}, {6, 20}, {7, 0}}},
      {"zeros", {{0, 0}, {4, 0}, {6, 4}}, {{0, 0}, {4, 0}, {5, 2}, {6, 4}, {7, 0}}},
      {"an end between samples", {{1, 2}, {3.5, 7}}, {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 0}, {7, 0}}},
      {"beyond both ends", {{-4, 5}, {20, 5}}, {{0, 5}, {7, 5}}},
      {"equal TOFs", {{0, 1}, {3, 1}, {3, 9}, {7, 9}}, {{0, 1}, {2, 1}, {3, 9}, {7, 9}}},
  };
  for (const auto& [name, added, expected] : cases) {
    ProfileSpectrumAccumulator accumulator(AxisUpTo(8));
    // Adding twice and halving must give the values of one addition, which shows that Add
    // accumulates and returns the accumulator itself.
    accumulator.Add(ToSpectrum(added)).Add(ToSpectrum(added)) /= 2;
    EXPECT_EQ(PointsOf(accumulator), expected) << name;
  }
}

TEST(ProfileSpectrumAccumulator, SubtractionStopsAtZero) {
  ProfileSpectrumAccumulator accumulator(AxisUpTo(6));
  accumulator.Add(ToSpectrum({{0, 5}, {5, 5}})).Subtract(ToSpectrum({{1, 2}, {4, 8}}));
  // The subtracted line is 2, 4, 6, 8 at samples 1 to 4; 5 - 6 and 5 - 8 become 0.
  EXPECT_EQ(PointsOf(accumulator), (SamplePoints{{0, 5}, {1, 3}, {2, 1}, {3, 0}, {4, 0}, {5, 5}}));
}

TEST(ProfileSpectrumAccumulator, ALargeSpectrumGivesExactlyWhatEachPairGivesAlone) {
  const ProfileTofAxis axis = AxisUpTo(200'000, {{2, At(60'000)}, {4, At(150'001)}});
  std::mt19937 random(1);
  RawTofSpectrum spectrum;
  for (double position = -10.125; position < 210'000; position += static_cast<double>(random() % 24) / 4)
    spectrum.emplace_back(At(position), random() % 2 ? 0.0 : static_cast<double>(random() % 1000));

  std::vector<double> expected(axis.GetSampleCount());
  for (size_t i = 0; i + 1 < spectrum.size(); ++i) {
    const RawTofSpectrumPoint from = spectrum[i], to = spectrum[i + 1];
    const auto x0 = static_cast<double>(from.GetTof().value()), x1 = static_cast<double>(to.GetTof().value());
    // The range is half-open, so a sample exactly on a point belongs to the pair that starts
    // there. For equal TOFs it is empty, and the division by x1 - x0 is never reached.
    for (auto [j, last] = axis.GetIndexRange(from.GetTof(), to.GetTof()); *j < *last; ++j) {
      if (j.GetSampleIndex() < 0 || j.GetSampleIndex() >= axis.GetSampleCount()) continue;
      const double a = (to.GetIntensity() - from.GetIntensity()) / (x1 - x0);
      // Results are compared for equality of doubles, so the order of these operations matters; an
      // algebraically equal form may differ in the last bits.
      expected[j.GetSampleIndex()] = a * static_cast<double>((*j).value()) + (from.GetIntensity() - a * x0);
    }
  }

  ProfileSpectrumAccumulator accumulator(axis);
  RawTofSpectrum result;
  accumulator.Add(spectrum).GetSpectrum(result);
  // Undoes the shortening: resize fills the samples since the last point with the new intensity,
  // so {4, 20}, {6, 20} sets sample 5 to 20 as well.
  std::vector<double> actual;
  for (const RawTofSpectrumPoint& point : result)
    actual.resize(axis.FloorIndex(point.GetTof()) + 1, point.GetIntensity());
  EXPECT_EQ(actual, expected);

  // Points out of order mean nothing, but must stay inside the samples.
  std::ranges::shuffle(spectrum, random);
  accumulator.Add(spectrum);
}

}  // namespace
}  // namespace ZERN::Test
