/*
 * Checks how the controller finds its way through a run: from scan to event, from loop to loop,
 * and from a time window to scan numbers. Most tests use one shared navigation run, and the others
 * replace or patch it to obtain incomplete loops, mixed data types or damaged records. Streams are
 * loaded on first use and then kept, which is why some tests call Initialize to force a new read.
 * A scan number of 0 means that there is no such scan.
 */
#include "controller/rawdatastreamcontroller.h"
#include "fixtures/navigationrun.h"
#include "support/faultinjector.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

constexpr SpectrumDataType kCentroid(true, false);
constexpr SpectrumDataType kProfile(false, true);
constexpr SpectrumDataType kBoth(true, true);
constexpr std::optional<int16_t> kAnyEvent;

class ControllerNavigation : public testing::Test {
 protected:
  // The list starts with 99, so a query that fails to clear old contents shows up. The return code
  // must agree with the list: S_FALSE exactly when it is empty.
  std::vector<uint32_t> ScansInWindow(SpectrumDataType types, int32_t start, int32_t end, int16_t eventNo) {
    std::vector<uint32_t> scans = {99};
    const HRESULT hr = m_controller.GetRangeScanNoInEvent(scans, m_map, types, Msec(start), Msec(end), eventNo);
    EXPECT_HR(hr, scans.empty() ? S_FALSE : S_OK);
    return scans;
  }

  CRawDataStreamController m_controller;
  MapStreamInfo m_map = MakeStreamMap(NavigationRun());
};

TEST_F(ControllerNavigation, AStreamIsReadOnceUntilInitialize) {
  std::shared_ptr<CRawDataStreamStatus> ptrStatus;
  EXPECT_OK(m_controller.GetAndLoad(ptrStatus, m_map));
  // S_FALSE tells the caller that the stream was already loaded and has not been read again.
  EXPECT_HR(m_controller.GetAndLoad(ptrStatus, m_map), S_FALSE);
  ASSERT_OK(m_controller.Initialize());
  EXPECT_OK(m_controller.GetAndLoad(ptrStatus, m_map));

  std::shared_ptr<CRawDataStreamSpectrumIndex> ptrIndex;
  EXPECT_HR(m_controller.GetAndLoad(ptrIndex, m_map, ZERNSpectrumDataType{2}, ptrStatus), E_INVALIDARG);

  const LogCapture log;
  std::shared_ptr<CRawDataStreamStatusSW> ptrStatusSW;
  m_map.erase(u"Status SW");
  EXPECT_HR(m_controller.GetAndLoad(ptrStatusSW, m_map, ptrStatus), E_INVALIDARG);
  EXPECT_EQ(ptrStatusSW, nullptr);
  EXPECT_THAT(
      log.Text(),
      HasSubstr("    [FindStreamInfo(itStreamInfo, mapStreamInfo, STMN_ZERNRAWDATA_STATUS_SW)] = [0x80070057]"));
}

TEST_F(ControllerNavigation, AStreamThatFailsToLoadFailsTheQuery) {
  FaultInjector faults;
  for (auto& entry : m_map) entry.second = faults.Wrap(entry.second);

  // Each round makes a later stream call fail, until the query finishes before reaching that call.
  // This covers every call the query makes without knowing their number.
  for (uint64_t call = 1;; ++call) {
    ASSERT_OK(m_controller.Initialize());
    faults.FailCall(call);
    uint32_t scanNo = 0;
    const HRESULT hr = m_controller.GetNextScanNo(scanNo, m_map, kBoth, 7, 1, kAnyEvent);
    if (!faults.HasFailed()) break;
    EXPECT_TRUE(FAILED(hr)) << call;
    // Repeats the query without Initialize. It succeeds only if the failed load was not remembered
    // as done.
    EXPECT_OK(m_controller.GetNextScanNo(scanNo, m_map, kBoth, 7, 1, kAnyEvent));
    EXPECT_EQ(scanNo, 10u);
  }
}

TEST_F(ControllerNavigation, EventsAreDescribedInBothNumberings) {
  int16_t number = 0;
  // Channel 3 of SW event 2 is firmware event 4, as event 1 and two channels come before it. Event
  // 3 has no channels, so channel 0 finds firmware event 5 but returns S_FALSE.
  EXPECT_OK(m_controller.GetFWEventNo(number, m_map, 2, 3));
  EXPECT_EQ(number, 4);
  EXPECT_HR(m_controller.GetFWEventNo(number, m_map, 3, 0), S_FALSE);
  EXPECT_EQ(number, 5);
  EXPECT_OK(m_controller.GetEventCountInSegment(number, m_map, 1));
  EXPECT_EQ(number, 5);
  // Segment 1 holds five events, so the first event of segment 2 is number 6.
  EXPECT_OK(m_controller.GetEventNo(number, m_map, 2, 1));
  EXPECT_EQ(number, 6);
  EXPECT_OK(m_controller.GetSWEventNoFromSWScanNo(number, m_map, 8));
  EXPECT_EQ(number, 3);
  EXPECT_HR(m_controller.GetSWEventNoFromSWScanNo(number, m_map, 11), E_UNEXPECTED);

  std::vector<int16_t> channels;
  EXPECT_OK(m_controller.GetFWEventNo(channels, m_map, 2, Nmz(NmzOf(500)), Nmz(NmzOf(300))));
  EXPECT_THAT(channels, ElementsAre(3));

  ZERNPolarity polarity = ZERN_POLARITY_NONE;
  EXPECT_OK(m_controller.GetPolarity(polarity, m_map, 6));
  EXPECT_EQ(polarity, ZERN_POLARITY_NEGA);
  uint32_t repeat = 0;
  EXPECT_OK(m_controller.GetRepeatTime(repeat, m_map, 5));
  EXPECT_EQ(repeat, 40u);
}

TEST_F(ControllerNavigation, StepsBetweenLoops) {
  // Only the sign of the direction counts: 5 and -7 both move to the next loop in that direction,
  // and 0 stays in the loop. Without an event the answer is the first scan of the loop, so 8 gives
  // 6, 10 or 1. With an event the search goes past loops that lack it, and when none is left it
  // settles for the scan in its own loop or gives 0.
  const std::tuple<uint32_t, int16_t, std::optional<int16_t>, uint32_t> cases[] = {
      {8, 0, kAnyEvent, 6},
      {8, 5, kAnyEvent, 10},
      {8, -7, kAnyEvent, 1},
      {3, -1, kAnyEvent, 1},
      {18, 1, kAnyEvent, 18},  // no later loop
      {18, -1, kAnyEvent, 15},
      {8, 0, 4, 9},
      {8, 0, 5, 0},
      {3, 1, 5, 14},  // loop 2 lacks the event
      {10, -1, 5, 5},
      {10, 1, 5, 14},  // the event's last loop
      {15, 1, 5, 0},
      {3, -1, 5, 5},
      {3, -1, 6, 0},
      {3, 1, 6, 18},
      {10, 1, 2, 16},  // an invalid scan, for want of a valid one
      {3, 1, 7, 0}};
  for (const auto& [scanNo, direction, eventNo, expected] : cases) {
    uint32_t result = 99;
    EXPECT_OK(m_controller.GetNextScanNo(result, m_map, kBoth, scanNo, direction, eventNo));
    EXPECT_EQ(result, expected) << scanNo << " by " << direction << " to event " << eventNo.value_or(0);
  }

  uint32_t result = 99;
  // Scan 16 is invalid and cannot serve as a starting point. The output keeps its old value,
  // unlike the searches above that write 0.
  EXPECT_HR(m_controller.GetNextScanNo(result, m_map, kBoth, 16, 0, kAnyEvent), S_FALSE);
  EXPECT_EQ(result, 99u);
}

TEST_F(ControllerNavigation, ListsTheEventsOfTheNeighbouringLoop) {
  std::vector<std::pair<int32_t, int16_t>> events;
  int16_t count = 0;
  // The sign of the scan number picks the neighbour. For 3 it is the loop after, with scans 6 to 9
  // and no event 5, hence four entries. For -7 it is the loop before the one of scan 7, which has
  // all five.
  EXPECT_OK(m_controller.GetEventCountInScan(events, count, m_map, 3));
  EXPECT_THAT(events, ElementsAre(Pair(1, 0), Pair(2, 1), Pair(3, 2), Pair(4, 3)));
  EXPECT_OK(m_controller.GetEventCountInScan(events, count, m_map, -7));
  EXPECT_EQ(count, 5);

  // INT32_MIN has no positive counterpart in 32 bits, so it cannot be turned into a scan number.
  // The count is reset to 0 on failure.
  for (const int32_t invalidScanNo : {16, INT32_MIN}) {
    EXPECT_HR(m_controller.GetEventCountInScan(events, count, m_map, invalidScanNo), E_INVALIDARG);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(ControllerNavigation, ALoopTimeWithOneEndMissingIsZero) {
  // The first loop starts with an incomplete set of channels, so it has no top.
  TestRun run = NavigationRun();
  run.scans = {{.event = 2, .channel = 3, .loop = 1, .time_msec = 100},
               {.event = 3, .loop = 1, .time_msec = 200},
               {.event = 1, .loop = 2, .time_msec = 700}};
  std::vector<Msec> times;
  EXPECT_OK(m_controller.ScanNoToLoopTime(times, MakeStreamMap(run), std::vector<uint32_t>{1, 2, 3}));
  // The only top is the one at 700 ms, so no loop has both a start and an end to measure between.
  EXPECT_THAT(times, ElementsAre(Msec(0), Msec(0), Msec(0)));
}

TEST_F(ControllerNavigation, CentroidAndProfileScansOfAnEventAreMerged) {
  const RunProfile profile{.start_tick = 10, .samples = {1}};
  m_map = MakeStreamMap(TestRun{.events = {{}},
                                .scans = {{.time_msec = 100, .profile = profile, .has_centroid = false},
                                          {.time_msec = 200},
                                          {.event = 0, .time_msec = 300},
                                          {.time_msec = 400, .profile = profile},
                                          {.time_msec = 500}}});
  // Scan 4 has both kinds of data but is listed once. Scan 3 has event 0 and belongs to no event.
  EXPECT_THAT(ScansInWindow(kBoth, 0, INT32_MAX, 1), ElementsAre(1, 2, 4, 5));
  EXPECT_THAT(ScansInWindow(kCentroid, 200, 400, 1), ElementsAre(2, 4));
  // A window that begins after the last matching scan gives that last scan, here 4 at 400 ms. A
  // window that falls between two scans, as in the next check, gives nothing.
  EXPECT_THAT(ScansInWindow(kProfile, 900, 999, 1), ElementsAre(4));
  EXPECT_THAT(ScansInWindow(kBoth, 250, 350, 1), ElementsAre());

  Msec start, end;
  uint32_t last = 0;
  EXPECT_OK(m_controller.GetStartEndRTScanNo(&start, &end, nullptr, &last, m_map, kProfile, 1));
  EXPECT_EQ(std::tuple(start.value(), end.value(), last), std::tuple(100, 400, 4u));

  int16_t eventNo = 9;
  // Scan 1 has only profile data, so a search among centroid scans does not find it.
  EXPECT_HR(m_controller.ScanNoToEventNo(eventNo, m_map, kCentroid, 1), S_FALSE);
  EXPECT_OK(m_controller.ScanNoToEventNo(eventNo, m_map, kBoth, 1));
  EXPECT_EQ(eventNo, 1);
}

TEST_F(ControllerNavigation, AnInflatedScanCountAndACyclicLinkEndAtTheStoredRecords) {
  StreamContents streams = RawDataStreams(NavigationRun());
  Patch(streams[u"Status"], 28, UINT32_MAX);
  // Index records are 24 bytes long with the link at byte 12, so this sends scan 6 back to scan 1.
  // Following it would go round for ever, so the step from 6 has to end with 0, and the window
  // search still lists all four scans.
  Patch(streams[u"Centroid Index"], 5 * 24 + 12, uint32_t{1});
  m_map = MakeStreamMap(streams);

  uint32_t scanNo = 99;
  EXPECT_OK(m_controller.GetNextScanNo(scanNo, m_map, kBoth, 18, 1, kAnyEvent));
  EXPECT_EQ(scanNo, 18u);
  EXPECT_OK(m_controller.GetPreNextScanNoInSameEvent(scanNo, m_map, 6, false));
  EXPECT_EQ(scanNo, 0u);
  EXPECT_THAT(ScansInWindow(kBoth, 0, INT32_MAX, 1), ElementsAre(1, 6, 10, 15));
}

}  // namespace
}  // namespace ZERN::Test
