/*
 * Checks how CRawDataStreamController maps FW scans to SW scans and back, on stream maps built
 * from one small run. The first test asks in both directions on the intact run, and the second
 * damages a stored span before the map is built.
 */
#include "controller/rawdatastreamcontroller.h"
#include "fixtures/testrun.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using Scans = std::vector<uint32_t>;

/// SW scans 1 and 3 are MRM scans. FW scan 6 has only a profile.
const TestRun kRun{.events = {{.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{300, 100}, {300, 200}}}, {}},
                   .scans = {{.channel = 1, .time_msec = 10},
                             {.channel = 2, .time_msec = 20},
                             {.event = 2, .time_msec = 30},
                             {.channel = 1, .time_msec = 40},
                             {.channel = 2, .time_msec = 50},
                             {.event = 2, .time_msec = 60, .profile = RunProfile{1, {1}}, .has_centroid = false}}};

TEST(ScanMapping, TheChannelsOfALoopAreOneSoftwareScan) {
  CRawDataStreamController controller;
  const MapStreamInfo map = MakeStreamMap(kRun);

  // FW scans 4 and 5 are the two channels of SW scan 3, so scan 5 gives (3, 2).
  SWScanInfo info;
  EXPECT_OK(controller.GetSWScanInfo(info, map, 5));
  EXPECT_EQ(info, SWScanInfo(3, 2));
  // FW scan 6 has no centroid and so no SW scan. The call must also reset info, which still holds
  // (3, 2).
  EXPECT_HR(controller.GetSWScanInfo(info, map, 6), S_FALSE);
  EXPECT_EQ(info, SWScanInfo());
  EXPECT_TRUE(controller.IsValidFWScan(5, map));
  EXPECT_FALSE(controller.IsValidFWScan(6, map));

  Scans scans;
  EXPECT_OK(controller.GetFWScanInfo(scans, map, 3));
  EXPECT_EQ(scans, (Scans{4, 5}));
  EXPECT_HR(controller.GetFWScanInfo(scans, map, 0), S_FALSE);

  CRawDataStreamController::FWScansByChannel byChannel;
  // Key 0 collects the scans without a channel. The lists ascend although the SW scans are passed
  // as 3, 2, 1.
  EXPECT_OK(controller.GetFWScansForSpectrum(byChannel, map, Scans{3, 2, 1}));
  EXPECT_EQ(byChannel, (CRawDataStreamController::FWScansByChannel{{0, {3}}, {1, {1, 4}}, {2, {2, 5}}}));
  EXPECT_HR(controller.GetFWScansForSpectrum(byChannel, map, Scans{99}), E_UNEXPECTED);
}

TEST(ScanMapping, ASpanBeyondTheRunCountsAsNone) {
  StreamContents streams = RawDataStreams(kRun);
  // Offset 4 holds the last FW scan of SW scan 1, whose span now ends far beyond the six scans.
  Patch(streams[u"Scan Converter"], 4, UINT32_MAX);
  const MapStreamInfo map = MakeStreamMap(streams);

  CRawDataStreamController controller;
  Scans scans;
  EXPECT_OK(controller.GetFWScanInfo(scans, map, 1));
  EXPECT_EQ(scans, Scans());
  EXPECT_FALSE(controller.IsValidSWScan(1, map));
}

}  // namespace
}  // namespace ZERN::Test
