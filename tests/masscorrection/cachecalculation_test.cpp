/*
 * Tests the external standard mass correction, which matches a spectrum's peaks to a table of
 * correction points and then fits the line from measured to theoretical flight times. Table builds
 * the points, Calculate parses a spectrum from protobuf text and runs the calculator, and Matches
 * reduces its result to pairs of point name and peak m/z. The last test calls the fit directly,
 * without any matching before it.
 */
#include "masscorrection/cachecalculation.h"

#include "masscorrection/externalstandardcachecalculator.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

namespace Schema = Mass::MassCorrection;
using MassCorrection::ExternalStandardCacheCalculator;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

const TofLinearCalibrationFormula kCalibration(1e9, 0);

// Points are named "a", "b" and so on. Their windows are 10 % wide on each side.
Schema::CorrectionPointTable Table(std::initializer_list<int64_t> mzs, uint32_t threshold = 10) {
  Schema::CorrectionPointTable table;
  for (const int64_t mz : mzs) {
    auto& entry = *table.add_entries();
    // The new entry is already counted, so the first one sees a size of 1 and is named "a".
    entry.set_guid(std::string(1, static_cast<char>('a' + table.entries_size() - 1)));
    entry.mutable_correction_point()->set_uses(true);
    entry.mutable_correction_point()->set_mz_nmz(mz);
    entry.mutable_correction_point()->set_mz_tolerance_ppm(100'000);
    entry.mutable_correction_point()->set_intensity_threshold(threshold);
  }
  return table;
}

HRESULT Calculate(Schema::ExternalStandardResult& result, const Schema::CorrectionPointTable& table,
                  const std::string& spectrum) {
  return ExternalStandardCacheCalculator::CalculateResult(table, FromText<Schema::ExternalStandardSpectrum>(spectrum),
                                                          kCalibration, result);
}

std::vector<std::pair<std::string, int64_t>> Matches(const Schema::CorrectionPointTable& table,
                                                     const std::string& spectrum) {
  Schema::ExternalStandardResult result;
  EXPECT_OK(Calculate(result, table, spectrum));
  std::vector<std::pair<std::string, int64_t>> matches;
  for (const auto& entry : result.peak_correspond().entries())
    matches.emplace_back(entry.correction_point_guid(), entry.matched_peak_mz_nmz());
  return matches;
}

TEST(PeakMatching, EachPointTakesTheNearestFreePeakThatIsStrongEnough) {
  const std::string spectrum = "mzs_nmz: [960, 990, 1000, 1010, 1200] intensities: [99, 10, 9, 99, 99]";
  // The peak at 1000 is one short of the threshold of 10, which 990 just meets. 990 and 1010 are
  // equally far away, and the lower one wins.
  EXPECT_THAT(Matches(Table({1000}), spectrum), ElementsAre(Pair("a", 990)));
  EXPECT_THAT(Matches(Table({1000, 1001}), spectrum), ElementsAre(Pair("a", 990), Pair("b", 1010)));
  // Matching moves upwards: once "a" has taken 1200, "b" gets nothing although 990 and 1010 lie in
  // its window. Points must therefore be listed by rising m/z.
  EXPECT_THAT(Matches(Table({1200, 1000}), spectrum), ElementsAre(Pair("a", 1200)));
  // The window starts at 1333 * 0.9 = 1199.7, just below the peak. For 1335 it starts at 1201.5,
  // just above it.
  EXPECT_THAT(Matches(Table({1333}), spectrum), ElementsAre(Pair("a", 1200)));
  EXPECT_THAT(Matches(Table({1335, INT64_MAX, INT64_MIN}), spectrum), IsEmpty());
  EXPECT_THAT(Matches(Table({1000}, 0x80000000), spectrum), IsEmpty());

  auto table = Table({1000, 1200});
  table.mutable_entries(0)->mutable_correction_point()->set_uses(false);
  EXPECT_THAT(Matches(table, spectrum), ElementsAre(Pair("b", 1200)));
}

TEST(ExternalStandard, RecoversTheLineThatDistortedTheSpectrum) {
  // The roots 1000, 2000 and 4000 were measured as 990, 2010 and 4050, so theoretical = (measured + 30) / 1.02.
  const auto table = Table({1'000'000, 4'000'000, 16'000'000});
  Schema::ExternalStandardResult result;
  ASSERT_OK(Calculate(result, table, "mzs_nmz: [980100, 4040100, 16402500] intensities: [50, 50, 50]"));
  // The input is part of the output here, so the calculator must not clear the result before it
  // has read the spectrum.
  ASSERT_OK(ExternalStandardCacheCalculator::CalculateResult(table, result.std_spectrum(), kCalibration, result));
  EXPECT_NEAR(result.coefs().a1(), 1 / 1.02, 1e-12);
  EXPECT_NEAR(result.coefs().a0(), 30e9 / 1.02, 1);
  EXPECT_EQ(result.std_spectrum().mzs_nmz_size(), 3);

  for (const char* invalid : {"mzs_nmz: [1, 2] intensities: [50]", "mzs_nmz: [-1] intensities: [50]"}) {
    EXPECT_HR(Calculate(result, table, invalid), E_INVALIDARG);
    EXPECT_EQ(result.ByteSizeLong(), 0u);
  }
}

TEST(CorrectionFit, FailsWithoutARisingLine) {
  struct Case {
    std::vector<Tof> theoretical;
    std::vector<Tof> measured;
    HRESULT result;
    double a0;
    double a1;
  };
  // Without points the line is zero, with an unmatched point it is the identity, and one pair
  // gives a line through the origin, 5 / 4 = 1.25. Zero or equal measured times and a falling line
  // fail.
  const Case cases[] = {
      {{}, {}, S_OK, 0, 0},
      {{Tof(5)}, {}, S_OK, 0, 1},
      {{Tof(5)}, {Tof(4)}, S_OK, 0, 1.25},
      {{Tof(5)}, {Tof(0)}, E_FAIL, 7, 7},
      {{Tof(0)}, {Tof(0)}, E_FAIL, 7, 7},
      {{Tof(5), Tof(6)}, {Tof(3), Tof(3)}, E_FAIL, 7, 7},
      {{Tof(6), Tof(5)}, {Tof(3), Tof(4)}, E_FAIL, 7, 7},
  };
  for (const Case& c : cases) {
    // Starting from 7 shows that a failed fit leaves the coefficients untouched.
    auto coefs = FromText<Schema::TofCorrectionCoefficients>("a0: 7 a1: 7");
    EXPECT_HR(MassCorrection::CaluculateTofCorrectionCoefficients(c.theoretical, c.measured, coefs), c.result);
    EXPECT_EQ(std::pair(coefs.a0(), coefs.a1()), std::pair(c.a0, c.a1));
  }
}

}  // namespace
}  // namespace ZERN::Test
