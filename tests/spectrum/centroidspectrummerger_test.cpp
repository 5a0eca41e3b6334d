/*
 * Checks a union that walks several spectra in TOF order and a merger that averages centroid
 * spectra or subtracts one from another. FromPeaks and ToPeaks turn plain number pairs into
 * spectra and back, so each table row can be read as arithmetic and is compared exactly.
 */
#include "spectrum/centroidspectrummerger.h"

#include "spectrum/rawtofspectrumunion.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using Peaks = std::vector<std::pair<int64_t, double>>;

RawTofSpectrum FromPeaks(const Peaks& peaks) {
  RawTofSpectrum spectrum;
  for (const auto& [tof, intensity] : peaks) spectrum.emplace_back(Tof(tof), intensity);
  return spectrum;
}

Peaks ToPeaks(const auto& points) {
  Peaks peaks;
  for (const RawTofSpectrumPoint& point : points) peaks.emplace_back(point.GetTof().value(), point.GetIntensity());
  return peaks;
}

// After its first 10 is taken, `a` queues again with its second 10, behind the 10 of `b` that was
// already waiting; hence the intensities 1, 4, 2.
TEST(RawTofSpectrumUnion, EqualTofsComeInTheOrderInWhichTheyWaited) {
  const RawTofSpectrum a = FromPeaks({{10, 1}, {10, 2}, {30, 3}}), none, b = FromPeaks({{10, 4}, {20, 5}});
  RawTofSpectrumUnion points;
  points.Add(none);
  EXPECT_TRUE(points.begin() == points.end());

  points.Add(a);
  points.Add(b);
  EXPECT_EQ(ToPeaks(points), (Peaks{{10, 1}, {10, 4}, {10, 2}, {20, 5}, {30, 3}}));
  EXPECT_TRUE(++points.begin() == ++points.begin());
  EXPECT_FALSE(++points.begin() == points.begin());
}

TEST(CentroidSpectrumMerger, AveragesPeaksWithinTheTolerance) {
  const struct {
    const char* name;
    // A fraction of the lower TOF: with 0.25 a peak at 8 reaches up to 8 + 0.25 * 8 = 10. Gaps are
    // ranked by the same ratio, so 400 to 600 and 600 to 900 tie at 0.5.
    double tolerance;
    std::vector<Peaks> spectra;
    // Positions are weighted by intensity and rounded, (10 * 10 + 11 * 30) / 40 = 10.75 giving 11,
    // while intensities are divided by the number of spectra, 40 / 2 = 20.
    Peaks expected;
  } cases[] = {
      {"weighted position", 0.2, {{{10, 10}}, {{11, 30}}}, {{11, 20}}},
      {"too far apart", 0.2, {{{10, 10}}, {{13, 30}}}, {{10, 5}, {13, 15}}},
      {"exactly the tolerance", 0.25, {{{8, 1}}, {{10, 1}}}, {{9, 1}}},
      {"closest pairs first", 0.2, {{{100, 1}, {110, 1}, {125, 1}, {145, 1}}}, {{105, 2}, {135, 2}}},
      {"a merged peak moves away", 0.1, {{{100, 1}, {109, 1}, {115, 1}}}, {{100, 1}, {112, 2}}},
      {"on a tie the lower pair merges", 0.5, {{{400, 1}, {600, 1}, {900, 1}}}, {{500, 2}, {900, 1}}},
      {"an empty spectrum counts", 0.2, {{{10, 3}}, {}, {{10, 6}}}, {{10, 3}}},
      {"no intensity", 0.2, {{{100, 0}}, {{110, 0}}}, {{105, 0}}},
      {"nothing", 0.2, {}, {}},
  };
  for (const auto& [name, tolerance, peakLists, expected] : cases) {
    std::vector<RawTofSpectrum> spectra;
    for (const Peaks& peaks : peakLists) spectra.push_back(FromPeaks(peaks));
    // Old content that Average must replace, even when there are no spectra.
    RawTofSpectrum result = FromPeaks({{1, 1}});
    CentroidSpectrumMerger(tolerance).Average(spectra, result);
    EXPECT_EQ(ToPeaks(result), expected) << name;
  }
}

// Each gap is smaller than the one before, so a search that recursed towards the closest pair
// would go 200'000 calls deep.
TEST(CentroidSpectrumMerger, ALongChainOfShrinkingGapsNeedsNoDeepCalls) {
  std::vector<RawTofSpectrum> spectra(1);
  int64_t tof = int64_t{1} << 52;
  for (int gap = 200'000; gap > 0; --gap) spectra[0].emplace_back(Tof(tof += gap), 1.0);
  RawTofSpectrum result;
  CentroidSpectrumMerger().Average(spectra, result);
  ASSERT_EQ(result.size(), 1U);
  EXPECT_EQ(result[0].GetIntensity(), 200'000);
}

// The first pair weighs positions by magnitude: 10 of 40 parts of the distance 4000 shift the peak
// by 1000, and 30 - 10 leaves 20.
TEST(CentroidSpectrumMerger, SubtractionDropsOrZeroesWhatIsNotPositive) {
  for (const bool keep : {false, true}) {
    RawTofSpectrum spectrum = FromPeaks({{1'000'000'000, 30}, {2'000'000'000, 5}});
    RawTofSpectrum background = FromPeaks({{1'000'004'000, 10}, {2'000'000'000, 5}, {3'000'000'000, 1}});
    CentroidSpectrumMerger().SubtractBackground(spectrum, background, keep);

    Peaks expected = {{1'000'001'000, 20}};
    if (keep) expected.insert(expected.end(), {{2'000'000'000, 0}, {3'000'000'000, 0}});
    EXPECT_EQ(ToPeaks(spectrum), expected);
    // The call negates the caller's background in place, so it can't be reused as it was.
    EXPECT_EQ(background[0].GetIntensity(), -10);
  }
}

}  // namespace
}  // namespace ZERN::Test
