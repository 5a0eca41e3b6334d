/*
 * Checks the precursor list, in which dependent scans are filtered and those with nearly equal
 * precursors merged into groups. DdaMeasurement provides five survey and dependent scan pairs with
 * known masses, intensities and times, and AcceptingAll a request that lets them all through, so
 * each test narrows one thing and compares the scan numbers left. PrecursorList makes the call,
 * keeps the answer and frees it. Settings come either from the request or from the stored streams,
 * and both ways are covered, as are failures and use on two threads.
 */
#include <cmath>
#include <thread>

#include "MassDDAFilterParameter.pb.h"
#include "ZERNParameters.pb.h"
#include "openwrapper.h"
#include "platform/message.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using Filter = ZERNLIB_S_DDA_PRECURSOR_FILTER;
using Groups = std::vector<std::vector<uint32_t>>;

constexpr char16_t kSortFilterStream[] = u"Precursor Sort Filter Parameter";
constexpr char16_t kDdaFilterStream[] = u"DDA Filter Parameter";

// The padding puts the sort item at byte 32, the least number of scans at 46 and the merge band at
// 58, the last in units of 1e-9 m/z.
Bytes SortFilter(int16_t version, uint16_t sortItem, double mergeBand, int16_t minScans = 0) {
  return Pack(version, Bytes(30), sortItem, Bytes(12), minScans, int16_t{1}, Bytes(8), NmzOf(mergeBand), Bytes(64));
}

// Five loops of a survey and a dependent scan. Scan n lies at n seconds, and each dependent scan is a result.
TestMeasurement DdaMeasurement(uint32_t analysisStartTime = 5, uint32_t analysisEndTime = 60000) {
  // The precursors 500.0 and 500.3 differ by 0.3, so a band of 0.5 merges them and one of 0.2 does
  // not. The select_index of the third and fourth refers to the include_Ion list below: index 1 is
  // 300 and index 0 is 400.
  TestRun run{
      .events = {{.polarity = ZERN_POLARITY_NEGA},
                 {.mode = ZERNSpecChromData::AnalysisMode_MSMS, .polarity = ZERN_POLARITY_NEGA, .survey_event = 1}},
      .precursors = {{.scans = {2}, .mz = 500.0, .charge = 2},
                     {.scans = {4}, .mz = 500.3, .charge = 2},
                     {.scans = {6}, .mz = 300, .select_method = 1, .select_index = 1, .monoisotopic = false},
                     {.scans = {8}, .mz = 400, .select_method = 1, .select_index = 0},
                     {.scans = {10}, .mz = 700, .select_method = 2, .select_index = 2}}};
  for (uint32_t scanNo = 1; scanNo <= 10; ++scanNo) {
    // Odd scans belong to survey event 1 and even ones to event 2. Intensities are ten times the
    // scan number, so a threshold separates scans in a predictable way, and scan 4 alone is
    // saturated.
    run.scans.push_back({.event = static_cast<int16_t>(2 - scanNo % 2),
                         .time_msec = 1000 * scanNo,
                         .peaks = {PeakAt(200, 10 * scanNo)},
                         .saturated = scanNo == 4});
  }

  ZERNParameters method;
  // The message begins after 64 bytes, which are skipped here and put back as zeros when the
  // changed method is stored.
  EXPECT_TRUE(ParseMessage(method, ByteSpan(MethodStream(run)).subspan(64)));
  // Merging adds to the survey's entry and keeps what the fixture put there, such as its key ID.
  method.mutable_event_array()->mutable_event_array(0)->MergeFrom(FromText<EventParam>(R"(
      compoundName: "survey"
      dda_config { include_Ion { includeMz_nmz: 400000000000 } include_Ion { includeMz_nmz: 300000000000 } })"));
  method.mutable_event_array()->mutable_event_array(0)->set_analysis_starttime(analysisStartTime);
  method.mutable_event_array()->mutable_event_array(0)->set_analysis_endtime(analysisEndTime);

  TestMeasurement measurement(run);
  measurement.raw[u"Mass Parameters"] = Pack(Bytes(64), Serialized(method));
  measurement.settings[kSortFilterStream] = SortFilter(2, ZERNLIB_SORT_BY_SCAN, 0.2);
  return measurement;
}

// The select_ fields are 1 because 0 rejects the precursors chosen in that way. The masks have a
// bit for each value: in 0x1FF, bit 1 admits charge 2, and in the 3 for monoisotopic, bit 1 admits
// the precursors that are not. The merge band stays 0, so the five precursors remain apart.
Filter AcceptingAll() {
  Filter filter{};
  filter.param_source = ZERNLIB_FILTER_FROM_REQUEST;
  filter.sort_item = ZERNLIB_SORT_BY_SCAN;
  filter.merge_max_skip_scan_loops = 1;
  filter.all_precursors = ZERNLIB_FILTER_ALL_MZ;
  filter.charge_state_mask = 0x1FF;
  filter.monoisotopic_mask = 3;
  filter.select_intensity = filter.select_include_ion = filter.select_spectrum_pattern = 1;
  filter.end_time = 1e300;
  return filter;
}

/// Asks for a segment without survey events and then for the one with both events, and frees the answer.
struct PrecursorList {
  PrecursorList(ZERNLibWrapper* wrapper, Filter request, bool isFiltering = true, double startRt = 0,
                double endRt = 1e9)
      : filter(request) {
    // The first segment takes just 102, the dependent event, and so contributes no survey. This is
    // why the survey found is expected in segment 2.
    const int32_t keyIds[] = {102, 101};
    const ZERNLIB_S_SEGMENT_PARAM segments[] = {{1, keyIds, 0, 0}, {2, keyIds, 0, 0}};
    const ZERNLIB_S_SEGMENT_ARRAY array{2, segments};
    // The filter is passed by address and may be changed by the call, which one test relies on.
    // The 7 returns as the survey's interface_type.
    hr = ZERNRawData_GetPrecursorList(wrapper, isFiltering, &filter, &array, 7, startRt, endRt, &result);
  }
  PrecursorList(const PrecursorList&) = delete;
  ~PrecursorList() {
    for (const auto& survey : std::span(result.surveys, result.count)) {
      // The host owns each block separately, so the inner ones are freed before the arrays that
      // hold their addresses. The plus signs copy the pointers, because a reference cannot be
      // bound to a field of a packed record.
      for (const auto& dependent : std::span(survey.dependents, survey.dependent_count))
        for (void* block : std::initializer_list<void*>{+dependent.times, +dependent.scans, +dependent.fixed_list32,
                                                        +dependent.fixed_list64})
          CoTaskMemFree(block);
      CoTaskMemFree(survey.dependents);
      CoTaskMemFree(survey.times);
    }
    CoTaskMemFree(result.surveys);
  }

  // Flattens the groups of all surveys in the order returned, so comparisons also check the
  // sorting. A failed call is reported here as well.
  Groups Scans() const {
    EXPECT_OK(hr);
    Groups groups;
    for (const auto& survey : std::span(result.surveys, result.count))
      for (const auto& dependent : std::span(survey.dependents, survey.dependent_count))
        groups.emplace_back(+dependent.scans, dependent.scans + dependent.scan_count);
    return groups;
  }

  Filter filter;
  // The -1 shows whether a failing call resets the count. The destructor depends on that, since a
  // span of -1 elements would run through foreign memory.
  ZERNLIB_S_PRECURSOR_RESULT result{-1, nullptr};
  HRESULT hr;
};

TEST(PrecursorLists, DescribeTheSurveyEventAndEachMergedPrecursor) {
  const OpenWrapper wrapper(DdaMeasurement());
  Filter filter = AcceptingAll();
  filter.merge_band = 0.5;
  const PrecursorList list(wrapper, filter);
  ASSERT_EQ(list.Scans(), (Groups{{2, 4}, {6}, {8}, {10}}));

  const ZERNLIB_S_PRECURSOR_SURVEY survey = list.result.surveys[0];
  EXPECT_THAT(
      (std::vector<int>{survey.segment_no, survey.polarity, survey.ms_stage, survey.event_no, survey.acquisition_type,
                        survey.interface_type, survey.time_count, survey.times[0], survey.times[1]}),
      ElementsAre(2, 1, 1, 1, 30, 7, 2, 5, 60000));
  EXPECT_STREQ(+survey.compound_name, "survey");

  // The group of scans 2 and 4 runs from 2000 to 4000 and reports 40 as base peak, the larger of
  // 20 and 40. Its mass is the middle of 500.0 and 500.3, with a tolerance of 2 units of 1e-9 m/z
  // for the arithmetic.
  const ZERNLIB_S_PRECURSOR_DEPENDENT merged = survey.dependents[0];
  EXPECT_THAT((std::vector<int64_t>{merged.segment_no, merged.survey_event_no, merged.dependent_event_no,
                                    merged.charge_state, merged.times[0], merged.times[1], merged.select_method,
                                    merged.monoisotopic, merged.base_peak_intensity, merged.precursor_intensity,
                                    merged.fixed_list32[0], merged.fixed_list64[0]}),
              ElementsAre(2, 1, 2, 2, 2000, 4000, 3, 1, 40, 1000, -1, -1));
  EXPECT_NEAR(static_cast<double>(merged.precursor_mz), 500.15e9, 2);
}

TEST(PrecursorLists, TheSurveysTimeWindowKeepsTheMethodsBits) {
  // The method stores unsigned times and the record signed ones. The bits pass through unchanged,
  // so UINT32_MAX reads as -1 and 0x80000000 as INT32_MIN.
  const OpenWrapper wrapper(DdaMeasurement(UINT32_MAX, 0x8000'0000));
  const PrecursorList list(wrapper, AcceptingAll());
  ASSERT_OK(list.hr);
  ASSERT_EQ(+list.result.count, 1);
  const ZERNLIB_S_PRECURSOR_SURVEY survey = list.result.surveys[0];
  EXPECT_THAT((std::vector<int32_t>{survey.times[0], survey.times[1]}), ElementsAre(-1, INT32_MIN));
}

TEST(PrecursorLists, EachSettingOfTheRequestHasItsEffect) {
  // Each case changes AcceptingAll. With a band of 0.5 and at least two scans, only the merged
  // pair is left. The range 350 to 500.1 holds 400 and 500.0, and 500.2 with a tolerance of 0.15
  // reaches from 500.05 to 500.35, which leaves out 500.0.
  const std::vector<std::pair<void (*)(Filter&), Groups>> cases = {
      {[](Filter& f) { f.sort_item = ZERNLIB_SORT_BY_PRECURSOR_MZ; }, {{6}, {8}, {2}, {4}, {10}}},
      {[](Filter& f) { f.merge_band = 0.5, f.merge_min_group_scans = 2; }, {{2, 4}}},
      {[](Filter& f) { f.all_precursors = 0, f.mz_start = 350, f.mz_end = 500.1; }, {{2}, {8}}},
      {[](Filter& f) { f.all_precursors = 0, f.mz_select = 5, f.mz_value = 500.2, f.mz_tolerance = 0.15; }, {{4}}},
      {[](Filter& f) { f.charge_state_mask = 2; }, {{2}, {4}}},
      {[](Filter& f) { f.monoisotopic_mask = 2; }, {{6}}},
      {[](Filter& f) { f.intensity_threshold = 80; }, {{8}, {10}}},
      {[](Filter& f) { f.intensity_threshold = -1; }, {}},
      {[](Filter& f) { f.intensity_threshold = 30, f.exclude_saturated = 1; }, {{6}, {8}, {10}}},
      {[](Filter& f) { f.select_intensity = 0, f.include_ion_nmz = NmzOf(300); }, {{6}, {10}}},
      {[](Filter& f) { f.select_include_ion = 0, f.spectrum_pattern = 3; }, {{2}, {4}, {10}}},
      {[](Filter& f) { f.spectrum_pattern = 2; }, {{2}, {4}, {6}, {8}}},
      {[](Filter& f) { f.start_time = 4000.4, f.end_time = 7999.5; }, {{4}, {6}, {8}}},
  };
  // In the intensity cases, 80 still admits scan 8, whose peak is exactly 80, and -1 admits
  // nothing. With 30, scan 4 would pass but is saturated. The pattern in the request counts from
  // 1, so 3 keeps scan 10 with its select_index of 2, and 2 drops it.
  const OpenWrapper wrapper(DdaMeasurement());
  // The time case shows that limits are rounded to whole milliseconds: 4000.4 still includes scan
  // 4 at 4000, and 7999.5 includes scan 8 at 8000.
  for (size_t i = 0; i < cases.size(); ++i) {
    Filter filter = AcceptingAll();
    cases[i].first(filter);
    EXPECT_EQ(PrecursorList(wrapper, filter).Scans(), cases[i].second) << "case " << i;
  }
}

TEST(PrecursorLists, StoredSettingsTakeTheTimeWindowOfTheCall) {
  TestMeasurement measurement = DdaMeasurement();
  const OpenWrapper wrapper(measurement);
  // An empty filter does not ask for its own values, so the stored ones apply, with a band of 0.2
  // that keeps scans 2 and 4 apart. The window 3000 to 6000 includes scan 6 on its end.
  const PrecursorList list(wrapper, {}, true, 3000, 6000);
  EXPECT_EQ(list.Scans(), (Groups{{4}, {6}}));
  // The call writes the settings it used back into the host's filter.
  EXPECT_EQ(+list.filter.end_time, 6000);
  // Without filtering, the time window has no effect either, and the five precursors come back.
  EXPECT_EQ(PrecursorList(wrapper, {}, false, 3000, 6000).Scans(), (Groups{{2}, {4}, {6}, {8}, {10}}));

  // Version 1 always merges within 0.5 m/z.
  measurement.settings[kSortFilterStream] = SortFilter(1, ZERNLIB_SORT_BY_PRECURSOR_MZ, 0.2);
  // The range 350 to 600 drops 300 and 700. Sorted by mass, 400 comes first and the pair around
  // 500 follows as one group.
  measurement.settings[kDdaFilterStream] = Serialized(FromText<Mass::DDAFilterParameter>(
      "mass_start_nmz: 350e9 mass_end_nmz: 600e9 charge_state: 511 monoisotopic_state: 3 valid_int: true "
      "valid_include_ion: true"));
  EXPECT_EQ(PrecursorList(OpenWrapper(measurement), {}).Scans(), (Groups{{8}, {2, 4}}));

  // Scan 4 is the saturated one, so the group shrinks to scan 2 instead of disappearing.
  Patch(measurement.settings[u"Spc Format Param"], 48, int16_t{1});  // excludes saturated scans
  EXPECT_EQ(PrecursorList(OpenWrapper(measurement), {}).Scans(), (Groups{{8}, {2}}));
}

TEST(PrecursorLists, AFailureComesWithAnEmptyList) {
  // Filtering is off in these calls, and yet unusable settings or requests must be reported.
  const auto expectFailure = [](const TestMeasurement& measurement, const Filter& filter, HRESULT expected) {
    const OpenWrapper wrapper(measurement);
    const PrecursorList list(wrapper, filter, false);
    EXPECT_HR(list.hr, expected);
    EXPECT_EQ(+list.result.count, 0);
  };
  const auto with = [](const char16_t* stream, const Bytes& content) {
    TestMeasurement measurement = DdaMeasurement();
    measurement.settings[stream] = content;
    return measurement;
  };
  expectFailure(with(kSortFilterStream, {}), {}, E_FAIL);
  // The stored filter is read even when the request brings its own, so a stream that does not
  // parse fails this call too.
  expectFailure(with(kDdaFilterStream, Hex("ff")), AcceptingAll(), E_FAIL);
  expectFailure(with(kDdaFilterStream, Serialized(FromText<Mass::DDAFilterParameter>("mass_end_nmz: nan"))), {},
                E_FAIL);

  TestMeasurement measurement = DdaMeasurement();
  // A band of 1e10 m/z is 1e19 in units of 1e-9, more than 64 signed bits hold, and NAN has no
  // integer value. In a request this is the caller's error, hence E_INVALIDARG, whereas the stored
  // NaN above gives E_FAIL.
  for (void (*spoil)(Filter&) : {+[](Filter& f) { f.merge_band = 1e10; }, +[](Filter& f) { f.start_time = NAN; },
                                 +[](Filter& f) { f.all_precursors = 0, f.mz_end = NAN; }}) {
    Filter filter = AcceptingAll();
    spoil(filter);
    expectFailure(measurement, filter, E_INVALIDARG);
  }
  measurement.settings.erase(kSortFilterStream);
  expectFailure(measurement, AcceptingAll(), STG_E_FILENOTFOUND);
}

TEST(PrecursorLists, AGroupWithMoreScansThanItsFieldHoldsFails) {
  TestRun run{.events = {{}, {.mode = ZERNSpecChromData::AnalysisMode_MSMS, .survey_event = 1}},
              .scans = {{}},
              .precursors = {{.mz = 500}}};
  // Scans 2 to 32769 are 32768 dependent scans of one precursor, one more than the 16-bit
  // scan_count can hold.
  for (uint32_t scanNo = 2; scanNo <= 32769; ++scanNo) {
    run.scans.push_back({.event = 2, .time_msec = scanNo});
    run.precursors[0].scans.push_back(scanNo);
  }
  TestMeasurement measurement(run);
  // The stored sort filter must exist, or the call would fail for that reason and not for the
  // count.
  measurement.settings = DdaMeasurement().settings;
  const OpenWrapper wrapper(measurement);
  const PrecursorList list(wrapper, {});
  EXPECT_HR(list.hr, E_FAIL);
  EXPECT_EQ(+list.result.count, 0);
}

TEST(PrecursorLists, WrappersOnOtherThreadsKeepTheirOwnMergeSettings) {
  const auto askRepeatedly = [](double mergeBand, size_t groupCount) {
    const OpenWrapper wrapper(DdaMeasurement());
    Filter filter = AcceptingAll();
    filter.merge_band = mergeBand;
    // Many rounds give the two threads time to overlap. If they shared the merge band, one of them
    // would sooner or later get the other's number of groups.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(PrecursorList(wrapper, filter).Scans().size(), groupCount);
  };
  // A band of 0.5 gives 4 groups and 0.1 gives 5. The jthread joins on leaving the test, so its
  // expectations are finished by then.
  const std::jthread other(askRepeatedly, 0.5, 4);
  askRepeatedly(0.1, 5);
}

}  // namespace
}  // namespace ZERN::Test
