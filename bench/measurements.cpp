/*
 * Generates the synthetic runs in memory, scan by scan through AddScan, which also sets the clock.
 * Random values come from a generator with its default seed, so the same size gives the same run.
 * The jobs check their answers against the peak, sample and precursor counts laid down here, so
 * the two have to change together.
 */
#include "measurements.h"

#include <random>

namespace ZERN::Bench {
namespace {

using Test::RunScan;
using Test::TestRun;

// The clock follows the count: at 100 ms a step the third scan is at 300. The reference lasts only
// until the next scan is added, which may move the vector.
RunScan& AddScan(TestRun& run, uint32_t scanTimeMsec) {
  RunScan& scan = run.scans.emplace_back();
  scan.time_msec = static_cast<uint32_t>(run.scans.size()) * scanTimeMsec;
  return scan;
}

}  // namespace

TestRun CentroidRun(uint32_t scanCount) {
  std::minstd_rand random;
  const int64_t firstTof = Test::TofOf(100);
  const int64_t spacing = (Test::TofOf(2000) - firstTof) / kPeaksPerScan;

  TestRun run{.events = {{}}};
  for (uint32_t i = 0; i < scanCount; ++i) {
    RunScan& scan = AddScan(run, 100);
    scan.peaks.reserve(kPeaksPerScan);
    for (uint32_t peak = 0; peak < kPeaksPerScan; ++peak) {
      // From 1 to 1,000 parts of 1,001, which is less than the spacing, so the peaks stay in
      // rising order and never coincide.
      const auto jitter = static_cast<int64_t>(1 + random() % 1000) * (spacing / 1001);
      scan.peaks.push_back({firstTof + peak * spacing + jitter, static_cast<uint32_t>(1 + random() % 100'000)});
    }
  }
  return run;
}

TestRun ProfileRun(uint32_t scanCount) {
  std::minstd_rand random;
  TestRun run{.events = {{.mz_range = {50, 4000}}}};
  for (uint32_t i = 0; i < scanCount; ++i) {
    RunScan& scan = AddScan(run, 100);
    scan.peaks = {Test::PeakAt(400, 1000)};
    scan.profile = {.start_tick = 200, .samples = std::vector<uint16_t>(kSamplesPerProfile)};
    for (uint16_t& sample : scan.profile->samples) sample = static_cast<uint16_t>(1 + random() % 4000);
  }
  return run;
}

TestRun DdaRun(uint32_t resultCount) {
  TestRun run{.events = {{}}};
  run.events.resize(1 + kDependentScansPerLoop, {.mode = ZERNSpecChromData::AnalysisMode_MSMS, .survey_event = 1});
  for (uint32_t loop = 0; loop < resultCount / kDependentScansPerLoop; ++loop) {
    AddScan(run, 20).peaks = {Test::PeakAt(400, 1000)};
    for (uint32_t dependent = 0; dependent < kDependentScansPerLoop; ++dependent) {
      RunScan& scan = AddScan(run, 20);
      scan.event = static_cast<int16_t>(2 + dependent);
      scan.peaks = {Test::PeakAt(150, 100 + dependent)};
      // Loops 0 and 1 share an m/z, loops 2 and 3 lie 1 higher, and after 194 loops it starts
      // over. The offset stays below 97, so it never reaches the next dependent, 100 higher.
      const double mz = 200.0 + 100 * dependent + loop / 2 % 97;
      // The count after adding is the scan's own number, from 1: the first dependent follows the
      // survey and is scan 2.
      run.precursors.push_back({.scans = {static_cast<uint32_t>(run.scans.size())}, .mz = mz});
    }
  }
  return run;
}

TestRun MrmRun(uint32_t loopCount) {
  Test::RunEvent event{.mode = ZERNSpecChromData::AnalysisMode_MRM};
  for (int16_t channel = 1; channel <= kChannelsPerMrmEvent; ++channel)
    event.channels.push_back({900, 100.0 * channel});

  TestRun run{.events = std::vector(kMrmEventCount, event)};
  // Starts at 1 because the loop number is also the intensity, which must not be zero.
  for (uint32_t loop = 1; loop <= loopCount; ++loop) {
    for (int16_t eventNo = 1; eventNo <= kMrmEventCount; ++eventNo) {
      for (int16_t channel = 1; channel <= kChannelsPerMrmEvent; ++channel) {
        RunScan& scan = AddScan(run, 2);
        scan.event = eventNo;
        scan.channel = channel;
        scan.peaks = {Test::PeakAt(100.0 * channel, loop)};
      }
    }
  }
  return run;
}

}  // namespace ZERN::Bench
