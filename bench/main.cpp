// Times every job on its full run and on a tenth of it, and prints the table of docs/performance.md.
// It takes the options of Google Benchmark, such as --benchmark_filter=MC.

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include <benchmark/benchmark.h>

#include "jobs.h"
#include "support/temporaryfolder.h"

namespace ZERN::Bench {
namespace {

// The smaller run shows how a job grows: a time ratio near 10 means time in proportion to the run.
constexpr uint32_t kScale = 10;
constexpr int kRepetitions = 5;
constexpr double kSecondsPerRepetition = 0.2;

// Filled from two sides under the same key: Workshop sets the memory, BestTimeReporter the time. A
// time still at infinity means that the benchmark did not run.
struct Figures {
  double msec = INFINITY;  ///< The best of the repetitions, which is the one least disturbed.
  double megabytes = 0;    ///< By which the resident memory grew at its peak, results included.
};

using FiguresByName = std::map<std::string, Figures>;

// This name, such as centroid/TIC/10000, is the key for registering, for the workshop's cache, for
// the reporter and for the table.
std::string NameOf(const Suite& suite, const Job& job, uint32_t size) {
  return suite.name + "/" + job.name + "/" + std::to_string(size);
}

// A line reads like "VmRSS: 2048 kB". stod skips the blanks and stops at the unit, and the 2,048
// become 2.097 MB. A key that is absent gives NaN, which carries through to the table.
double MegabytesInStatus(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key)) return std::stod(line.substr(key.size())) * 1024 / 1e6;
  return NAN;
}

double MeasurePeakMemory(const Work& work) {
  // Hands freed heap pages back to the system. The work could otherwise reuse them, and its growth
  // would come out too small.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // restarts the high-water mark
  const double before = MegabytesInStatus("VmRSS:");
  work();
  return MegabytesInStatus("VmHWM:") - before;
}

/// Writes each measurement when it is first needed, and keeps the work of one job at a time.
class Workshop {
 public:
  explicit Workshop(FiguresByName& figures) : m_figures(figures) {}

  const Work& GetWork(const Suite& suite, const Job& job, uint32_t size) {
    const std::string name = NameOf(suite, job, size);
    // The library may call a benchmark's function several times, to find the iteration count and
    // for the repetitions. Only the first call prepares the work and measures its memory.
    if (name == m_name) return m_work;

    // Frees what the last job captured before the next one is prepared, so their buffers are not
    // held together.
    m_work = nullptr;
    const std::filesystem::path file = m_folder / (suite.name + std::to_string(size));
    if (!exists(file)) WriteMeasurement(file, suite.make_run(size));
    m_work = job.prepare(file, size);
    m_name = name;
    m_figures[name].megabytes = MeasurePeakMemory(m_work);
    return m_work;
  }

 private:
  FiguresByName& m_figures;
  Test::TemporaryFolder m_folder;
  std::string m_name;
  Work m_work;
};

class BestTimeReporter : public benchmark::BenchmarkReporter {
 public:
  explicit BestTimeReporter(FiguresByName& figures) : m_figures(figures) {}

  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    // Mean, median and deviation arrive in a call of their own and are passed over.
    if (runs.front().run_type != Run::RT_Iteration) return;
    // The function name lacks the suffixes for minimum time and repetitions that the full name
    // has, so it equals NameOf.
    const std::string& name = runs.front().run_name.function_name;
    double& best = m_figures[name].msec;
    for (const Run& run : runs) best = std::min(best, run.GetAdjustedRealTime());
    GetErrorStream() << name << ": " << best << " ms\n";
  }

 private:
  FiguresByName& m_figures;
};

// The closure keeps references to the suite and the job, so the vector in RunAll must stay
// unchanged until the benchmarks have run.
void Register(Workshop& workshop, const Suite& suite, const Job& job, uint32_t size) {
  const auto run = [&workshop, &suite, &job, size](benchmark::State& state) {
    const Work& work = workshop.GetWork(suite, job, size);
    for ([[maybe_unused]] auto iteration : state) work();
  };
  // Real time includes waiting for the disk, which CPU time would leave out.
  benchmark::RegisterBenchmark(NameOf(suite, job, size).c_str(), run)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(kSecondsPerRepetition)
      ->Repetitions(kRepetitions);
}

// Takes a copy of the figures because looking up a missing name inserts an entry. A job whose full
// size was filtered out gets no row. The bar is printed beside the ratio and not enforced.
void PrintTable(const std::vector<Suite>& suites, FiguresByName figures) {
  std::printf("\n| run | job | ms | × baseline | at most | × a tenth of the run | peak MB |\n");
  std::printf("|---|---|--:|--:|--:|--:|--:|\n");
  for (const Suite& suite : suites) {
    const double baseline = figures[NameOf(suite, suite.baseline, suite.size)].msec;
    const auto printRow = [&](const Job& job) {
      const Figures full = figures[NameOf(suite, job, suite.size)];
      const Figures tenth = figures[NameOf(suite, job, suite.size / kScale)];
      if (std::isinf(full.msec)) return;
      const std::string bar = job.bar > 0 ? std::to_string(std::lround(job.bar)) : "";
      std::printf("| %s | %s | %.1f | %.1f | %s | %.1f | %.0f |\n", suite.name.c_str(), job.name.c_str(), full.msec,
                  full.msec / baseline, bar.c_str(), full.msec / tenth.msec, full.megabytes);
    };
    printRow(suite.baseline);
    for (const Job& job : suite.jobs) printRow(job);
  }
}

void RunAll() {
  const std::vector<Suite> suites = AllSuites();
  FiguresByName figures;
  Workshop workshop(figures);
  for (const Suite& suite : suites) {
    for (const uint32_t size : {suite.size / kScale, suite.size}) {
      Register(workshop, suite, suite.baseline, size);
      for (const Job& job : suite.jobs) Register(workshop, suite, job, size);
    }
  }

  BestTimeReporter reporter(figures);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTable(suites, figures);
}

}  // namespace
}  // namespace ZERN::Bench

int main(int argc, char** argv) try {
  // Takes the library's own options out of argv. Whatever remains is reported and gives exit code
  // 2.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  ZERN::Bench::RunAll();
  return 0;
} catch (const std::exception& exception) {
  std::fprintf(stderr, "%s\n", exception.what());
  return 1;
}
