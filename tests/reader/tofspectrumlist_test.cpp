/*
 * Reads single scans, averages and background differences from small runs built in memory, and
 * checks their points, descriptions and result codes. Single, Average and Less build a condition,
 * Open creates a pair list and a centroid list over one stream collection, and Read passes the
 * condition to the pair list. The expected numbers follow from the few peaks and samples in
 * kPeaks, kProfiles or a test's own run. S_FALSE stands for a valid request that finds no data,
 * unlike the error codes for bad arguments and failed reads.
 */
#include "fixtures/correctioncache.h"
#include "fixtures/testrun.h"
#include "reader/tofspectrumpairlist.h"
#include "streams/rawdatastreamcollection.h"
#include "support/faultinjector.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using BackgroundSpectrum::BlockParameter;
using Condition = CZERNSpectrumCondition;
using Points = std::vector<std::pair<int64_t, int32_t>>;
using Scans = std::vector<uint32_t>;

Points PointsOf(const std::vector<S_ZERN_SPEC_DATA>& points) {
  Points pairs;
  for (const S_ZERN_SPEC_DATA& point : points) pairs.emplace_back(point.tof, point.intensity);
  return pairs;
}

// A tick is 2^41 and a sample 2^32, so a tick has 512 samples, and sample 511 is its last.
constexpr int64_t SampleTof(int64_t tick, int64_t sample) { return (tick << 41) + (sample << 32); }

Condition Single(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam = {}) {
  return {Condition::SpectrumType_Single, SpectrumScanNo(scanNo), interpretParam};
}

Condition Average(const Scans& scans, const SpectrumInterpretationParameter& interpretParam = {}) {
  return {Condition::SpectrumType_Average, SpectrumScanNo(scans), interpretParam};
}

// Each call adds one setting, even with no blocks. Nested calls therefore give a condition with
// several settings.
Condition Less(Condition condition, const std::vector<BlockParameter>& blocks) {
  BackgroundSpectrum::Setting setting;
  for (const BlockParameter& block : blocks) setting.AddBlockParameter(block);
  condition.AddBackgroundSetting(setting);
  return condition;
}

class SpectrumLists : public testing::Test {
 protected:
  void Open(const TestRun& run) { Open(MakeStreamMap(run)); }
  void Open(const MapStreamInfo& map) {
    ASSERT_OK(m_collection.Initialize());
    ASSERT_OK(TofSpectrumPairList::Create(map, m_collection, m_ptrPair));
    ASSERT_OK(TofSpectrumList::Create(SpectrumDataType_Centroid, map, m_collection, m_ptrCentroid));
  }

  // The data is returned on failure too, so that a test can check what a failed or empty read
  // leaves in it.
  CZERNMassSpecData Read(const Condition& condition, HRESULT expected = S_OK) const {
    CZERNMassSpecData specData;
    EXPECT_HR(m_ptrPair->GetTofSpectrumPair(condition, specData), expected);
    return specData;
  }

  // Declared before the lists that are created with it, so it is destroyed after them.
  CRawDataStreamCollection m_collection;
  std::shared_ptr<TofSpectrumPairList> m_ptrPair;
  std::shared_ptr<TofSpectrumList> m_ptrCentroid;
};

/// Scan 3 has no spectrum, scan 4 no peaks, and scan 5 is saturated.
const TestRun kPeaks{.events = {{}},
                     .scans = {{.time_msec = 100, .peaks = {{1'000'000, 100}, {2'000'000, 40}}},
                               {.time_msec = 200, .peaks = {{1'000'004, 300}, {3'000'000, 10}}},
                               {.event = 0, .time_msec = 300},
                               {.time_msec = 400},
                               {.time_msec = 500, .peaks = {{1'000'000, 20}, {2'000'000, 60}}, .saturated = true}}};

// Scans 1 and 2 share tick 10, the second stored as runs, while scan 3 is one tick later. Scan 1
// alone has centroid data.
const TestRun kProfiles{
    .events = {{}},
    .scans = {{.time_msec = 100, .peaks = {{5, 1}}, .profile = RunProfile{10, {0, 10, 40}}},
              {.time_msec = 200, .profile = RunProfile{10, {0, 30, 20, 8}, true}, .has_centroid = false},
              {.time_msec = 300, .profile = RunProfile{11, {99}}, .has_centroid = false, .saturated = true}}};

TEST_F(SpectrumLists, AScanComesScaledAndWithItsDescription) {
  Open({.events = {{},
                   {.mode = ZERNSpecChromData::AnalysisMode_MSMS,
                    .segment = 2,
                    .polarity = ZERN_POLARITY_NEGA,
                    .ion_mode = 3,
                    .repeat = 50}},
        .scans = {{.time_msec = 100},
                  {.event = 2, .time_msec = 250, .peaks = {{70, 5}, {90, 0x50000000}}, .saturated = true}}});

  const CZERNMassSpecData scan = Read(Single(2));
  // A repeat of 50 scales by 100 / 50, so 5 becomes 10. Twice 0x50000000 exceeds 32 signed bits
  // and stops at INT32_MAX, as does the total.
  EXPECT_EQ(PointsOf(scan.m_centroidPoints), (Points{{70, 10}, {90, INT32_MAX}}));
  EXPECT_EQ(std::tuple(scan.m_totalIntensity, scan.m_basePeakIntensity, scan.m_basePeakTof),
            std::tuple(INT32_MAX, INT32_MAX, 90));
  EXPECT_EQ(std::tuple(scan.m_scanNo, scan.m_eventNo, scan.m_segmentNo, scan.m_retentionTime),
            std::tuple(2U, 2, 2, 250U));
  EXPECT_EQ((std::tuple<int, int, int, int>(scan.m_kind, scan.m_polarity, scan.m_ionMode, scan.m_acquisitionMode)),
            std::tuple(1, 1, 3, 2));
  EXPECT_TRUE(scan.m_centroidSaturated);
  EXPECT_TRUE(scan.m_rawScanNoRange.empty());
  EXPECT_EQ(scan.m_state.GetState(), CMassSpectrumState::kRead);

  // A number after the last scan means no data, but scan 0 and an unknown spectrum type are
  // invalid arguments.
  EXPECT_EQ(Read(Single(3), S_FALSE).m_kind, 0);
  Read(Single(0), E_INVALIDARG);
  Read({static_cast<Condition::SpectrumType>(2), SpectrumScanNo(1), {}}, E_INVALIDARG);
}

TEST_F(SpectrumLists, AnAverageUsesTheScansThatItMay) {
  Open(kPeaks);
  const CZERNMassSpecData both = Read(Average({1, 2, 3}));
  // The two near peaks merge at their weighted mean, (100 * 0 + 300 * 4) / 400 = 3 above
  // 1'000'000. The divisor is 2, since scan 3 has no spectrum, though it stays in the reported
  // range.
  EXPECT_EQ(PointsOf(both.m_centroidPoints), (Points{{1'000'003, 200}, {2'000'000, 20}, {3'000'000, 5}}));
  EXPECT_EQ(both.m_rawCentroidScanNoRange, (Scans{1, 2, 3}));
  EXPECT_EQ(both.m_kind, 3);

  // The base peak does not depend on the first scan having one.
  const CZERNMassSpecData afterEmpty = Read(Average({4, 5}));
  // Scan 4 has a spectrum without peaks, so it does count: 60 / 2 is 30.
  EXPECT_EQ(std::tuple(afterEmpty.m_basePeakTof, afterEmpty.m_basePeakIntensity), std::tuple(2'000'000, 30));
  EXPECT_TRUE(afterEmpty.m_centroidSaturated);

  Condition unsaturated = Average({5, 1});
  unsaturated.SetExludeSaturated();
  // With scan 5 left out, scan 1 is not divided: 100 + 40. The description comes from scan 1 as
  // well, although scan 5 is named first.
  EXPECT_EQ(Read(unsaturated).m_totalIntensity, 140);
  EXPECT_EQ(Read(unsaturated).m_scanNo, 1U);
  unsaturated.SetScanNo(SpectrumScanNo(Scans{3, 5}));
  const CZERNMassSpecData leftOut = Read(unsaturated);
  // Leaving out the saturated scan empties the average, yet the call succeeds and the state tells
  // why. Scan 3 alone, below, gives S_FALSE.
  EXPECT_EQ(leftOut.m_state.GetState(), CMassSpectrumState::kSaturated);
  EXPECT_EQ(std::tuple(leftOut.m_scanNo, leftOut.GetTotalCentroidPoints()), std::tuple(5U, 0U));

  Read(Average({3}), S_FALSE);
}

TEST_F(SpectrumLists, BackgroundsAreWeightedAndNameTheKind) {
  Open(kPeaks);
  // Scan 5 takes 20 and 60 from the 100 and 40 of scan 1, and a centroid point that falls below
  // zero is dropped. Weighted by 0.25 it takes 5 and 15. When the other block has no data, that
  // weight counts double: 100 - 10 and 40 - 30. The average of scans 1 and 5 is 60 and 50; less
  // the average of 5 and 4, which is 10 and 30, it leaves 50 and 20.
  const struct {
    const char* name;
    Condition condition;
    Points expected;
    // In these cases 1 is a scan whose background had no data, 2 a scan less one scan, 3 a scan
    // less several, 4 and 5 the same for an average, and 6 a condition with two settings.
    int kind;
    Scans background;
  } cases[] = {
      {"one scan", Less(Single(1), {BlockParameter({5})}), {{1'000'000, 80}}, 2, {5}},
      {"two blocks",
       Less(Single(1), {BlockParameter({5}, 0.25), BlockParameter({4}, 0.75)}),
       {{1'000'000, 95}, {2'000'000, 25}},
       3,
       {4, 5}},
      {"a block without data",
       Less(Single(1), {BlockParameter({5}, 0.25), BlockParameter({3}, 0.75)}),
       {{1'000'000, 90}, {2'000'000, 10}},
       2,
       {5}},
      {"no data at all", Less(Single(1), {BlockParameter({3})}), {{1'000'000, 100}, {2'000'000, 40}}, 1, {}},
      {"an average less a scan", Less(Average({1, 5}), {BlockParameter({5})}), {{1'000'000, 40}}, 4, {5}},
      {"less an average",
       Less(Average({1, 5}), {BlockParameter({5, 4})}),
       {{1'000'000, 50}, {2'000'000, 20}},
       5,
       {4, 5}},
      {"two settings", Less(Less(Single(1), {}), {BlockParameter({5})}), {{1'000'000, 80}}, 6, {5}},
  };
  for (const auto& [name, condition, expected, kind, background] : cases) {
    SCOPED_TRACE(name);
    const CZERNMassSpecData spectrum = Read(condition);
    EXPECT_EQ(PointsOf(spectrum.m_centroidPoints), expected);
    EXPECT_EQ(spectrum.m_kind, kind);
    EXPECT_EQ(spectrum.m_backScanNoRange, background);
    // In the rows below kind 4, the saturated scan 5 is just background, which must not mark the
    // result.
    EXPECT_FALSE(spectrum.m_centroidSaturated && kind < 4);
  }
}

TEST_F(SpectrumLists, ADependentScanHasNoBackground) {
  Open({.events = {{}, {.survey_event = 1}},
        .scans = {{.time_msec = 100, .peaks = {{70, 5}}}, {.event = 2, .time_msec = 200, .peaks = {{70, 9}}}}});
  // Event 2 depends on survey event 1. The background is ignored without an error, so the
  // intensity stays 9 and not 9 - 5.
  const CZERNMassSpecData spectrum = Read(Less(Single(2), {BlockParameter({1})}));
  EXPECT_EQ(std::tuple(spectrum.m_totalIntensity, int{spectrum.m_kind}), std::tuple(9, 1));
}

TEST_F(SpectrumLists, BothStandardsReachThePointsAndTheBasePeak) {
  Open(kPeaks);
  // Scan 1 moves by 1000 + 50 and scan 2 by 1000 + 46. This brings their peaks, 4 apart, to the
  // same TOF, so the average shows that each scan gets its own shift.
  const SpectrumInterpretationParameter shifted = ShiftedBy(1000, {50, 46});
  for (const Condition& condition : {Single(1, shifted), Average({1, 2}, shifted)}) {
    const CZERNMassSpecData spectrum = Read(condition);
    EXPECT_EQ(spectrum.m_centroidPoints.at(0).tof, 1'001'050);
    EXPECT_EQ(spectrum.m_basePeakTof, 1'001'050);
  }
  // Without peaks there is no base peak to move, so 0 must not become 1000.
  EXPECT_EQ(Read(Single(4, shifted)).m_basePeakTof, 0);

  CZERNMassSpecData inRange;
  // Here the points move by the scan's own 50 but not by the common 1000, and the range is in
  // those moved TOFs. Both of its ends are included.
  ASSERT_OK(m_ptrCentroid->GetTofSpectrumWithTofRanges(1, shifted, {{Tof(2'000'050), Tof(2'000'050)}}, inRange));
  EXPECT_EQ(PointsOf(inRange.m_centroidPoints), (Points{{2'000'050, 40}}));
  EXPECT_HR(m_ptrCentroid->GetTofSpectrumWithTofRanges(3, shifted, {}, inRange), S_FALSE);
  EXPECT_EQ(inRange.m_state.GetState(), CMassSpectrumState::kNoData);
}

TEST_F(SpectrumLists, AChannelBecomesOnePointThatABackgroundCannotRemove) {
  Open({.events = {{.repeat = 400}},
        .scans = {{.time_msec = 100, .peaks = {{99, 1}, {100, 8}, {200, 4}, {201, 1}}, .profile = RunProfile{10, {7}}},
                  {.time_msec = 200, .peaks = {{150, 0x60000000}, {160, 0x60000000}}}}});
  SpectrumInterpretationParameter channel = ShiftedBy(1000);
  // The range is in corrected TOFs, so it covers 100 to 200 before the shift, ends included. That
  // gives 8 + 4 = 12, and a repeat of 400 scales it to 3.
  channel.integrationConversionParams = {{Tof(1100), Tof(1200)}, Tof(1170), true};

  const CZERNMassSpecData first = Read(Single(1, channel));
  EXPECT_EQ(PointsOf(first.m_centroidPoints), (Points{{1170, 3}}));
  EXPECT_TRUE(first.m_profilePoints.empty());
  // The channel keeps its point at 0, where an ordinary centroid point would be dropped.
  EXPECT_EQ(PointsOf(Read(Less(Single(1, channel), {BlockParameter({2})})).m_centroidPoints), (Points{{1170, 0}}));
  // The sum is limited before it is scaled; otherwise the result would be 0x30000000.
  EXPECT_EQ(Read(Single(2, channel)).m_basePeakIntensity, 0x20000000) << "2^31 - 1, scaled by a quarter";
}

TEST_F(SpectrumLists, ProfilesAverageAndSubtractOnOneAxis) {
  Open(kProfiles);
  const auto at = [](int64_t sample) { return SampleTof(10, sample); };

  const CZERNMassSpecData average = Read(Average({1, 2}));
  // Sample 1 is (10 + 30) / 2 and sample 3 is (0 + 8) / 2. Of the zeros that follow, just the
  // first and the last are kept.
  EXPECT_EQ(PointsOf(average.m_profilePoints),
            (Points{{at(0), 0}, {at(1), 20}, {at(2), 30}, {at(3), 4}, {at(4), 0}, {at(511), 0}}));
  EXPECT_EQ(std::tuple(average.m_profileMaxIntensity, average.m_basePeakTof), std::tuple(30, 5));

  // Scan 3 lies beyond the axis of scan 1, and still counts.
  const CZERNMassSpecData apart = Read(Average({1, 3}));
  // The maximum is 40 / 2, as scan 3 adds nothing but the divisor, and also its saturation.
  EXPECT_EQ(std::tuple(apart.m_profileMaxIntensity, apart.m_profilePoints.back().tof), std::tuple(20, at(511)));
  EXPECT_TRUE(apart.m_profileSaturated);

  const CZERNMassSpecData difference = Read(Less(Single(2), {BlockParameter({1}, 0.75)}));
  // 30 - 7.5 rounds to 23. 20 - 30 becomes a zero sample, as a profile keeps its place on the
  // axis.
  EXPECT_EQ(PointsOf(difference.m_profilePoints),
            (Points{{at(0), 0}, {at(1), 23}, {at(2), 0}, {at(3), 8}, {at(4), 0}, {at(511), 0}}));
  EXPECT_EQ(difference.m_scanNo, 2U) << "the profile part describes a scan without centroid data";

  Condition centroidOnly = Single(2);
  centroidOnly.NotUseProfile();
  Read(centroidOnly, S_FALSE);
}

TEST_F(SpectrumLists, AProfileAverageRejectsARangeThatIsReversedOrAbsurd) {
  constexpr size_t kEndTick = 52;
  // The profiles start at tick 10, so these ends give a reversed, an empty and an enormous range.
  for (const uint32_t endTick : {9U, 10U, 0xFFFFFFFFU}) {
    StreamContents streams = RawDataStreams(kProfiles);
    Patch(streams[u"Profile Data"], kEndTick, endTick);
    Open(MakeStreamMap(streams));
    Read(Average({1, 2}), E_INVALIDARG);
  }
}

TEST_F(SpectrumLists, AProfileAverageEndsAtEveryFailedRead) {
  FaultInjector faults;
  MapStreamInfo map = MakeStreamMap(kProfiles);
  map[u"Profile Data"] = faults.Wrap(map[u"Profile Data"]);
  Open(map);
  // Call 0 fails nothing, so this read gives the number of calls to go through. Just the profile
  // stream is wrapped, and each later read must go to it again to meet its fault.
  faults.FailCall(0);
  Read(Average({1, 2, 3}));
  for (uint64_t call = faults.CallCount(); call > 0; --call) {
    faults.FailCall(call);
    EXPECT_TRUE(Read(Average({1, 2, 3}), STG_E_READFAULT).m_profilePoints.empty());
  }
}

TEST_F(SpectrumLists, FindsLoopsAndTheSaturatedScansOfAnEvent) {
  const RunProfile profile{10, {1}};
  Open({.events = {{}, {}},
        .scans = {{.time_msec = 100, .profile = profile, .saturated = true},
                  {.event = 0, .time_msec = 150},
                  {.event = 2, .time_msec = 200, .saturated = true},
                  {.time_msec = 300},
                  {.time_msec = 400, .profile = profile, .has_centroid = false, .saturated = true},
                  {.time_msec = 500, .saturated = true}}});
  // Scan 4 is back at event 1, so the loop ends at scan 3. Scan 2 has event 0 and belongs to no
  // loop, though it lies between the two.
  EXPECT_EQ(m_ptrCentroid->GetLoopRange(3), std::pair(1U, 3U));
  EXPECT_EQ(m_ptrCentroid->GetLoopRange(2), std::nullopt);

  Scans scans;
  EXPECT_OK(m_ptrPair->GetSaturateScanList({true, true}, 1, UINT32_MAX, 1, scans));
  EXPECT_EQ(scans, (Scans{1, 5, 6}));
  // The first flag asks for centroid data, which scan 5 lacks, and scan 3 is of the other event.
  // The earlier result has to be cleared from the reused list.
  EXPECT_OK(m_ptrPair->GetSaturateScanList({true, false}, 2, 5, 1, scans));
  EXPECT_EQ(scans, Scans());
  EXPECT_OK(m_ptrPair->GetSaturateScanList({true, true}, 4, UINT32_MAX, 2, scans));
  EXPECT_EQ(scans, Scans());
  EXPECT_HR(m_ptrPair->GetSaturateScanList({true, true}, 2, 1, 1, scans), E_INVALIDARG);
}

}  // namespace
}  // namespace ZERN::Test
