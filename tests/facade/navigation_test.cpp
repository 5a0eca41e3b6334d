/*
 * Checks how the facade finds its way through a stored run: from times to scan numbers and back,
 * and from a scan to its neighbours in the same event or loop. The fixture builds a stream map
 * from NavigationRun, and the tests hand it to the library together with an output variable. The
 * expected numbers fit four loops, with scans 1 to 3, 4 and 5, 6 to 8, and 9 and 10, so the tests
 * can be checked against each other. Two tests replace the map, one with an older format and one
 * with empty streams.
 */
#include "facade/zernrawdatalibmain.h"
#include "fixtures/navigationrun.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;

constexpr SpectrumDataType kBoth(true, true);
// An empty optional asks for no particular event. Event 0 can't stand in for it, as
// RetentionTimeToScanNo answers that with E_UNEXPECTED.
constexpr std::optional<int16_t> kAnyEvent;

class FacadeNavigation : public testing::Test {
 protected:
  /// S_FALSE goes with scan 0.
  void ExpectScan(HRESULT hr, uint32_t expected) {
    EXPECT_HR(hr, expected == 0 ? S_FALSE : S_OK);
    // Putting 99 back after each check means that a call which leaves its output alone shows up as
    // 99, and can't pass on the number of the call before it.
    EXPECT_EQ(std::exchange(m_scanNo, 99), expected);
  }

  CZERNRawDataLibMain m_library;
  MapStreamInfo m_map = MakeStreamMap(NavigationRun());
  uint32_t m_scanNo = 99;
};

TEST_F(FacadeNavigation, ChannelsCountAsOneEventAndOneScan) {
  int16_t number = 0;
  EXPECT_OK(m_library.GetTotalEvent(number, m_map));
  EXPECT_EQ(number, 4);
  EXPECT_OK(m_library.GetEventNo(number, m_map, 2, 1));
  EXPECT_EQ(number, 4);
  EXPECT_OK(m_library.GetEventCountInScan(number, m_map, 1));
  EXPECT_EQ(number, 2);
  EXPECT_OK(m_library.GetEventCountInScan(number, m_map, -4));
  EXPECT_EQ(number, 3);
  // INT32_MIN is the edge of the negative arguments, since its positive counterpart does not fit
  // in 32 bits. It has to end in S_FALSE and a count of 0.
  EXPECT_HR(m_library.GetEventCountInScan(number, m_map, INT32_MIN), S_FALSE);
  EXPECT_EQ(number, 0);

  uint32_t total = 0;
  EXPECT_OK(m_library.GetTotalSpectrum(total, m_map, SpectrumDataType_Centroid));
  EXPECT_EQ(total, 10u);
  EXPECT_TRUE(m_library.ExistsSpectrumDataInEvent(m_map, 2, SpectrumDataType_Centroid));
  EXPECT_FALSE(m_library.ExistsSpectrumDataInEvent(m_map, 2, SpectrumDataType_Profile));
}

TEST_F(FacadeNavigation, AnIncompleteSetOfChannelsIsNoScan) {
  Msec start, end;
  uint32_t first = 0, last = 0;
  EXPECT_OK(m_library.GetStartEndRTScanNoCentroid(&start, &end, &first, &last, m_map, 2));
  EXPECT_EQ(std::tuple(start.value(), end.value(), first, last), std::tuple(200, 1100, 2u, 7u));

  std::vector<uint32_t> scans;
  // Event 2 has scans 2, 5 and 7. Scan 2 is at 200, before the range, and the end at 9000 lies
  // past the run, so 5 and 7 remain.
  EXPECT_OK(m_library.RetentionTimeRangeToScanNoList(scans, m_map, kBoth, Msec(300), Msec(9000), 2));
  EXPECT_THAT(scans, ElementsAre(5, 7));
  ExpectScan(m_library.GetPreNextScanNoInSameEvent(m_scanNo, m_map, 7, false), 0);
  // Scan 9 starts a loop whose channels are incomplete, so asking that loop for event 2 gives 0,
  // not a neighbouring loop's scan.
  ExpectScan(m_library.ScanNoToSameLoopScanNo(m_scanNo, m_map, kBoth, 9, 2), 0);
  ExpectScan(m_library.GetLoopTopScanNo(m_scanNo, m_map, kBoth, Msec(1750)), 9);
  EXPECT_EQ(m_library.GetNextScanNo(m_map, kBoth, 6, 1, 2), 0u);
}

TEST_F(FacadeNavigation, ATimeMapsToTheScanAtOrBeforeItWithinItsLoop) {
  // Times outside the run are clamped: -1 gives scan 1 and 9999 gives scan 10. With an event, the
  // answer is that event's scan in the loop of the given time, even if it comes later: 600 with
  // event 2 gives scan 5, which is at 700. A loop without the event gives 0, as for 700 with event
  // 3.
  const std::tuple<int32_t, std::optional<int16_t>, uint32_t> cases[] = {
      {-1, kAnyEvent, 1}, {499, kAnyEvent, 2}, {500, kAnyEvent, 3}, {9999, kAnyEvent, 10}, {1600, kAnyEvent, 0},
      {900, 1, 4},        {600, 2, 5},         {1000, 3, 8},        {700, 3, 0},           {700, 4, 0}};
  for (const auto& [time, eventNo, expected] : cases) {
    SCOPED_TRACE(time);
    ExpectScan(m_library.RetentionTimeToScanNo(m_scanNo, m_map, kBoth, Msec(time), eventNo), expected);
  }
  EXPECT_HR(m_library.RetentionTimeToScanNo(m_scanNo, m_map, kBoth, Msec(0), 0), E_UNEXPECTED);
}

TEST_F(FacadeNavigation, MovesWithinAnEventAndWithinALoop) {
  // The flag false moves forwards and true moves backwards. Both the first scan of an event and a
  // number past the last scan, such as 11, lead to 0.
  ExpectScan(m_library.GetPreNextScanNoInSameEvent(m_scanNo, m_map, 3, false), 8);
  ExpectScan(m_library.GetPreNextScanNoInSameEvent(m_scanNo, m_map, 7, true), 5);
  ExpectScan(m_library.GetPreNextScanNoInSameEvent(m_scanNo, m_map, 2, true), 0);
  ExpectScan(m_library.GetPreNextScanNoInSameEvent(m_scanNo, m_map, 11, true), 0);
  ExpectScan(m_library.ScanNoToSameLoopScanNo(m_scanNo, m_map, kBoth, 8, 2), 7);
  ExpectScan(m_library.ScanNoToSameLoopScanNo(m_scanNo, m_map, kBoth, 6, 3), 8);
  ExpectScan(m_library.ScanNoToSameLoopScanNo(m_scanNo, m_map, kBoth, 5, 2), 5);
  ExpectScan(m_library.ScanNoToSameLoopScanNo(m_scanNo, m_map, kBoth, 4, 3), 0);
}

TEST_F(FacadeNavigation, ScansHaveTimesAndLoopTimes) {
  std::vector<Msec> times;
  // An unknown scan does not fail the list: 11 gets -1 in its own place, and the results keep the
  // order asked for.
  EXPECT_OK(m_library.ScanNoToRetentionTime(times, m_map, std::vector<uint32_t>{5, 11, 10}));
  EXPECT_THAT(times, ElementsAre(Msec(700), Msec(-1), Msec(1800)));

  times.clear();
  // Loop times are stricter than retention times: scan 11 fails the call, but the three values
  // found before it stay in the list.
  EXPECT_HR(m_library.ScanNoToLoopTime(times, m_map, std::vector<uint32_t>{2, 5, 10, 11}), E_INVALIDARG);
  EXPECT_THAT(times, ElementsAre(Msec(500), Msec(400), Msec(300)));

  Msec time;
  EXPECT_OK(m_library.ScanNoToRetentionTime(time, m_map, 99));
  EXPECT_EQ(time, Msec(-1));
}

TEST_F(FacadeNavigation, InAnOldFileTheFirmwareNumbersAreTheUsers) {
  m_map = MakeStreamMap(TestRun{
      .events = {{}, {}},
      .scans = {{.time_msec = 100}, {.event = 2, .time_msec = 200}, {.time_msec = 300}, {.event = 2, .time_msec = 400}},
      .format_version = 57});
  // The answer for event 2 from scan 1 is 4, not the nearer scan 2.
  EXPECT_EQ(m_library.GetNextScanNo(m_map, kBoth, 1, 1, 2), 4u);
  EXPECT_EQ(m_library.GetPulseFrequencyForCompatibility(Nmz(NmzOf(5000)), m_map), ZERN_PULSE_FREQUENCY_1);
  Msec time;
  // With this format version a number past the end gets the time of the last scan, 400, where the
  // fixture's own run gives -1.
  EXPECT_OK(m_library.ScanNoToRetentionTime(time, m_map, 99));
  EXPECT_EQ(time, Msec(400));
}

TEST_F(FacadeNavigation, AnEmptyRunHasNothing) {
  StreamContents streams = RawDataStreams(NavigationRun());
  // The streams stay in the map by name and lose just their content, so the library meets streams
  // of zero bytes, not absent ones.
  for (auto& entry : streams) entry.second.clear();
  m_map = MakeStreamMap(streams);

  ExpectScan(m_library.RetentionTimeToScanNo(m_scanNo, m_map, kBoth, Msec(100), 1), 0);
  ExpectScan(m_library.GetLoopTopScanNo(m_scanNo, m_map, kBoth, Msec(100)), 0);
  EXPECT_HR(m_library.GetStartEndRTScanNoCentroid(nullptr, nullptr, nullptr, nullptr, m_map, 1), S_FALSE);
  Msec time;
  EXPECT_OK(m_library.ScanNoToRetentionTime(time, m_map, 1));
  EXPECT_EQ(time, Msec(-1));
}

}  // namespace
}  // namespace ZERN::Test
