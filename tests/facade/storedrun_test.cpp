/*
 * Opens a stored run, tidies and commits its streams, and checks that their bytes stay as they
 * were, both with and without a query beforehand.
 */
#include "calibratedfacade.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

TEST(StoredRun, TidyAndCommitChangeNothingHoweverMuchWasRead) {
  const TestRun run{.events = {{}, {.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{500, 300}, {500, 400}}}},
                    .scans = {{.time_msec = 1000, .peaks = {PeakAt(400, 7)}, .profile = RunProfile{390, {1}}},
                              {.event = 2, .channel = 1, .time_msec = 1100},
                              {.event = 2, .channel = 2, .time_msec = 1200}}};
  for (const bool isQueried : {false, true}) {
    // Each pass opens the run afresh, so the pass with a query can't profit from what the other
    // one did.
    CalibratedFacade stored(run);
    Msec time;
    if (isQueried) {
      ASSERT_OK(stored.facade.ScanNoToRetentionTime(time, stored.map, 2));
    }
    ASSERT_OK(stored.facade.TidyStream(stored.map));
    ASSERT_OK(stored.facade.CommitStream(stored.map));

    // The expected bytes are built again from the run, independently of the facade. The flag after
    // the name tells which pass failed.
    for (const auto& [name, content] : RawDataStreams(run)) {
      if (content.empty()) continue;  // An empty stream may get its header.
      EXPECT_EQ(ContentOf(*stored.map.TryFind(name)), content) << std::string(name.begin(), name.end()) << isQueried;
    }
  }
}

}  // namespace
}  // namespace ZERN::Test
