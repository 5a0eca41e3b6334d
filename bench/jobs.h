#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/testrun.h"

namespace ZERN::Bench {

/// What is timed. It throws when it fails or gets less than the whole answer.
using Work = std::function<void()>;

/// Does what is not timed, for a measurement file that holds a run of this size.
using Prepare = std::function<Work(const std::filesystem::path& file, uint32_t size)>;

struct Job {
  std::string name;
  Prepare prepare;
  double bar = 0;  ///< The most that it may take, as a multiple of the baseline. 0 for a job that is only reported.
};

/// A run, the plain file operation that its jobs are measured by, and those jobs.
struct Suite {
  std::string name;
  Test::TestRun (*make_run)(uint32_t size);
  uint32_t size;
  Job baseline;
  std::vector<Job> jobs;
};

std::vector<Suite> AllSuites();

void WriteMeasurement(const std::filesystem::path& file, const Test::TestRun& run);

}  // namespace ZERN::Bench
