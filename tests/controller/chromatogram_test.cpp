/*
 * Checks the chromatograms that the controller computes from the streams of small synthetic runs:
 * total, base peak and mass chromatograms, with and without TOF ranges. A run is turned into a
 * stream map, a query walks the scans of an event, and the resulting curve is compared as pairs of
 * time and intensity. Some tests patch bytes in the streams or remove one to reach states that a
 * plain run does not have. The controller keeps the streams it has loaded, so a test that changes
 * the map after a query must call Initialize first.
 */
#include <functional>
#include <string>

#include "controller/rawdatastreamcontroller.h"
#include "fixtures/chromatogrampoints.h"
#include "fixtures/correctioncache.h"
#include "fixtures/testrun.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

constexpr ZERNSpectrumDataType kCentroid = SpectrumDataType_Centroid;

TofRange Range(int64_t start, int64_t end) { return {Tof(start), Tof(end)}; }

/// Event 1 lacks loops 3 and 4, and doubles its intensities. Event 2 has one scan.
const TestRun kRun{.events = {{.segment = 1, .polarity = ZERN_POLARITY_POSI, .ion_mode = 2, .repeat = 50}, {}},
                   .scans = {{.time_msec = 1000, .peaks = {{1000, 1}, {1800, 10}, {2500, 100}}},
                             {.event = 2, .time_msec = 1500, .peaks = {{1800, 7}}},
                             {.time_msec = 2000, .peaks = {{1800, 20}, {2501, 3}}, .saturated = true},
                             {.loop = 5, .time_msec = 5000}}};

// Wraps the queries with the arguments that stay the same. Each wrapper resets m_results first, so
// Result() shows the latest query only. Ranges apply only when the list is not empty.
class Chromatograms : public testing::Test {
 protected:
  HRESULT GetTIC(int32_t start, int32_t end, const std::vector<int16_t>& events,
                 const std::vector<TofRange>& ranges = {}) {
    m_results.clear();
    return m_controller.GetTIC(m_results, m_map, kCentroid, Msec(start), Msec(end), events, 100, !ranges.empty(),
                               ranges, &m_param);
  }
  HRESULT GetBPC(const std::vector<TofRange>& ranges = {}) {
    m_results.clear();
    return m_controller.GetBPC(m_results, m_map, kCentroid, {}, Msec(2000), {1}, !ranges.empty(), ranges, m_param);
  }
  HRESULT GetMIC(const std::vector<TofRange>& ranges, ZERNSpectrumDataType dataType = kCentroid) {
    m_results.clear();
    return m_controller.GetMIC(m_results, m_map, dataType, {}, Msec(2000), {1}, ranges, &m_param);
  }
  // The vector gets its full size before addresses are taken, since a later resize would leave the
  // pointers dangling. There is one record for each range, in the same order.
  HRESULT GetMultiMC(const std::vector<TofRange>& ranges, bool readsIntensity = true) {
    m_results.assign(ranges.size(), {});
    std::vector<CZERNMassChromData*> records;
    for (CZERNMassChromData& result : m_results) records.push_back(&result);
    return m_controller.GetMultiMC(records, m_map, kCentroid, {}, Msec(2000), ranges, 1, &m_param, readsIntensity);
  }
  Curve Result(size_t index = 0) const { return CurveOf(m_results.at(index)); }

  CRawDataStreamController m_controller;
  MapStreamInfo m_map = MakeStreamMap(kRun);
  SpectrumInterpretationParameter m_param;
  std::vector<CZERNMassChromData> m_results;
};

TEST_F(Chromatograms, TheTicIsScaledAndDropsToZeroAcrossMissingLoops) {
  ASSERT_OK(GetTIC(0, 0, {1}));
  // An end time of 0 means no upper limit. The scale is 100 / 50 = 2, so 1 + 10 + 100 gives 222.
  // The loops before and after the missing ones are at 2000 and 5000, and the zero points sit 500
  // ms inside them, half of the 1000 ms a loop takes.
  EXPECT_EQ(Result(), (Curve{{1000, 222}, {2000, 46}, {2500, 0}, {4500, 0}, {5000, 0}}));

  const CZERNMassChromData& tic = m_results[0];
  // The second point is flagged because its scan is saturated.
  EXPECT_EQ(std::tuple(tic.GetPoints()[0].flag, tic.GetPoints()[1].flag), std::tuple(0, 1));
  EXPECT_EQ(std::tuple(tic.m_startScanNo, tic.m_endScanNo, tic.m_startRT, tic.m_endRT), std::tuple(1U, 4U, 1000, 5000));
  EXPECT_EQ(std::tuple(tic.m_minStep, tic.m_equalSteps), std::tuple(500, 0));
  EXPECT_EQ((std::tuple<int, int, int, int>(tic.m_kind, tic.m_polarity, tic.m_ionMode, tic.m_acquisitionMode)),
            std::tuple(1, 0, 2, 1));
}

TEST_F(Chromatograms, AQueryStopsAtTheFirstEventWithoutScans) {
  // Event 2 has its only scan at 1500, before the window, so the query ends there with S_FALSE.
  // The result of event 1 is kept, and the third entry is never reached.
  EXPECT_HR(GetTIC(1600, 2000, {1, 2, 1}), S_FALSE);
  ASSERT_EQ(m_results.size(), 1U);
  EXPECT_EQ(Result(), (Curve{{2000, 46}}));

  EXPECT_HR(GetTIC(3000, 2000, {1}), S_FALSE);
  EXPECT_HR(GetTIC(0, 0, {3}), S_FALSE);
  EXPECT_HR(GetTIC(0, 0, {}), E_INVALIDARG);
  // One range for two events is refused.
  EXPECT_HR(GetTIC(0, 0, {1, 2}, {Range(0, 1)}), E_INVALIDARG);
}

TEST_F(Chromatograms, ZeroPointsNeverRunBackwards) {
  // With only 1 to 3 ms between the two scans, half a loop is below the resolution of the times.
  // The zero points may then coincide with each other or with a scan, but must stay in order.
  for (const auto& [laterTime, start, end] : {std::tuple(3003, 3001, 3002), {3002, 3001, 3001}, {3001, 3000, 3001}}) {
    // Drops the streams of the previous round, which would otherwise be used again in place of the
    // new map.
    ASSERT_OK(m_controller.Initialize());
    m_map = MakeStreamMap(
        TestRun{.events = {{}},
                .scans = {{.loop = 3, .time_msec = 3000}, {.loop = 6, .time_msec = static_cast<uint32_t>(laterTime)}}});
    ASSERT_OK(GetTIC(0, 0, {1}));
    EXPECT_EQ(Result(), (Curve{{3000, 0}, {start, 0}, {end, 0}, {laterTime, 0}}));
  }
}

TEST_F(Chromatograms, RangesIncludeTheirEndsAndOverlapOnlyInAMic) {
  const std::vector<TofRange> ranges = {Range(1500, 2500), Range(1000, 2000)};
  ASSERT_OK(GetMIC(ranges));
  // The peak at 1800 lies in both ranges and is counted twice: (110 + 11) * 2 = 242 for the first
  // scan.
  EXPECT_EQ(Result(), (Curve{{1000, 242}, {2000, 80}}));
  ASSERT_OK(GetMIC({}));
  EXPECT_EQ(Result(), (Curve{{1000, 0}, {2000, 0}}));

  ASSERT_OK(GetMultiMC(ranges));
  EXPECT_EQ(Result(0), (Curve{{1000, 220}, {2000, 40}}));
  EXPECT_EQ(Result(1), (Curve{{1000, 22}, {2000, 40}}));
  EXPECT_EQ(m_results[1].m_ionMode, 2);
  // Without intensities the points keep their times, but neither sums nor the ion mode are filled
  // in.
  ASSERT_OK(GetMultiMC(ranges, false));
  EXPECT_EQ(Result(), (Curve{{1000, 0}, {2000, 0}}));
  EXPECT_EQ(m_results[0].m_ionMode, ZERNSpecChromData::IonMode_None);

  ASSERT_OK(GetBPC());
  EXPECT_EQ(Result(), (Curve{{1000, 200}, {2000, 40}}));
  // The range starts just above the peak at 2500, so the first scan has no base peak left and
  // gives 0.
  ASSERT_OK(GetBPC({Range(2501, 3000)}));
  EXPECT_EQ(Result(), (Curve{{1000, 0}, {2000, 6}}));

  EXPECT_HR(m_controller.GetMultiMC({nullptr}, m_map, kCentroid, {}, {}, {Range(0, 1)}, 1, &m_param), E_INVALIDARG);
}

TEST_F(Chromatograms, ManyRangesMayComeInAnyOrder) {
  std::vector<TofRange> ranges = {Range(1500, 2500)};
  // Adds fifty single-value ranges from 100 down to 2, all below the first range. The results must
  // still follow the order of the caller, not the order of the TOFs.
  for (int tof = 100; tof > 0; tof -= 2) ranges.push_back(Range(tof, tof));
  ASSERT_OK(GetMultiMC(ranges));
  EXPECT_EQ(Result(0), (Curve{{1000, 220}, {2000, 40}}));
  EXPECT_EQ(Result(50), (Curve{{1000, 0}, {2000, 0}}));
}

TEST_F(Chromatograms, AStoredBasePeakIsSignedWhenItIsScaled) {
  StreamContents streams =
      RawDataStreams({.events = {{.repeat = 300}}, .scans = {{.time_msec = 1000, .peaks = {{1000, 300}}}}});
  constexpr size_t kIntensityOfFirstRecord = 8;
  // Read as unsigned, -5 would be 4294967291, and a third of that, about 1431655763, would still
  // be below the limit. INT32_MAX therefore shows that the value was taken as signed.
  Patch(streams[u"Centroid BPC"], kIntensityOfFirstRecord, int32_t{-5});
  m_map = MakeStreamMap(streams);
  ASSERT_OK(GetBPC());
  EXPECT_EQ(Result(), (Curve{{1000, INT32_MAX}}));
}

TEST_F(Chromatograms, EveryRoadFollowsBothStandards) {
  // The first scan shifts by 5000 + 300 and the third by 5000 + 100. The range thus holds only the
  // peak at 1800 in the first scan, 10 * 2 = 20, and the one at 2501 in the third, 3 * 2 = 6.
  m_param = ShiftedBy(5000, {300, 0, 100});
  // The true TOFs are 7100 and 6900 for the two peaks at 1800, 7800 for 2500 and 7601 for 2501.
  const std::vector<TofRange> range = {Range(7100, 7601)};
  const Curve expected = {{1000, 20}, {2000, 6}};
  ASSERT_OK(GetTIC(0, 2000, {1}, range));
  EXPECT_EQ(Result(), expected);
  ASSERT_OK(GetBPC(range));
  EXPECT_EQ(Result(), expected);
  ASSERT_OK(GetMIC(range));
  EXPECT_EQ(Result(), expected);
  ASSERT_OK(GetMultiMC(range));
  EXPECT_EQ(Result(), expected);
}

TEST_F(Chromatograms, AMassChromatogramSaysWhenTheIonModesOfItsScansDiffer) {
  constexpr size_t kIonMode = 32;
  StreamContents streams = RawDataStreams(kRun);
  // One scan now says 3 while the other in the window keeps the 2 of its event.
  Patch(streams[u"Centroid Data"], kIonMode, uint16_t{3});
  m_map = MakeStreamMap(streams);
  ASSERT_OK(GetMIC({}));
  EXPECT_EQ(m_results[0].m_ionMode, ZERNSpecChromData::IonMode_Mixed);
}

TEST_F(Chromatograms, OnAnotherEventsAxisOnlyALoopWithoutAScanIsZero) {
  StreamContents streams = RawDataStreams({.events = {{}, {}},
                                           .scans = {{.time_msec = 1000},
                                                     {.event = 2, .time_msec = 1100, .peaks = {{1, 5}}},
                                                     {.time_msec = 2000},
                                                     {.time_msec = 3000},
                                                     {.event = 2, .loop = 3, .time_msec = 3100, .peaks = {{1, 7}}}}});
  constexpr size_t kLinkOfSecondRecord = 24 + 12;
  Patch(streams[u"Centroid Index"], kLinkOfSecondRecord, uint32_t{0});  // A broken link hides no scan.
  // The last argument makes event 1 the time axis, so the values of event 2 appear at 1000 and
  // 3000, not at 1100 and 3100. Loop 2 has no scan of event 2 and gives 0.
  ASSERT_OK(m_controller.GetTIC(m_results, MakeStreamMap(streams), kCentroid, {}, {}, {2}, 100, false, {}, nullptr, 1));
  EXPECT_EQ(Result(), (Curve{{1000, 5}, {2000, 0}, {3000, 7}}));
}

TEST_F(Chromatograms, TheSummedTicFlagsWhatItClamps) {
  m_map = MakeStreamMap(TestRun{.events = {{}, {}},
                                .scans = {{.time_msec = 1000, .peaks = {{1, 5}}},
                                          {.event = 2, .time_msec = 1000, .peaks = {{1, 7}}},
                                          {.time_msec = 2000, .peaks = {{1, 0x70000000}}}}});
  CZERNMassChromData sum;
  ASSERT_OK(m_controller.GetSumTIC(sum, m_map, Msec(0), Msec(9000), 200));
  // The two events at 1000 ms share a point, (5 + 7) * 2 = 24. Twice 0x70000000 does not fit a
  // signed 32-bit value.
  EXPECT_EQ(CurveOf(sum), (Curve{{1000, 24}, {2000, INT32_MAX}}));
  EXPECT_EQ(sum.GetPoints()[1].flag, 1);
  EXPECT_HR(m_controller.GetSumTIC(sum, m_map, Msec(3000), Msec(9000), 200), S_FALSE);
}

TEST_F(Chromatograms, AStreamThatIsMissingIsLoggedUnderTheQueryThatWalks) {
  StreamContents streams = RawDataStreams(kRun);
  streams.erase(u"Scan Converter");
  m_map = MakeStreamMap(streams);
  const struct {
    std::function<HRESULT()> query;
    std::string name;
  } cases[] = {
      {[&] { return GetTIC(0, 0, {1}); }, "GetTIC"},
      {[&] { return GetBPC(); }, "GetBPC"},
      {[&] { return GetMIC({Range(0, 9000)}); }, "GetMIC"},
      {[&] { return GetMultiMC({Range(0, 9000)}); }, "GetMultiMC"},
  };
  // The log must show the failed lookup and then the public query that asked for the stream. Names
  // of the helpers in between must not appear.
  for (const auto& [query, name] : cases) {
    const LogCapture log;
    EXPECT_HR(query(), E_INVALIDARG) << name;
    EXPECT_THAT(log.Text(), testing::HasSubstr(") : CRawDataStreamController::GetAndLoad : 1 :     [FindStreamInfo("
                                               "itStreamInfo, mapStreamInfo, STMN_ZERNRAWDATA_SCANCONVERTER)]"));
    EXPECT_THAT(log.Text(), testing::HasSubstr(") : CRawDataStreamController::" + name +
                                               " : 1 :     [GetAndLoad(ptrStmScanConverter, mapStreamInfo, "
                                               "ptrStmStatus, ptrStmStatusSW)] = [0x80070057]"));
    EXPECT_THAT(log.Text(), testing::Not(testing::ContainsRegex("BindStreams :|LoadStreamObject|ScanWalker")));
  }
}

TEST_F(Chromatograms, CountsTheScansOfAnEventAndMergesRanges) {
  BoundStreams run;
  ASSERT_OK(m_controller.BindStreams(run, m_map, BoundStreams::kCentroidIndex, __PRETTY_FUNCTION__));
  // Scans 1 and 3 count. Scan 2 between them belongs to event 2.
  EXPECT_EQ(CRawDataStreamController::CountChromatoDataPoint(1, 3, run, kCentroid), 2U);

  std::vector<TofRange> merged;
  // The input need not be sorted. Ranges that share the value 3 are joined, while 4 and 5 are
  // merely neighbours and stay apart.
  CRawDataStreamController::MergeTofRange(merged, {Range(5, 8), Range(0, 3), Range(3, 4)});
  EXPECT_EQ(merged, (std::vector{Range(0, 4), Range(5, 8)}));
}

}  // namespace
}  // namespace ZERN::Test
