/*
 * Checks how the facade links dependent scans to their precursors and survey scans. One run of
 * five loops serves as input: its precursor records name firmware scans, while the facade takes
 * and returns software scans, so the expected numbers also prove the translation. The fixture
 * builds and calibrates this run anew for each test, and Precursor() reduces a spectrum to its
 * precursor m/z and intensity.
 */
#include "calibratedfacade.h"
#include "dda/zernddaresultdatamanager.h"
#include "fixtures/correctioncache.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using ScanNos = std::vector<uint32_t>;

constexpr auto kAllTypes = SpectrumDataType::CreateSpectrumDataType();

// Five loops of an MRM event with two channels, a survey event and its dependent event. In loop n the dependent scan is
// firmware scan 4n and software scan 3n, at n seconds.
TestRun DDARun() {
  // Firmware scans 4 and 8 are software scans 3 and 6, 12 is 9, and 20 is 15. The dependent scan
  // of loop 4, software scan 12, has no precursor.
  TestRun run{.events = {{.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{500, 300}, {500, 400}}},
                         {.repeat = 50},
                         {.mode = ZERNSpecChromData::AnalysisMode_MSMS, .repeat = 200, .survey_event = 2}},
              .precursors = {{.scans = {4, 8}, .mz = 500, .intensity = 2000},
                             {.scans = {12}, .mz = 500.2, .intensity = 6000},
                             {.scans = {20}, .mz = 500, .intensity = 0}}};
  for (uint32_t time = 1000; time <= 5000; time += 1000) {
    run.scans.push_back({.channel = 1, .time_msec = time - 300});
    run.scans.push_back({.channel = 2, .time_msec = time - 200});
    run.scans.push_back({.event = 2, .time_msec = time - 100});
    // The saturated scan of loop 3 is software scan 9, the one with precursor 500.2.
    run.scans.push_back({.event = 3, .time_msec = time, .peaks = {PeakAt(200, 40)}, .saturated = time == 3000});
  }
  return run;
}

class FacadeDDA : public testing::Test, public CalibratedFacade {
 protected:
  FacadeDDA() : CalibratedFacade(DDARun()) {}
  // The setting belongs to the class and not to an object, so without this reset it could carry
  // over into later tests.
  ~FacadeDDA() override { CZERNDDAResultData::SetOmittedSaturation(false); }

  std::pair<double, int32_t> Precursor(const ScanNos& scanNos, bool omitsSaturated = false) {
    CZERNMassSpecData spectrum;
    EXPECT_OK(facade.GetPrecursorMz(spectrum, map, {}, scanNos, omitsSaturated));
    return {static_cast<double>(spectrum.m_precursorMz) / 1e9, spectrum.m_precursorIntensity};
  }
};

auto Near(double mz) { return testing::DoubleNear(mz, 1e-7); }

TEST_F(FacadeDDA, ResultsAreListedInSoftwareNumbersScaledAndCorrected) {
  // The internal standard of software scan 3 moves m/z 500 to 501.
  const SpectrumInterpretationParameter param = ShiftedBy(0, {0, 0, static_cast<double>(TofOf(501) - TofOf(500))});

  CZERNDDAResultDataManager manager;
  ASSERT_OK(facade.GetDDAList(&manager, map, param));
  // One result for each precursor record; loop 4 adds none.
  ASSERT_EQ(manager.GetResultDataList().size(), 3u);
  const CZERNDDAResultData& first = manager.GetResultDataList().front();
  std::vector<CZERNDDAResultData::EventScanNo> scans;
  first.GetEventScanNoList(scans);
  EXPECT_THAT(scans, ElementsAre(Pair(3, 3), Pair(3, 6)));
  EXPECT_EQ(first.GetSurveyEventNo(), 2);
  EXPECT_EQ(first.GetBasePeakIntensity(), 80);
  // The mean of scan 3, corrected to 501, and scan 6, still at 500.
  EXPECT_THAT(static_cast<double>(first.GetPrecursorMz().value()) / 1e9, Near(500.5));
  EXPECT_HR(facade.GetDDAList(nullptr, map, param), E_INVALIDARG);
}

TEST_F(FacadeDDA, ThePrecursorOfAnAverageIsAWeightedMean) {
  // Weighted by intensity: (500 * 2000 + 500.2 * 6000) / 8000 = 500.15. The reported intensity is
  // half the plain mean of 4000.
  EXPECT_THAT(Precursor({6, 9}), Pair(Near(500.15), 2000));
  // Scan 9 is saturated and left out, so only scan 6 counts.
  EXPECT_THAT(Precursor({6, 9}, true), Pair(Near(500), 1000));
  // With a total weight of 0 the m/z still comes back, rather than a division by zero.
  EXPECT_THAT(Precursor({15}), Pair(500, 0));
  // A survey scan, a dependent scan without precursor and a number past the end of the run add
  // nothing, and none of them is an error.
  EXPECT_THAT(Precursor({2, 12, 99}), Pair(0, 0));
}

TEST_F(FacadeDDA, AScanListEndsWithTheResultOfItsFirstScan) {
  ScanNos scanNos;
  // Sorted, the list starts with 3, whose result covers 3 and 6, so it is cut after 6.
  EXPECT_OK(facade.ExtractScansAlongDDAInfo(scanNos, map, {6, 12, 3, 9}));
  EXPECT_THAT(scanNos, ElementsAre(3, 6));
  // Scan 6 isn't in this list, so nothing is cut and the scans are merely sorted.
  EXPECT_OK(facade.ExtractScansAlongDDAInfo(scanNos, map, {12, 15, 3}));
  EXPECT_THAT(scanNos, ElementsAre(3, 12, 15));
  EXPECT_HR(facade.ExtractScansAlongDDAInfo(scanNos, map, {}), S_FALSE);
  EXPECT_THAT(scanNos, IsEmpty());
}

TEST_F(FacadeDDA, FindsDependentScansTheirParentsAndTheirStretches) {
  ScanNos scanNos;
  // The start time is inclusive: scan 6 is at exactly 2000 ms. Scan 9 fails on its m/z of 500.2.
  EXPECT_OK(facade.GetDependentAveragedScanList(scanNos, map, Msec(2000), Msec(9000), 3, Nmz(NmzOf(500))));
  EXPECT_THAT(scanNos, ElementsAre(6));
  // A difference of a single Nmz unit is enough to match nothing.
  EXPECT_OK(facade.GetDependentAveragedScanList(scanNos, map, Msec(-1), Msec(9000), 3, Nmz(NmzOf(500) + 1)));
  EXPECT_THAT(scanNos, IsEmpty());

  // The survey scan of loop n is 3n - 1, so 3 leads to 2 and 9 to 8. Duplicates collapse and the
  // order is ascending.
  EXPECT_OK(facade.GetParentAveragedScanList(scanNos, map, kAllTypes, ScanNos{9, 3, 3}, 2));
  EXPECT_THAT(scanNos, ElementsAre(2, 8));

  std::vector<std::pair<uint32_t, uint32_t>> groups;
  // Scans 3 and 6 follow each other within event 3 and form one stretch, which scan 5 of the
  // survey event doesn't split. Scan 9 is not listed, and 12 stands alone.
  EXPECT_OK(facade.GetAveragedScanListGroupData(groups, map, kAllTypes, ScanNos{12, 3, 6, 6, 5}));
  EXPECT_THAT(groups, ElementsAre(Pair(3, 6), Pair(5, 5), Pair(12, 12)));
}

}  // namespace
}  // namespace ZERN::Test
