/*
 * Defines what the benchmarks time and writes the measurement files they run on. A suite sets
 * library jobs against a plain read or write of the file. Work is split in two: a Prepare does the
 * untimed setup and returns a closure, and that closure is timed and called again and again, so it
 * must leave nothing behind that disturbs the next call. The query functions check the size of
 * their answer before they free it, so a job cannot look fast by returning too little.
 */
#include "jobs.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <numeric>
#include <span>
#include <stdexcept>

#include "fixtures/acquisition.h"
#include "fixtures/testmeasurement.h"
#include "iomodulezern/iomodulezern.h"
#include "measurements.h"
#include "platform/compoundfile.h"
#include "support/temporaryfolder.h"

namespace ZERN::Bench {
namespace {

using std::filesystem::path;

constexpr uint16_t kPositive = 0;
constexpr size_t kChunkBytes = 256 << 10;

// Throws in release builds too, where an assert would vanish and a short answer would be timed as
// a good one.
void Require(bool condition) {
  if (!condition) throw std::runtime_error("The job did not get its whole answer");
}

// The baselines.

Work ReadPlainly(const path& file, uint32_t) {
  // The buffer is allocated during preparation and kept in the closure, so its cost stays out of
  // the timing.
  return [file, buffer = std::vector<char>(kChunkBytes)]() mutable {
    // A failed open gives -1, read on that gives -1 as well, and the check after the loop then
    // throws.
    const int descriptor = open(file.c_str(), O_RDONLY);
    ssize_t count = 0;
    do {
      count = read(descriptor, buffer.data(), buffer.size());
    } while (count > 0);
    Require(count == 0 && close(descriptor) == 0);
  };
}

// A commit reaches the disk, so this does too.
Work WritePlainly(const path& file, uint32_t) {
  return [copy = path(file) += ".copy", content = Test::ReadFile(file)] {
    // The open below has no O_TRUNC, so an earlier copy has to go first. Removing a file that is
    // absent is no error.
    std::filesystem::remove(copy);
    const int descriptor = open(copy.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    for (size_t offset = 0; offset < content.size(); offset += kChunkBytes) {
      // The last chunk is what remains: 600,000 bytes go out as 262,144, 262,144 and 75,712.
      const size_t size = std::min(kChunkBytes, content.size() - offset);
      Require(std::cmp_equal(write(descriptor, &content[offset], size), size));
    }
    Require(fsync(descriptor) == 0 && close(descriptor) == 0);
  };
}

// The jobs of a host. Each starts by opening the file, and ends with everything released.

Prepare AsHost(void (*query)(ZERNLibWrapper* wrapper, uint32_t size)) {
  // Preparation only copies the path and the size into the closure, because the path reference may
  // not outlast it. Opening the storages is part of the timed work.
  return [query](const path& file, uint32_t size) -> Work {
    return [=] {
      IStorage* root = nullptr;
      IStorage* raw = nullptr;
      IStorage* tuning = nullptr;
      IStorage* settings = nullptr;
      ThrowIfFailed(ZERNStorage_Open(file.c_str(), &root));
      ThrowIfFailed(ZERNStorage_OpenChild(root, "Raw Data", &raw));
      ThrowIfFailed(ZERNStorage_OpenChild(root, "Tuning", &tuning));
      ThrowIfFailed(ZERNStorage_OpenChild(root, "Settings", &settings));
      ZERNStorage_Release(root);

      ZERNLibWrapper* wrapper = nullptr;
      ThrowIfFailed(ZERNLibWrapper_Create(raw, tuning, settings, &wrapper));
      query(wrapper, size);
      ZERNLibWrapper_Destroy(wrapper);
    };
  };
}

void Free(std::initializer_list<void*> blocks) {
  for (void* block : blocks) CoTaskMemFree(block);
}

// Expects one point for each scan and at least one above zero, then frees the points. The struct
// itself belongs to the caller.
void CheckAndFree(const ZERNLIB_S_ZERN_MASS_CHROM& chromatogram, uint32_t scanCount) {
  Require(std::cmp_equal(+chromatogram.point_count, scanCount) && chromatogram.max_intensity > 0);
  CoTaskMemFree(chromatogram.points);
}

void Free(const ZERNLIB_S_ZERN_MASS_SPEC& spectrum) {
  Free({spectrum.all_scans, spectrum.centroid_scans, spectrum.profile_scans, spectrum.background_scans,
        spectrum.averaged_scans, spectrum.precursor, spectrum.centroid_points, spectrum.profile_points,
        spectrum.subtract_infos});
}

// The event is a template argument so that GetTic<1> is still a plain function that AsHost can
// take. In the MRM suite the count passed in is that of loops: event 250 has six channels in each
// of 100 loops, yet its TIC must have 100 points.
template <int16_t kEventNo>
void GetTic(ZERNLibWrapper* wrapper, uint32_t scanCount) {
  ZERNLIB_S_ZERN_MASS_CHROM tic{};
  ThrowIfFailed(ZERNRawData_GetTIC(wrapper, &tic, 0, 0, kEventNo, kPositive));
  CheckAndFree(tic, scanCount);
}

void GetOneMc(ZERNLibWrapper* wrapper, uint32_t scanCount) {
  ZERNLIB_S_ZERN_MASS_CHROM mc{};
  ThrowIfFailed(ZERNRawData_GetMC(wrapper, &mc, 0, 0, 499'5000, 500'5000, 1, kPositive, 0));
  CheckAndFree(mc, scanCount);
}

void GetHundredMcs(ZERNLibWrapper* wrapper, uint32_t scanCount) {
  constexpr int16_t kCount = 100;
  int32_t starts[kCount];
  int32_t ends[kCount];
  // Windows one m/z wide, 18 m/z apart: the first is 110 to 111, the last 1,892 to 1,893, within
  // the range that CentroidRun fills.
  for (int32_t i = 0; i < kCount; ++i) {
    starts[i] = (110 + 18 * i) * 1'0000;
    ends[i] = starts[i] + 1'0000;
  }

  ZERNLIB_S_CHROM_ARRAY array{};
  ThrowIfFailed(ZERNRawData_GetMultiMC(wrapper, &array, kCount, 0, 0, starts, ends, 1, 1, kPositive));
  Require(array.count == kCount);
  for (const auto& mc : std::span(array.chromatograms, kCount)) CheckAndFree(mc, scanCount);
  CoTaskMemFree(array.chromatograms);
}

void GetEverySpectrum(ZERNLibWrapper* wrapper, uint32_t scanCount) {
  for (uint32_t scanNo = 1; scanNo <= scanCount; ++scanNo) {
    ZERNLIB_S_ZERN_MASS_SPEC spectrum{};
    ThrowIfFailed(ZERNRawData_GetSpectrumByScanNo(wrapper, &spectrum, scanNo, kPositive, false));
    Require(spectrum.centroid_count == kPeaksPerScan);
    // Freed within the loop, so peak memory reflects one spectrum and not the whole run.
    Free(spectrum);
  }
}

void GetAverage(ZERNLibWrapper* wrapper, uint32_t scanCount) {
  std::vector<uint32_t> scanNos(scanCount);
  std::iota(scanNos.begin(), scanNos.end(), 1);
  // The count is narrowed to 16 bits, so a run may have at most 32,767 scans here.
  const ZERNLIB_S_MS_AVERAGED_SCANLIST scans{static_cast<int16_t>(scanCount), scanNos.data()};

  ZERNLIB_S_ZERN_MASS_SPEC spectrum{};
  ZERNLIB_S_RETENSION_TIMELIST* pTimes = nullptr;
  ZERNLIB_S_LOOP_TIMELIST* pLoopTimes = nullptr;
  ThrowIfFailed(ZERNRawData_GetAveragedScanData(wrapper, &spectrum, &scans, &pTimes, &pLoopTimes, kPositive, true));
  Require(std::cmp_equal(+spectrum.profile_scan_count, scanCount) &&
          std::cmp_greater(+spectrum.profile_count, kSamplesPerProfile * 99 / 100));
  Free(spectrum);
  // The list is built before Free runs, so both values pointers are read while their structs still
  // exist.
  Free({pTimes->values, pTimes, pLoopTimes->values, pLoopTimes});
}

void GetPrecursors(ZERNLibWrapper* wrapper, uint32_t resultCount) {
  const int32_t surveyKeyId = 101;
  const ZERNLIB_S_SEGMENT_PARAM segment{1, &surveyKeyId, 0, 0};
  const ZERNLIB_S_SEGMENT_ARRAY segments{1, &segment};
  ZERNLIB_S_DDA_PRECURSOR_FILTER storedFilter{};

  ZERNLIB_S_PRECURSOR_RESULT result{};
  ThrowIfFailed(ZERNRawData_GetPrecursorList(wrapper, true, &storedFilter, &segments, 0, 0, INT32_MAX, &result));
  // Each precursor lasts for two loops, so 20,000 results must merge into 10,000.
  Require(result.count == 1 && std::cmp_equal(+result.surveys->dependent_count, resultCount / 2));
  for (const auto& dependent : std::span(result.surveys->dependents, resultCount / 2))
    Free({dependent.times, dependent.scans, dependent.fixed_list32, dependent.fixed_list64});
  Free({result.surveys->dependents, result.surveys->times, result.surveys});
}

// The job of the instrument's side, from the firmware's blocks to the committed file.

Work Acquire(const path& file, uint32_t scanCount) {
  Test::TestRun run = CentroidRun(scanCount);
  std::vector<Test::AcquisitionDataPtr> spectra;
  for (const Test::FirmwareScan& scan : FirmwareScansOf(run)) spectra.push_back(MakeAcquisitionData(scan));
  // The spectra have been made from the peaks by now. Assigning a new vector gives up their
  // memory, which clear() would keep.
  for (Test::RunScan& scan : run.scans) scan.peaks = std::vector<Test::RunPeak>();

  return [copy = path(file) += ".copy", run = std::move(run), spectra = std::move(spectra)] {
    std::filesystem::remove(copy);
    // Locals are destroyed in reverse order, so the map and the library go before the root
    // storage.
    CComPtr<IStorage> ptrRoot;
    CZERNRawDataLibMain lib;
    MapStreamInfo map;
    ThrowIfFailed(CreateCompoundFile(copy, ptrRoot));
    ThrowIfFailed(Test::CreateStreamMap(map, lib, *ptrRoot));
    ThrowIfFailed(StartAcquisition(lib, run));
    for (const Test::AcquisitionDataPtr& ptrSpectrum : spectra)
      ThrowIfFailed(lib.AddAcquisitionData(ptrSpectrum, 1, map));
    ThrowIfFailed(Test::FinishAcquisition(lib, map));
    ThrowIfFailed(ptrRoot->Commit());
  };
}

}  // namespace

// The size counts scans for centroid and profile runs, results for DDA and loops for MRM. Both
// centroid suites lead to the same file name and share one measurement. Their job names must
// differ, because suite, job and size form the key of the results.
std::vector<Suite> AllSuites() {
  const Job read{"reading the file", ReadPlainly};
  return {
      {"centroid",
       CentroidRun,
       10'000,
       read,
       {{"TIC", AsHost(GetTic<1>), 2},
        {"one MC", AsHost(GetOneMc), 3},
        {"100 MCs in one call", AsHost(GetHundredMcs), 5},
        {"every spectrum, one by one", AsHost(GetEverySpectrum), 4}}},
      {"profile", ProfileRun, 240, read, {{"average of all scans", AsHost(GetAverage), 5}}},
      {"DDA", DdaRun, 20'000, read, {{"precursor list", AsHost(GetPrecursors)}}},
      {"MRM", MrmRun, 100, read, {{"TIC of one event", AsHost(GetTic<kMrmEventCount / 2>)}}},
      {"centroid", CentroidRun, 10'000, {"writing the file", WritePlainly}, {{"acquiring and committing", Acquire}}},
  };
}

void WriteMeasurement(const path& file, const Test::TestRun& run) {
  // Sort by m/z, and merge within 0.1 m/z across neighbouring loops.
  Test::Bytes sortFilter = Test::Pack(int16_t{2}, Test::Bytes(30), uint16_t{ZERNLIB_SORT_BY_PRECURSOR_MZ});
  Test::Patch(sortFilter, 48, int16_t{1}, Test::Bytes(8), Test::NmzOf(0.1));

  Test::TestMeasurement measurement(run);
  measurement.settings[u"Precursor Sort Filter Parameter"] = sortFilter;
  measurement.Write(file);
}

}  // namespace ZERN::Bench
