/*
 * Exercises the spectrum requests of the library on one synthetic run: single scans, averages,
 * background subtraction, parent scans and reference ion intensities. SpectrumRun supplies the
 * data, At and Over build requests for one time or a time range, and Centroids and TakeList turn
 * the returned memory into comparable values. The expected numbers follow from the survey
 * intensities 100, 200, 1000, 400 and 600, so a change to the run changes most tests. S_FALSE
 * stands for no data throughout, as distinct from a failure.
 */
#include <cmath>

#include "openwrapper.h"
#include "platform/taskmemory.h"
#include "support/testing.h"
#include "wrapper/spectrumconversion.h"

namespace ZERN::Test {
namespace {

using IOModuleZERN::OwnedMassSpec;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Request = ZERNLIB_S_ZERN_MASS_SPC_LIST;
using Values = std::vector<uint32_t>;

// These are positions in the run's event list, counted from 1, so the two must stay in the same
// order.
enum : int16_t { kSurvey = 1, kDependent, kMrm, kSim, kLate };

// Loop n has a survey scan at n seconds, then a dependent, an MRM and a SIM scan: the scans 4n - 3 to 4n.
TestRun SpectrumRun() {
  using namespace ZERNSpecChromData;
  // The first precursor's scans reach from 2 to 7 and so cover the dependent scans 2 and 6, but
  // not 10. Its m/z lies just above a rounding limit on purpose.
  TestRun run{.events = {{},
                         {.mode = AnalysisMode_MSMS, .survey_event = kSurvey},
                         {.mode = AnalysisMode_MRM, .channels = {{500, 300}, {500, 400}}},
                         {.mode = AnalysisMode_SIM, .channels = {{600}}},
                         {.segment = 3}},
              .precursors = {{.scans = {2, 7}, .mz = 400.00005001}, {.scans = {12}, .mz = 700}}};
  uint32_t time = 0;
  // The survey scans 1, 5, 9, 13 and 17 get these intensities at 400 m/z.
  for (const uint32_t intensity : {100, 200, 1000, 400, 600}) {
    time += 1000;
    // The peak at 50 lies outside the event's range and is large enough to spoil any sum it slips
    // into. Only scan 5, with intensity 200, is saturated.
    run.scans.push_back({.time_msec = time,
                         .peaks = {PeakAt(50, 9999), PeakAt(400, intensity), PeakAt(400.009, 7)},
                         .profile = RunProfile{.start_tick = 390, .samples = {1, 5, 2}},
                         .saturated = intensity == 200});
    run.scans.push_back({.event = kDependent, .time_msec = time + 100, .peaks = {PeakAt(150, intensity)}});
    // The two MRM channels are stored apart but share one scan number, which is why five entries
    // make only four scans.
    run.scans.push_back({.event = kMrm, .channel = 1, .time_msec = time + 200, .peaks = {PeakAt(300.1, 30)}});
    run.scans.push_back({.event = kMrm, .channel = 2, .time_msec = time + 300, .peaks = {PeakAt(400.1, 40)}});
    run.scans.push_back({.event = kSim, .channel = 1, .time_msec = time + 400, .peaks = {PeakAt(600, 60)}});
  }
  // Scan 21 has no peaks and belongs to another segment, so it serves as the case without data.
  run.scans.push_back({.event = kLate, .loop = 6, .time_msec = 6000});
  return run;
}

// A start and end of -1 mean that no range is given.
ZERNLIB_S_ZERN_MASS_SPINFO Place(int32_t time, int32_t start = -1, int32_t end = -1) { return {{}, time, start, end}; }

Request At(int32_t time, int16_t eventNo = kSurvey) {
  return {Place(time), {}, ZERNLIB_REQUEST_SINGLE, ZERNLIB_BACKGROUND_NONE, 0, 0, eventNo};
}

Request Over(int32_t start, int32_t end, int16_t eventNo = kSurvey) {
  return {Place(0, start, end), {}, ZERNLIB_REQUEST_AVERAGED, ZERNLIB_BACKGROUND_NONE, 0, 0, eventNo};
}

// Pairs of an m/z, to three decimals, and its intensity.
std::vector<std::pair<double, int32_t>> Centroids(OwnedMassSpec& spectrum) {
  std::vector<std::pair<double, int32_t>> peaks;
  // The unary plus makes a value of a field, so that no reference is bound to the field itself.
  // The rounding turns 400,009,000,000 into 400009 and then into 400.009.
  for (const auto& point : std::span(+spectrum->centroid_points, spectrum->centroid_count))
    peaks.emplace_back(std::round(static_cast<double>(point.mz) / 1e6) / 1e3, +point.intensity);
  return peaks;
}

Values List(const uint32_t* values, int32_t count) { return {values, values + count}; }

// Takes ownership of a returned list, which must not be null. The values are copied into the
// result before the two owners free the array and the header.
template <class Header>
Values TakeList(Header* pList) {
  const TaskMemoryPtr<Header> ptrList(pList);
  const TaskMemoryPtr<uint32_t> ptrValues(+pList->values);
  return List(pList->values, pList->count);
}

TEST(Spectra, AScanIsCalibratedAndCutToItsEventsRange) {
  OpenWrapper wrapper(SpectrumRun());
  OwnedMassSpec spectrum;
  // Time 3050 matches no scan exactly. The survey scan at 3000 is chosen although the dependent
  // one at 3100 is just as near, because the event is given.
  ASSERT_OK(ZERNRawData_GetSpectrum(wrapper, &*spectrum, 3050, kSurvey, 0, true));
  EXPECT_THAT(Centroids(spectrum), ElementsAre(Pair(400, 1000), Pair(400.009, 7)));
  // The total of 1007 is 1000 + 7, without the 9999 of the peak at 50.
  EXPECT_EQ(std::tuple(+spectrum->scan_no, +spectrum->retention_time, +spectrum->total_intensity,
                       +spectrum->base_peak_intensity, +spectrum->profile_max_intensity, +spectrum->precursor->mass),
            std::tuple(9, 3000, 1007, 1000, 5, 0));

  OwnedMassSpec mrm;
  ASSERT_OK(ZERNRawData_GetSpectrumByScanNo(wrapper, &*mrm, 7, 0, false));
  // Both channels come back as one spectrum, at the m/z of the channels and not at the measured
  // 300.1 and 400.1.
  EXPECT_THAT(Centroids(mrm), ElementsAre(Pair(300, 30), Pair(400, 40)));
  OwnedMassSpec dependent;
  ASSERT_OK(ZERNRawData_GetSpectrumByScanNo(wrapper, &*dependent, 6, 0, false));
  // The precursor is given in units of 1e-4: 400.00005001 is 4,000,000.5001 units and rounds up.
  EXPECT_EQ(+dependent->precursor->mass, 4'000'001);
}

TEST(Spectra, NoDataGivesTheEmptyRecordAndAFailureGivesNothing) {
  OpenWrapper wrapper(SpectrumRun());
  ZERNLIB_S_ZERN_MASS_SPEC spectrum = {};
  const auto description = [&] { return std::tuple(+spectrum.event_no, +spectrum.segment_no, +spectrum.state); };
  // Survey scans lie at 1000 and 2000, so this range falls between them.
  Request request = Over(1001, 1999);
  EXPECT_HR(ZERNRawData_GetSpcListSpectrum(wrapper, &spectrum, &request, 0, 0, nullptr, true), S_FALSE);
  EXPECT_EQ(description(), std::tuple(kSurvey, 1, 2));
  EXPECT_HR(ZERNRawData_GetSpectrum(wrapper, &spectrum, 1000, kLate, 0, true), S_FALSE);

  request = At(1000);
  const ZERNLIB_S_SPEC_SUBTRACT_INFO ofNoKind = {};
  EXPECT_HR(ZERNRawData_GetSpectrum(wrapper, &spectrum, 1000, 0, 0, true), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetSpectrum(wrapper, &spectrum, 1000, kSurvey, 2, true), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetSpcListSpectrum(wrapper, &spectrum, &request, 0, 1, nullptr, true), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetSpcListSpectrum(wrapper, &spectrum, &request, 0, 1, &ofNoKind, true), E_INVALIDARG);
  request.kind = 2;
  EXPECT_HR(ZERNRawData_GetSpcListSpectrum(wrapper, &spectrum, &request, 0, 0, nullptr, true), E_FAIL);
  // Event 5 and segment 3 come from the kLate request above. The five failures after it left the
  // record as it was.
  EXPECT_EQ(description(), std::tuple(kLate, 3, 2));
}

TEST(Spectra, EachBackgroundModeSubtractsItsScans) {
  struct Case {
    int16_t mode;
    ZERNLIB_S_ZERN_MASS_SPINFO background;
    int16_t scan_count;
    Values scans;
    // What remains of the 1000 of scan 9.
    int32_t left;
  };
  // The scans' mean is subtracted in modes 1 to 3: scans 1 and 5 give (100 + 200) / 2 = 150, which
  // leaves 850. A count of -1 takes one scan. Mode 4 interpolates between scans before the range's
  // start and after its end: at 2500, a quarter of the way from 200 at 2000 to 400 at 4000, the
  // background is 250 and 750 remains. At 2000 the later scans have no weight and are not listed.
  // Mode 7 still subtracts scan 1.
  const Case cases[] = {
      {0, Place(1000), 1, {}, 1000},
      {1, Place(2000), 3, {1, 5}, 850},
      {2, Place(4000), 2, {13, 17}, 500},
      {2, Place(4000), -1, {13}, 600},
      {3, Place(0, 1000, 2000), 0, {1, 5}, 850},
      {3, Place(0, 1001, 1002), 0, {}, 1000},
      {4, Place(2500, 2000, 4000), 1, {5, 13}, 750},
      {4, Place(2000, 2000, 4000), 2, {1, 5}, 850},
      {4, Place(5000, 2000, 2000), 2, {17}, 400},
      {7, Place(1000), 3, {1}, 900},
  };
  OpenWrapper wrapper(SpectrumRun());
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    Request request = At(3000);
    request.background_mode = c.mode;
    request.background = c.background;
    request.background_scan_count = c.scan_count;
    OwnedMassSpec spectrum;
    ASSERT_OK(ZERNRawData_GetSpcListSpectrum(wrapper, &*spectrum, &request, 0, 0, nullptr, false));
    EXPECT_EQ(List(spectrum->background_scans, spectrum->background_scan_count), c.scans);
    EXPECT_EQ(+spectrum->base_peak_intensity, c.left);
    EXPECT_EQ(+spectrum->profile_count, 0);
  }
}

TEST(Spectra, FurtherBackgroundsCountOnlyWhereTheyHaveScans) {
  OpenWrapper wrapper(SpectrumRun());
  const Request request = At(3000);
  // The first entry has no scans, the second finds scan 1 with 100, and the third averages scans
  // 13 and 17 to 500, its range taking precedence over its time. Two entries leave 1000 - 100 =
  // 900, three leave 400.
  const ZERNLIB_S_SPEC_SUBTRACT_INFO infos[] = {
      {2, {}, Place(-1), {}}, {2, {}, Place(1000), {}}, {2, {}, Place(1000, 4000, 5000), {}}};
  for (const auto& [count, kind, left] : {std::tuple<int16_t, int, int>(2, 1, 900), {3, 6, 400}}) {
    OwnedMassSpec spectrum;
    ASSERT_OK(ZERNRawData_GetSpcListSpectrum(wrapper, &*spectrum, &request, 0, count, infos, false));
    // The count includes the entry without scans, while the kind reflects only those that had
    // some.
    EXPECT_EQ(std::tuple(+spectrum->kind, +spectrum->base_peak_intensity, +spectrum->subtract_info_count),
              std::tuple(kind, left, count));
  }
}

// The range spans all five dependent scans, but scan 10 no longer has the precursor of scans 2 and
// 6. The mean is (100 + 200) / 2 = 150.
TEST(Spectra, AnAverageOfDependentScansEndsWithItsPrecursor) {
  OpenWrapper wrapper(SpectrumRun());
  const Request request = Over(0, 9000, kDependent);
  OwnedMassSpec spectrum;
  ASSERT_OK(ZERNRawData_GetSpcListSpectrum(wrapper, &*spectrum, &request, 0, 0, nullptr, false));
  EXPECT_THAT(List(spectrum->averaged_scans, spectrum->averaged_scan_count), ElementsAre(2, 6));
  EXPECT_THAT(Centroids(spectrum), ElementsAre(Pair(150, 150)));
}

TEST(Spectra, AScanListIsAveragedInTheStoredFormatAndGetsItsTimes) {
  TestMeasurement measurement(SpectrumRun());
  Bytes& format = measurement.settings[u"Spc Format Param"] = Pack(uint16_t{128});
  Patch(format, 28, int32_t{700});
  Patch(format, 48, int16_t{1});
  OpenWrapper wrapper(measurement);

  // The order is descending on purpose, as the times must come back in the order of the request.
  uint32_t scanNos[] = {9, 5, 1};
  const ZERNLIB_S_MS_AVERAGED_SCANLIST list = {3, scanNos};
  ZERNLIB_S_RETENSION_TIMELIST* pTimes = nullptr;
  ZERNLIB_S_LOOP_TIMELIST* pLoopTimes = nullptr;
  OwnedMassSpec spectrum;
  ASSERT_OK(ZERNRawData_GetAveragedScanData(wrapper, &*spectrum, &list, &pTimes, &pLoopTimes, 0, false));
  // Scan 5 is saturated and stays out of the mean, (1000 + 100) / 2 = 550, yet it keeps its place
  // in both time lists.
  EXPECT_THAT(Centroids(spectrum), ElementsAre(Pair(400, 550)));
  EXPECT_EQ(+spectrum->averaged, 1);
  EXPECT_THAT(TakeList(pTimes), ElementsAre(3000, 2000, 1000));
  EXPECT_THAT(TakeList(pLoopTimes), ElementsAre(1000, 1000, 1000));
}

// A single scan and an averaged list both answer S_FALSE here but fill the record differently. The
// averaged request still allocates its time lists, which the caller has to free.
TEST(Spectra, AScanWithoutCentroidsIsNoDataUnlessItsProfileIsAskedFor) {
  const RunScan profileOnly{.time_msec = 2000, .profile = RunProfile{390, {1}}, .has_centroid = false};
  OpenWrapper wrapper(TestRun{.events = {{}}, .scans = {{.time_msec = 1000}, profileOnly}, .format_version = 59});
  OwnedMassSpec spectrum;
  ASSERT_HR(ZERNRawData_GetSpectrumByScanNo(wrapper, &*spectrum, 2, 0, false), S_FALSE);
  EXPECT_EQ(std::pair(+spectrum->event_no, +spectrum->state), std::pair(0, 2));

  uint32_t scanNo = 2;
  const ZERNLIB_S_MS_AVERAGED_SCANLIST list = {1, &scanNo};
  ZERNLIB_S_RETENSION_TIMELIST* pTimes = nullptr;
  ZERNLIB_S_LOOP_TIMELIST* pLoopTimes = nullptr;
  ASSERT_HR(ZERNRawData_GetAveragedScanData(wrapper, &*spectrum, &list, &pTimes, &pLoopTimes, 0, false), S_FALSE);
  EXPECT_EQ(std::pair(+spectrum->averaged, +spectrum->state), std::pair(1, 0));
  EXPECT_THAT(TakeList(pTimes), ElementsAre(2000));
  EXPECT_EQ(TakeList(pLoopTimes).size(), 1u);
  EXPECT_OK(ZERNRawData_GetSpectrumByScanNo(wrapper, &*spectrum, 2, 0, true));
}

TEST(Spectra, ParentsAreFoundForDependentScansOfOneSurveyEvent) {
  TestRun run = SpectrumRun();
  run.events.push_back({.mode = ZERNSpecChromData::AnalysisMode_MSMS, .survey_event = kLate});
  // This becomes scan 22, whose parent event differs from that of scan 2.
  run.scans.push_back({.event = 6, .loop = 6, .time_msec = 6100});
  OpenWrapper wrapper(run);
  ZERNLIB_S_MS_AVERAGED_SCANLIST* pParents = nullptr;
  // The list is taken by value because the request needs a pointer to values that are not const.
  const auto find = [&](Values scanNos) {
    const ZERNLIB_S_MS_AVERAGED_SCANLIST list = {static_cast<int16_t>(scanNos.size()), scanNos.data()};
    return ZERNRawData_GetParentScanList(wrapper, &pParents, &list);
  };
  EXPECT_HR(find({}), E_INVALIDARG);
  // Scan 1 is itself a survey scan and scan 99 does not exist: neither has a parent, and one such
  // scan is enough to give no list at all.
  EXPECT_HR(find({2, 1}), S_FALSE);
  EXPECT_HR(find({2, 99}), S_FALSE);
  EXPECT_HR(find({2, 22}), E_FAIL);
  EXPECT_EQ(pParents, nullptr);
  ASSERT_OK(find({10, 2, 2}));
  // Scan 2 was named twice and after scan 10, but the parents come back sorted and once each.
  EXPECT_THAT(TakeList(pParents), ElementsAre(1, 9));
}

// The target's intensity, then those of the identification ranges.
HRESULT Measure(std::vector<double>& intensities, ZERNLibWrapper* wrapper, const Request& request,
                const std::vector<int32_t>& starts, const std::vector<int32_t>& ends) {
  // Entry 0 is the target and the rest are identification ranges, so both vectors need at least
  // two entries.
  const ZERNLIB_S_IDENT_MASS_LIST list = {0, &starts[1], &ends[1]};
  ZERNLIB_S_ACT_INT* pResult = nullptr;
  const HRESULT hr = ZERNRawData_GetReferenceIonIntensityBySpectrum(
      wrapper, &request, starts[0], ends[0], &list, static_cast<int32_t>(starts.size() - 1), 0, &pResult);
  const TaskMemoryPtr<ZERNLIB_S_ACT_INT> ptrResult(pResult);
  intensities.clear();
  if (!pResult) return hr;

  // The count is that of the ranges asked for, even when it exceeds the fixed number of result
  // slots read below.
  EXPECT_EQ(+pResult->ident_count, std::ssize(starts) - 1);
  intensities.push_back(+pResult->target_intensity);
  for (int i = 0; i < ZERNLIB_MAX_IDENT_INTENSITIES; ++i) intensities.push_back(+pResult->ident_intensities[i]);
  return hr;
}

TEST(Spectra, ReferenceIonsAreWindowsOrTransitions) {
  OpenWrapper wrapper(SpectrumRun());
  std::vector<double> found;
  // The range from 500 down to 300 works in either order. A start of 0 with a negative end sums
  // all peaks, 9999 + 100 + 7 = 10106, including the one outside the event's range. Six ranges are
  // passed but only five have a slot.
  EXPECT_OK(Measure(found, wrapper, At(1000), {4'000'000, 4'000'050, 5'000'000, 0, 4'000'000, -1, 0},
                    {0, 0, 3'000'000, -5, -1, 0, 0}));
  EXPECT_THAT(found, ElementsAre(100, 107, 107, 10106, 0, 0));
  // For MRM the start is the precursor and the negated end the product, so 500 with -400 picks the
  // channel with 40. INT32_MIN has no positive counterpart and must match nothing.
  EXPECT_OK(Measure(found, wrapper, At(1200, kMrm), {5'000'000, 5'000'000, 5'000'000, 3'000'000},
                    {-4'000'000, -3'000'000, INT32_MIN, 0}));
  EXPECT_THAT(found, ElementsAre(40, 30, 0, 0, 0, 0));

  EXPECT_HR(Measure(found, wrapper, At(1400, kSim), {0, 0}, {0, 0}), E_FAIL);
  EXPECT_HR(Measure(found, wrapper, At(1000, kLate), {0, 0}, {0, 0}), S_FALSE);
  EXPECT_THAT(found, IsEmpty());
}

// Scan 5 is saturated and left out, so the answer is 1000 - 100 = 900. Were it counted, (200 +
// 1000) / 2 - 100 = 500 would show the error.
TEST(Spectra, AFailedStorageCallGivesAFailureOrTheRightAnswer) {
  TestMeasurement measurement(SpectrumRun());
  Patch(measurement.settings[u"Spc Format Param"], 48, int16_t{1});
  OpenWrapper wrapper(measurement);
  Request request = Over(2000, 3000);
  request.background_mode = ZERNLIB_BACKGROUND_BEFORE;
  request.background = Place(1000);

  uint64_t call = 0;
  do {
    wrapper.Reopen();
    wrapper.Faults().FailCall(++call);
    OwnedMassSpec spectrum;
    const HRESULT hr = ZERNRawData_GetSpcListSpectrum(wrapper, &*spectrum, &request, 0, 0, nullptr, true);
    // The loop ends with the first call number that is never reached, so its last round also
    // checks an undisturbed request.
    EXPECT_EQ(+spectrum->base_peak_intensity, FAILED(hr) ? 0 : 900) << call;
  } while (wrapper.Faults().HasFailed());
}

}  // namespace
}  // namespace ZERN::Test
