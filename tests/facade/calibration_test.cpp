/*
 * Checks TOF to m/z conversion and the fitting of mass corrections through the facade, on runs
 * built in memory and calibrated for both polarities. The correction tests feed in peaks whose
 * TOFs are wrong by a known scale and offset, or an m/z slightly off a reference, and compare the
 * fitted coefficients a0 and a1 with those values. The internal standard test then checks which
 * software scans receive which fit.
 */
#include "MassCorrection.pb.h"
#include "calibratedfacade.h"
#include "support/faultinjector.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

namespace Schema = Mass::MassCorrection;
using testing::ElementsAre;

// References at m/z 200 and 900. The tolerance of 500 ppm is 0.1 at m/z 200, so an ion found at
// 200.05, which is 250 ppm off, still matches.
constexpr char kTable[] = R"(
    entries { correction_point { uses: true mz_nmz: 200000000000 mz_tolerance_ppm: 500 } }
    entries { correction_point { uses: true mz_nmz: 900000000000 mz_tolerance_ppm: 500 } })";

// A peak as an instrument would measure it whose TOFs need the correction 1.0001 * TOF + `offset`.
RunPeak Distorted(double mz, double offset) {
  // Solves 1.0001 * measured + offset = true TOF for the measured TOF. A correct fit therefore
  // returns a1 = 1.0001 and a0 = offset, apart from the rounding to whole TOF units.
  return {std::llround((static_cast<double>(TofOf(mz)) - offset) / 1.0001), 50};
}

std::vector<RunPeak> WithReferenceIons(double offset) { return {Distorted(200, offset), Distorted(900, offset)}; }

TEST(FacadeCalibration, TheBasePeakIsConvertedOnlyWithCentroids) {
  CalibratedFacade run(TestRun{});
  CZERNMassSpecData spectrum;
  spectrum.m_basePeakTof = TofOf(400);
  spectrum.m_profilePoints = {{.tof = TofOf(300)}};
  ASSERT_OK(run.facade.TOFs2MZs(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_2, spectrum));
  EXPECT_NEAR(static_cast<double>(spectrum.m_profilePoints[0].mz), 300e9, 1);
  // The base peak TOF was set, yet its m/z stays 0 as long as the spectrum has profile points
  // only.
  EXPECT_EQ(spectrum.m_basePeakMz, 0);

  spectrum.m_centroidPoints = {{.tof = TofOf(400)}};
  ASSERT_OK(run.facade.TOFs2MZs(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_2, spectrum));
  EXPECT_NEAR(static_cast<double>(spectrum.m_basePeakMz), 400e9, 1);
  // Calibrate() sets tables for ZERN_PULSE_FREQUENCY_2 only, so another frequency has nothing to
  // convert with.
  EXPECT_HR(run.facade.TOFs2MZs(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_0, spectrum), E_UNEXPECTED);
}

TEST(FacadeMassCorrection, AnExternalStandardUsesTheCalibrationOfItsPolarity) {
  CalibratedFacade run(TestRun{.events = {{}}, .scans = {{}}});
  Schema::ExternalStandardResult result;
  ASSERT_OK(run.facade.CalculateMassCorrectionExternalStandardResult(
      run.map, FromText<Schema::CorrectionPointTable>(kTable),
      FromText<Schema::ExternalStandardSpectrum>("mzs_nmz: 200050000000 intensities: 9"), ZERN_POLARITY_NEGA, result));
  // Only the 200 reference is matched, so the fit is a plain ratio of TOFs. Both come from the
  // negative table; using the positive one would show up at this tolerance.
  EXPECT_NEAR(
      result.coefs().a1(),
      static_cast<double>(TofOf(200, ZERN_POLARITY_NEGA)) / static_cast<double>(TofOf(200.05, ZERN_POLARITY_NEGA)),
      1e-12);
}

TEST(FacadeMassCorrection, AnExternalStandardIsNotFittedForAGuessedPulserFrequency) {
  CalibratedFacade run(TestRun{.events = {{}}, .scans = {{}}});
  FaultInjector faults;
  // The wrapper replaces the status stream in the map, so the injected read error has to come back
  // as it is instead of a fit.
  run.map[u"Status"] = faults.Wrap(run.map[u"Status"]);
  faults.FailCall(1);
  Schema::ExternalStandardResult result;
  EXPECT_HR(run.facade.CalculateMassCorrectionExternalStandardResult(
                run.map, FromText<Schema::CorrectionPointTable>(kTable),
                FromText<Schema::ExternalStandardSpectrum>("mzs_nmz: 200050000000 intensities: 9"), ZERN_POLARITY_POSI,
                result),
            STG_E_READFAULT);
}

TEST(FacadeMassCorrection, AnInternalStandardIsSharedWithinALoopAndIndexedBySoftwareScan) {
  // Software scans count a full set of MRM channels once: loop 1 gives 1 to 4, loop 2 gives 5 and
  // 6, loop 3 gives 7 and 8.
  const TestRun testRun{.events = {{.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{500, 300}, {500, 400}}},
                                   {},
                                   {.polarity = ZERN_POLARITY_NEGA},
                                   {}},
                        .scans = {{.channel = 1},
                                  {.channel = 2},
                                  {.event = 2, .peaks = WithReferenceIons(1e9)},
                                  {.event = 3},
                                  {.event = 4},
                                  // A loop without reference ions.
                                  {.channel = 1},
                                  {.channel = 2},
                                  {.event = 2},
                                  // The last scan is an incomplete set of channels, which is no software scan.
                                  {.event = 2, .loop = 3, .peaks = WithReferenceIons(2e9)},
                                  {.event = 4, .loop = 3, .peaks = WithReferenceIons(3e9)},
                                  {.channel = 1}}};
  CalibratedFacade run(testRun);
  const auto param =
      FromText<Schema::Parameter>(std::string("positive { method: METHOD_InternalStandard table {") + kTable + "} }");
  Schema::InternalStandardCorrectionCache cache;
  ASSERT_OK(run.facade.CalculateMassCorectionInternalStandardCorrectionCache(cache, run.map, param, {}));

  std::vector<std::pair<uint32_t, int64_t>> sourcesAndOffsets;
  // An offset of 1e9 becomes 1000; the rounding hides the small error left by whole TOF units.
  for (const auto& result : cache.result_list())
    sourcesAndOffsets.emplace_back(result.scan_no(), std::llround(result.coefs().a0() / 1e6));
  const std::pair<uint32_t, int64_t> none(0, 0);
  const std::pair<uint32_t, int64_t> first(2, 1000);
  // Index 0 is a placeholder, as software scans start at 1. Scan 2 lends its fit to scans 1 and 4
  // of its loop, even though scan 1 came earlier. Scans 5 and 6 get nothing from loop 1, and 7 and
  // 8 each keep their own fit.
  EXPECT_THAT(sourcesAndOffsets,
              ElementsAre(none, first, first, none, first, none, none, testing::Pair(7, 2000), testing::Pair(8, 3000)));
  EXPECT_NEAR(cache.result_list(1).coefs().a1(), 1.0001, 1e-12);
  // Scan 3 is negative, and the parameter has a positive section only.
  EXPECT_TRUE(cache.result_list(3).invalid());

  // Empty input is a success that also drops the results of the previous call.
  EXPECT_OK(run.facade.CalculateMassCorectionInternalStandardCorrectionCache(cache, {}, {}, {}));
  EXPECT_EQ(cache.result_list_size(), 0);
}

}  // namespace
}  // namespace ZERN::Test
