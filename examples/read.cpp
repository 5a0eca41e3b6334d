// Reads the file of demo_acquire as a host would: through the shared library and its public header alone.
//
//   demo_read FILE

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>

#include "iomodulezern/iomodulezern.h"

namespace {

constexpr int16_t kSurveyEvent = 1;
constexpr int16_t kMRMEvent = 3;
constexpr uint16_t kPositive = ZERNLIB_POLARITY_POSITIVE;

// Ends the process on failure, so callers carry on only with good results and need no cleanup
// path.
void Check(HRESULT hr) {
  if (SUCCEEDED(hr)) return;
  std::fprintf(stderr, "Failed with 0x%08X. Set ZERN_DEBUG_LOG=stderr to see where.\n", static_cast<uint32_t>(hr));
  std::exit(1);
}

void Free(std::initializer_list<void*> blocks) {
  for (void* block : blocks) CoTaskMemFree(block);
}

double Seconds(int32_t msec) { return msec / 1e3; }
double Mz(int64_t nmz) { return static_cast<double>(nmz) / 1e9; }

// The root can go as soon as the three children are open. They are passed on to the wrapper and
// not released here, which leaves the caller one handle to destroy.
ZERNLibWrapper* Open(const char* path) {
  IStorage *root = nullptr, *raw = nullptr, *tuning = nullptr, *settings = nullptr;
  Check(ZERNStorage_Open(path, &root));
  Check(ZERNStorage_OpenChild(root, "Raw Data", &raw));
  Check(ZERNStorage_OpenChild(root, "Tuning", &tuning));
  Check(ZERNStorage_OpenChild(root, "Settings", &settings));
  ZERNStorage_Release(root);

  ZERNLibWrapper* run = nullptr;
  Check(ZERNLibWrapper_Create(raw, tuning, settings, &run));
  return run;
}

void PrintSummary(ZERNLibWrapper* run) {
  uint32_t scanCount = 0;
  int32_t time = 0;
  int16_t eventCount = 0;
  Check(ZERNRawData_GetTotalScan(run, &scanCount));
  Check(ZERNRawData_GetTotalTime(run, &time));
  Check(ZERNRawData_GetEventCountInSegment(run, &eventCount, 1));
  std::printf("%u scans of %d events in %.2f s\n\n", scanCount, eventCount, Seconds(time));
}

/// Draws one character for each point, and frees the points.
void Draw(const char* title, const ZERNLIB_S_ZERN_MASS_CHROM& chromatogram) {
  constexpr const char* kBars[] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
  std::string bars;
  // Scales to the eight bars. Adding 1 to the maximum keeps the highest point at index 7, as 100 *
  // 8 / 101 is 7, and avoids a division by zero when the whole trace is zero. The product is
  // 64-bit, so a high intensity does not overflow.
  for (const auto& point : std::span(chromatogram.points, chromatogram.point_count))
    bars += kBars[int64_t{point.intensity} * 8 / (int64_t{chromatogram.max_intensity} + 1)];
  std::printf("%-16s %s up to %d\n", title, bars.c_str(), chromatogram.max_intensity);
  CoTaskMemFree(chromatogram.points);
}

// Masses are in 10^-4 m/z, and a window from 0 to 0 is the whole run.
void PrintChromatograms(ZERNLibWrapper* run) {
  // One struct serves all three calls, because Draw frees its points before the next call fills it
  // again.
  ZERNLIB_S_ZERN_MASS_CHROM chromatogram;
  Check(ZERNRawData_GetTIC(run, &chromatogram, 0, 0, kSurveyEvent, kPositive));
  Draw("TIC", chromatogram);
  // A window 0.02 m/z wide around the second compound's 455.2904.
  Check(ZERNRawData_GetMC(run, &chromatogram, 0, 0, 455'2800, 455'3000, kSurveyEvent, kPositive, 0));
  Draw("m/z 455.29", chromatogram);
  // Here the last argument picks the trace by its channel, so the mass range stays 0 to 0. Channel
  // 3 is the third compound.
  Check(ZERNRawData_GetMC(run, &chromatogram, 0, 0, 0, 0, kMRMEvent, kPositive, 3));
  Draw("MRM channel 3", chromatogram);
}

void PrintSpectrum(ZERNLibWrapper* run, int32_t time) {
  ZERNLIB_S_ZERN_MASS_SPEC spectrum;
  Check(ZERNRawData_GetSpectrum(run, &spectrum, time, kSurveyEvent, kPositive, true));
  std::printf("\nScan %d at %.2f s has %d peaks and %d profile points. The highest peaks:\n", spectrum.scan_no,
              Seconds(spectrum.retention_time), spectrum.centroid_count, spectrum.profile_count);

  const std::span peaks(spectrum.centroid_points, spectrum.centroid_count);
  // Reorders the returned array in place, highest first. Nothing needs its former order before it
  // is freed below.
  std::ranges::sort(peaks, [](const auto& a, const auto& b) { return a.intensity > b.intensity; });
  // first() must not be asked for more than the span holds, so a scan with fewer than three peaks
  // prints what it has.
  for (const auto& peak : peaks.first(std::min<size_t>(peaks.size(), 3)))
    std::printf("  m/z %.4f %6d\n", Mz(peak.mz), peak.intensity);

  // The arrays are separate blocks and are freed one by one. The struct itself is on the stack.
  Free({spectrum.all_scans, spectrum.centroid_scans, spectrum.profile_scans, spectrum.background_scans,
        spectrum.averaged_scans, spectrum.precursor, spectrum.centroid_points, spectrum.profile_points,
        spectrum.subtract_infos});
}

void PrintPrecursors(ZERNLibWrapper* run) {
  constexpr int32_t kKeyIds[] = {1, 2, 3};  // of the method's events
  // The last loop starts at 60 s and its scans begin before 61 s, so this covers the whole run.
  constexpr int32_t kEndTime = 61'000;
  const ZERNLIB_S_SEGMENT_PARAM segment = {std::size(kKeyIds), kKeyIds, 0, kEndTime};
  const ZERNLIB_S_SEGMENT_ARRAY segments = {1, &segment};
  ZERNLIB_S_DDA_PRECURSOR_FILTER filter{};
  // The other fields stay zero, as the conditions are to come from the settings stored in the
  // file.
  filter.param_source = ZERNLIB_FILTER_FROM_STORAGE;
  ZERNLIB_S_PRECURSOR_RESULT result;
  Check(ZERNRawData_GetPrecursorList(run, true, &filter, &segments, 0, 0, kEndTime, &result));

  std::printf("\nPrecursors:\n");
  // Memory is freed from the inside out: a precursor's arrays once it is printed, then the arrays
  // of its survey, and the surveys last. Freeing an outer block sooner would lose the pointers to
  // the inner ones.
  for (const auto& survey : std::span(result.surveys, result.count)) {
    for (const auto& precursor : std::span(survey.dependents, survey.dependent_count)) {
      std::printf("  m/z %.4f, charge %d, %d MS/MS scans from %.2f to %.2f s\n", Mz(precursor.precursor_mz),
                  precursor.charge_state, precursor.scan_count, Seconds(precursor.times[0]),
                  Seconds(precursor.times[1]));
      Free({precursor.times, precursor.scans, precursor.fixed_list32, precursor.fixed_list64});
    }
    Free({survey.dependents, survey.times});
  }
  CoTaskMemFree(result.surveys);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: demo_read FILE\n");
    return 1;
  }
  // The functions that print results also free them, so only the wrapper is left to destroy, after
  // the last query.
  ZERNLibWrapper* run = Open(argv[1]);
  PrintSummary(run);
  PrintChromatograms(run);
  // At 19 s the survey scan of loop 19 begins, four seconds after the first compound's apex and
  // five before the second's.
  PrintSpectrum(run, 19'000);
  PrintPrecursors(run);
  ZERNLibWrapper_Destroy(run);
}
