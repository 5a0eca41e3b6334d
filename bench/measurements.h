// The synthetic runs that are timed. Their content is the same every time.
#pragma once

#include <cstdint>

#include "fixtures/testrun.h"

namespace ZERN::Bench {

constexpr uint32_t kPeaksPerScan = 2000;
constexpr uint32_t kSamplesPerProfile = 500'000;
constexpr uint32_t kDependentScansPerLoop = 10;
constexpr int16_t kMrmEventCount = 500;
constexpr int16_t kChannelsPerMrmEvent = 6;

/// One event, with peaks all over 100 to 2,000 m/z.
Test::TestRun CentroidRun(uint32_t scanCount);

/// One event, with uncompressed 16-bit profiles of noise, so that no sample can be skipped.
Test::TestRun ProfileRun(uint32_t scanCount);

/// A survey event and its dependent events. Each dependent scan is a result, and each precursor lasts for two loops.
Test::TestRun DdaRun(uint32_t resultCount);

/// MRM events that are all measured in every loop.
Test::TestRun MrmRun(uint32_t loopCount);

}  // namespace ZERN::Bench
