// Work on several threads gives the results of one.

#include <future>
#include <latch>

#include <tbb/task_arena.h>

#include "fixtures/host/everyoperation.h"
#include "fixtures/host/samplemeasurement.h"
#include "platform/compoundfile.h"
#include "support/temporaryfolder.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

// Opens the three storages anew on each call, so calls share no more than the root. A storage that
// cannot be opened throws.
std::vector<Answer> AskEverything(IStorage& root) {
  CComPtr<IStorage> ptrRaw, ptrTuning, ptrSettings;
  ThrowIfFailed(root.OpenStorage(u"Raw Data", ptrRaw));
  ThrowIfFailed(root.OpenStorage(u"Tuning", ptrTuning));
  ThrowIfFailed(root.OpenStorage(u"Settings", ptrSettings));
  return CallEveryOperation(ptrRaw, ptrTuning, ptrSettings);
}

class Threads : public testing::Test {
 protected:
  CComPtr<IStorage> Open(const TestMeasurement& measurement, std::string_view name) const {
    measurement.Write(m_folder / name);
    CComPtr<IStorage> ptrRoot;
    ThrowIfFailed(OpenCompoundFile(m_folder / name, ptrRoot));
    return ptrRoot;
  }

  // It outlives the storages that a test holds open on its files, since a test's locals are
  // destroyed before the fixture.
  TemporaryFolder m_folder;
};

TEST_F(Threads, WrappersDoNotDisturbEachOther) {
  // These settings pass through values that the whole process shares.
  TestMeasurement other = SampleMeasurement();
  Patch(other.settings[u"Spc Format Param"], 48, int16_t{1});                 // exclude saturated spectra
  Patch(other.settings[u"Precursor Sort Filter Parameter"], 46, int16_t{3});  // at least three scans in a group
  const CComPtr<IStorage> files[] = {Open(SampleMeasurement(), "sample.cfb"), Open(other, "other.cfb")};
  // The expected answers are taken before any thread starts. They must differ, or a mix-up between
  // the files would go unnoticed.
  const std::vector<Answer> expected[] = {AskEverything(*files[0]), AskEverything(*files[1])};
  ASSERT_NE(expected[0], expected[1]);

  constexpr int kThreadCount = 4;
  constexpr int kRounds = 10;
  std::latch start(kThreadCount);
  const auto work = [&](int file) {
    // No thread begins before all four are here, so that their rounds overlap.
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) EXPECT_EQ(AskEverything(*files[file]), expected[file]);
  };
  std::vector<std::future<void>> threads;
  threads.reserve(kThreadCount);
  // std::launch::async is needed: deferred work would start in get(), and the first would wait at
  // the latch for good. Two threads share each file's root.
  for (int i = 0; i < kThreadCount; ++i) threads.push_back(std::async(std::launch::async, work, i % 2));
  // get() also rethrows what a thread has thrown.
  for (std::future<void>& thread : threads) thread.get();
}

TEST_F(Threads, ProfilesDoNotDependOnTheNumberOfThreads) {
  // Long enough to be shared out. The mass correction puts each scan between the samples of the first.
  TestRun run = SampleRun();
  for (RunScan& scan : run.scans) {
    if (!scan.profile) continue;
    scan.profile = {.start_tick = 300, .samples = std::vector<uint16_t>(140 * 512)};
    std::vector<uint16_t>& samples = scan.profile->samples;
    // The values lie between 1 and 1000 and vary with the loop: in loop 1 they begin 1, 920, 839.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint16_t>(1 + i * scan.loop * 7919 % 1000);
  }
  TestMeasurement measurement = SampleMeasurement();
  // Both parts are made from the changed run, so that they describe the same scans.
  measurement.raw = RawDataStreams(run);
  measurement.tuning = TuningStreams(run);
  const CComPtr<IStorage> ptrRoot = Open(measurement, "run.cfb");

  // The calling thread joins the arena, and parallel work inside stays within its slots. With one
  // slot everything runs on the caller.
  const auto askWith = [&](int threadCount) {
    return tbb::task_arena(threadCount).execute([&] { return AskEverything(*ptrRoot); });
  };
  const std::vector<Answer> serial = askWith(1);
  // Equal failures would pass the comparison below, so success is checked first.
  EXPECT_THAT(serial, testing::Each(testing::Field(&Answer::hr, S_OK)));
  EXPECT_EQ(askWith(tbb::task_arena::automatic), serial);
}

}  // namespace
}  // namespace ZERN::Test
