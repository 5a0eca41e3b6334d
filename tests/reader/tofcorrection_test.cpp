/*
 * Checks the line a0 + a1 * tof that corrects a TOF, and its inverse. The tests go from a single
 * line, through the choice of a line from a cache by scan, polarity or method, to whole spectra
 * with their headers and TOF ranges. MakeCache supplies an internal standard for scan 1 and an
 * external one for the negative polarity, and the later tests build on these two.
 */
#include "reader/tofcorrection.h"

#include <cmath>

#include "MassCorrection.pb.h"
#include "streams/zernrawdhead.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

namespace Schema = Mass::MassCorrection;
using MassCorrection::TofCorrection;
using testing::ElementsAre;

Schema::TofCorrectionCoefficients Line(double a0, double a1) {
  Schema::TofCorrectionCoefficients coefs;
  coefs.set_a0(a0);
  coefs.set_a1(a1);
  return coefs;
}

// Scan 1 doubles its TOFs, and the negative polarity adds 7.
Schema::Cache MakeCache() {
  Schema::Cache cache;
  // The empty entry takes index 0, so that the next one lands at index 1, the number of its scan.
  cache.mutable_int_std_cache()->add_result_list();
  *cache.mutable_int_std_cache()->add_result_list()->mutable_coefs() = Line(0, 2);
  *cache.mutable_ext_std_cache()->mutable_negative()->mutable_coefs() = Line(7, 1);
  return cache;
}

TEST(TofCorrection, RoundsAndSaturates) {
  // 2 * 100 - 10.5 is 189.5, which rounds to 190. Back again, 200.5 / 2 is 100.25, which rounds to
  // 100. Twice INT64_MAX does not fit and stays at the limit.
  const TofCorrection correction(Line(-10.5, 2));
  EXPECT_EQ(correction.Correct(Tof(100)), Tof(190));
  EXPECT_EQ(correction.Revert(Tof(190)), Tof(100));
  EXPECT_EQ(correction.Correct(Tof(INT64_MAX)), Tof(INT64_MAX));
}

TEST(TofCorrection, ALineThatDoesNotRiseIsTheIdentity) {
  // A double cannot hold 2^60 + 1, so the value survives just when the identity skips the
  // arithmetic.
  const Tof beyondDouble((1LL << 60) + 1);
  for (const auto& line : {Line(0, 0), Line(0, 1), Line(5, 0), Line(0, -1), Line(0, NAN), Line(INFINITY, 1)}) {
    EXPECT_EQ(TofCorrection(line).Correct(beyondDouble), beyondDouble) << line.a0() << ", " << line.a1();
    EXPECT_EQ(TofCorrection(line).Revert(beyondDouble), beyondDouble);
  }
}

TEST(TofCorrection, SelectsByScanPolarityOrMethod) {
  Schema::Cache cache = MakeCache();
  const auto corrected = [](const TofCorrection& correction) { return correction.Correct(Tof(100)).value(); };
  EXPECT_EQ(corrected(TofCorrection::ByIndex(&cache, 1)), 200);
  EXPECT_EQ(corrected(TofCorrection::ByPolarity(&cache, 1)), 107);
  // Entry 0 is empty, 2 is past the end, and the last number would be negative as a signed index.
  for (const uint32_t scanNo : {0u, 2u, 0x80000000u}) EXPECT_FALSE(TofCorrection::ByIndex(&cache, scanNo).IsValid());
  for (const uint32_t polarity : {0u, 0xFFFFu}) EXPECT_FALSE(TofCorrection::ByPolarity(&cache, polarity).IsValid());
  EXPECT_FALSE(TofCorrection::ByIndex(nullptr, 1).IsValid());

  // While the cache names no method, its coefficients go unused. Afterwards polarity 0 leads to
  // the scan's line and polarity 1 to the external one.
  EXPECT_EQ(corrected(TofCorrection::ByMethod(&cache, 1, 1)), 100);
  cache.mutable_param()->mutable_positive()->set_method(Schema::METHOD_InternalStandard);
  cache.mutable_param()->mutable_negative()->set_method(Schema::METHOD_ExternalStandardExternalFile);
  EXPECT_EQ(corrected(TofCorrection::ByMethod(&cache, 0, 1)), 200);
  EXPECT_EQ(corrected(TofCorrection::ByMethod(&cache, 1, 1)), 107);
}

TEST(TofCorrection, CorrectsSpectraAndRevertsRanges) {
  SpectrumInterpretationParameter param;
  param.massCorrectionCache = std::make_shared<Schema::Cache>(MakeCache());
  CZERNRawDHead header;
  header.SetBasePeakTof(Tof(20));
  RawTofSpectrum spectrum = {{Tof(10), 1}, {Tof(20), 5}};
  // The order matters: 10 * 2 + 7 is 27, whereas the external standard first would give 34.
  MassCorrection::CorrectRawTofSpectrumByInternalStandard(spectrum, header, param, 1);
  MassCorrection::CorrectRawTofSpectrumByExternalStandard(spectrum, header, param, 1);
  EXPECT_EQ(spectrum, (RawTofSpectrum{{Tof(27), 1}, {Tof(47), 5}}));
  EXPECT_EQ(header.GetBasePeakTof(), Tof(47));

  // Reverting undoes the steps from the last to the first: 27 - 7 is 20, and half of that is 10.
  const auto ranges = MassCorrection::RevertTofRangesByExternalStandard({{Tof(27), Tof(47)}}, param, 1);
  EXPECT_THAT(MassCorrection::RevertTofRangesByInternalStandard(ranges, param, 1),
              ElementsAre(TofRange(Tof(10), Tof(20))));
}

}  // namespace
}  // namespace ZERN::Test
