/*
 * Checks the chromatograms that the facade extracts from the run of ChannelRun, where intensities
 * grow with the loop number and expected curves can be worked out by hand. The fixture's helpers
 * run a query over the window m_start to m_end and leave the curve in m_result for Result() and
 * MinMax(). Tests without the fixture cover the m/z range adjustment, the summing of chromatograms
 * and the merging of TIC blocks.
 */
#include "channelrun.h"
#include "facade/zernrawdatasumticblockdataimpl.h"
#include "fixtures/chromatogrampoints.h"

namespace ZERN::Test {
namespace {

constexpr ZERNSpectrumDataType kCentroid = SpectrumDataType_Centroid;

class FacadeChromatograms : public ChannelRun {
 protected:
  HRESULT GetTIC(int16_t eventNo) {
    // Assigning {} empties m_result before the call, so points of an earlier query in the same
    // test can't leak into this one. The other helpers do the same.
    return m_facade.GetTIC(m_result = {}, m_map, kCentroid, m_start, m_end, eventNo, 100, &m_extendData, &m_param);
  }
  HRESULT GetBPC(int16_t eventNo, double startMz, double endMz) {
    return m_facade.GetBPC(m_result = {}, m_map, kCentroid, m_start, m_end, eventNo, true, Mz(startMz), Mz(endMz),
                           m_param, m_extendData);
  }
  HRESULT GetMIC(int16_t eventNo, const std::vector<MzRange>& ranges) {
    return m_facade.GetMIC(m_result = {}, m_map, kCentroid, m_start, m_end, ranges, eventNo, m_param, m_extendData);
  }
  HRESULT GetMC(int16_t eventNo, double startMz, double endMz, int16_t channelNo = 0) {
    return m_facade.GetMC(m_result = {}, m_map, kCentroid, m_start, m_end, Mz(startMz), Mz(endMz), eventNo, m_param,
                          m_extendData, channelNo);
  }

  Curve Result() const { return CurveOf(m_result); }
  std::pair<int32_t, int32_t> MinMax() const {
    std::pair<int32_t, int32_t> minMax;
    m_result.GetMinMaxYValue(minMax.first, minMax.second);
    return minMax;
  }

  // Left at their defaults, the bounds don't limit the window: queries then return the loops from
  // first to last.
  Msec m_start;
  Msec m_end;
  CZERNMassChromData m_result;
};

TEST_F(FacadeChromatograms, AnOrdinaryEventTakesMzRanges) {
  m_start = Msec(1500);
  ASSERT_OK(GetTIC(kOrdinary));
  // Loop n sums to 10n + n + 100n = 111n, so loops 2 and 3 give 222 and 333.
  EXPECT_EQ(Result(), (Curve{{2000, 222}, {3000, 333}}));
  EXPECT_EQ(std::tuple(m_result.m_startScanNo, m_result.m_endScanNo), std::tuple(4U, 7U));
  // The bounds are given in reverse and still select 350 to 450, whose highest peak is 10n.
  ASSERT_OK(GetBPC(kOrdinary, 450, 350));
  EXPECT_EQ(Result(), (Curve{{2000, 20}, {3000, 30}}));
  // An end of 0 asks for a narrow window around 400, which also takes in the peak at 400.005: 10n
  // + n = 11n.
  ASSERT_OK(GetMC(kOrdinary, 400, 0));
  EXPECT_EQ(Result(), (Curve{{2000, 22}, {3000, 33}}));
  // The first range holds only the peak at 400.005 and the second, without an end, is widened
  // around 500: n + 100n = 101n.
  ASSERT_OK(GetMIC(kOrdinary, {{Mz(400.004), Mz(401)}, {Mz(500), {}}}));
  EXPECT_EQ(Result(), (Curve{{2000, 202}, {3000, 303}}));
}

TEST_F(FacadeChromatograms, ChannelsFoldOverTheLoopsOfChannelOne) {
  // The window starts after channel 1 of loop 1, and ends before channel 2 of loop 3.
  m_start = Msec(1150);
  m_end = Msec(3150);
  ASSERT_OK(GetTIC(kMrm));
  // A loop belongs to the window if its channel 1 does, and then counts with its later channels
  // too. Loop n gives 3n + 50n + 21n = 74n; the peak at 260 lies outside its channel and is left
  // out.
  EXPECT_EQ(Result(), (Curve{{2100, 148}, {3100, 222}}));
  EXPECT_EQ(MinMax(), std::pair(148, 222));
  // Channel 2 of loop 2 is saturated, and that marks the folded point.
  EXPECT_EQ(m_result.GetPoints()[0].flag, 1);
  EXPECT_EQ(std::tuple(m_result.m_eventNo, m_result.m_startScanNo, m_result.m_endScanNo), std::tuple(kMrm, 5U, 8U));

  // The m/z range has no effect on an MRM event: the result is the strongest channel, 50n, and not
  // the peak at 260.
  ASSERT_OK(GetBPC(kMrm, 255, 265));
  EXPECT_EQ(Result(), (Curve{{2100, 100}, {3100, 150}}));
  ASSERT_OK(GetMC(kMrm, 0, 0, 3));
  EXPECT_EQ(Result(), (Curve{{2100, 42}, {3100, 63}}));
  // Points carry the time of channel 1, not that of channel 3, which was measured 200 ms later.
  EXPECT_EQ(std::tuple(m_result.m_startRT, m_result.m_endRT), std::tuple(2100, 3100));

  m_start = Msec(1450);
  m_end = Msec(2450);
  // Loop 1 drops out since its channel 1 is at 1400, although channel 2 at 1500 is inside. Loop 2
  // stays, with 30 * 2 = 60 from channel 2 at 2500.
  ASSERT_OK(GetMIC(kSim, {{Mz(195), Mz(205)}}));
  EXPECT_EQ(Result(), (Curve{{2400, 60}}));
  EXPECT_EQ(std::tuple(m_result.m_startRT, m_result.m_endRT), std::tuple(2400, 2400));
}

TEST_F(FacadeChromatograms, AnEventThatWasNeverReachedHasNoData) {
  // The first of these numbers is also that of a channel's firmware event.
  EXPECT_HR(GetTIC(kSim + 1), S_FALSE);
  EXPECT_HR(GetMC(kSim + 1, 100, 900), S_FALSE);
  EXPECT_HR(GetTIC(100), S_FALSE);
}

TEST_F(FacadeChromatograms, ATransitionShowsTheMeanOfItsChannels) {
  // A negative end names the product ion of a transition. Channels 2 and 3 are both 600 > 150, so
  // loop n gives (50n + 21n) / 2 = 35.5n, cut to 35, 71 and 106.
  ASSERT_OK(GetMC(kMrm, 600, -150));
  EXPECT_EQ(Result(), (Curve{{1100, 35}, {2100, 71}, {3100, 106}}));
  EXPECT_EQ(MinMax(), std::pair(35, 106));
  ASSERT_OK(GetMC(kSim, 200, 0));
  EXPECT_EQ(Result(), (Curve{{1400, 30}, {2400, 60}, {3400, 90}}));

  // Without the minus sign, or with one on a SIM event, the query finds no data.
  EXPECT_HR(GetMC(kMrm, 600, 150), S_FALSE);
  EXPECT_HR(GetMC(kSim, 200, -1), S_FALSE);
}

TEST_F(FacadeChromatograms, WhatNamesNoChannelIsAllZeros) {
  const Curve zeros = {{1100, 0}, {2100, 0}, {3100, 0}};
  ASSERT_OK(GetMC(kMrm, 600, -151));
  EXPECT_EQ(Result(), zeros);
  EXPECT_EQ(MinMax(), std::pair(0, 0));
  ASSERT_OK(GetMC(kMrm, 0, 0, 4));
  EXPECT_EQ(Result(), zeros);
  // Product ions 250 and 150 lie in this range, but m/z ranges don't pick MRM channels here.
  ASSERT_OK(GetMIC(kMrm, {{Mz(100), Mz(300)}}));
  EXPECT_EQ(Result(), zeros);
  EXPECT_EQ(MinMax(), std::pair(0, 0));
}

TEST_F(FacadeChromatograms, AnEmptyWindowIsNoErrorButMissingRecordsAre) {
  // Loop 1 ends at 1500 and loop 2 starts at 2000, so no scan falls in between.
  m_start = Msec(1600);
  m_end = Msec(1900);
  for (const int16_t eventNo : {kOrdinary, kSim}) {
    EXPECT_HR(GetTIC(eventNo), S_FALSE);
    EXPECT_HR(GetMIC(eventNo, {{Mz(100), {}}}), S_FALSE);
    EXPECT_HR(GetMC(eventNo, 100, 0), S_FALSE);

    const std::vector<MzRange> two = {{Mz(100), {}}, {Mz(200), {}}};
    // Two ranges need two records; one is missing in the first list and null in the second.
    for (const auto& records : {std::vector{&m_result}, std::vector<CZERNMassChromData*>{&m_result, nullptr}})
      EXPECT_HR(m_facade.GetMultiMC(records, m_map, kCentroid, {}, {}, two, eventNo, m_param, m_extendData, {}),
                E_INVALIDARG);
  }
}

TEST(MzRangeForMC, IsWidenedClearedOrTurned) {
  const auto range = [](int64_t start, int64_t end) { return MzRange(Nmz(start), Nmz(end)); };
  // An end of 0 widens by 20 ppm to either side, which is 10'000'000 at 500'000'000'000 and 1 at
  // 70'000. A negative end clears the range, a reversed one is swapped, and the upper bound stops
  // at INT64_MAX instead of overflowing.
  std::vector ranges = {range(500'000'000'000, 0), range(70'000, 0), range(5, -1), range(6, 5), range(INT64_MAX, 0)};
  CZERNRawDataLibMain::AdjustMzRangeForMC(ranges);
  EXPECT_THAT(ranges, testing::ElementsAre(range(499'990'000'000, 500'010'000'000), range(69'999, 70'001), range(0, 0),
                                           range(5, 6), testing::Pair(testing::_, Nmz(INT64_MAX))));
}

TEST(AggregateChromData, KeepsTheFirstAxisAndClamps) {
  std::vector<CZERNMassChromData> parts(2);
  parts[0].AddData(1, INT32_MAX - 1, false);
  parts[1].AddData(7, 5, false);
  parts[1].AddData(8, 5, false);

  CZERNMassChromData sum;
  // Points are added by index, not by time: the 5 at time 7 goes to the point at time 1, and the
  // point at time 8 has no partner and is dropped.
  CZERNRawDataLibMain::AggregateChromData(sum, parts, CZERNRawDataLibMain::ChromDataAggregateMethod_Sum);
  // Aggregating no parts leaves the sum as it was.
  CZERNRawDataLibMain::AggregateChromData(sum, {}, CZERNRawDataLibMain::ChromDataAggregateMethod_Sum);
  EXPECT_EQ(CurveOf(sum), (Curve{{1, INT32_MAX}}));
}

TEST(SumTICBlocks, AreMergedAndHandedOutInOrder) {
  ZERNRawDataSumTICBlockDataImpl blocks;
  // Contained and overlapping blocks merge, so 11 to 20 and 20 to 21 become 11 to 21. Blocks that
  // merely adjoin, such as 1 to 10 and 11 to 21, stay separate.
  blocks.SetBlocks({{11, 20}, {5, 6}, {1, 10}, {2, 3}, {20, 21}});
  // A second call appends its blocks: 1 to 2 is kept, although 1 to 10 already covers it.
  blocks.SetBlocks({{1, 2}, {1, 2}});

  std::vector<std::tuple<int32_t, int32_t, uint32_t>> all;
  int32_t start = 0, end = 0;
  for (uint32_t blockNo = 0; blocks.GetNext(start, end, blockNo) == S_OK;) all.emplace_back(start, end, blockNo);
  EXPECT_THAT(all, testing::ElementsAre(std::tuple(1, 10, 1U), std::tuple(11, 21, 2U), std::tuple(1, 2, 3U)));
  blocks.Reset();
  EXPECT_TRUE(blocks.HasNext());
}

}  // namespace
}  // namespace ZERN::Test
