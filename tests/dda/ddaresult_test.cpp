/*
 * Exercises the DDA results, from single records up to the filtered and merged lists of the
 * manager. Make builds a record from a few scans, and ScansOf reads back the scan numbers that
 * tell the records apart. In the manager tests, results are added first, filter and merge settings
 * follow in any order, and Groups applies them before it reads the list. The merge settings and
 * the saturation switch are static, so they are shared by all records and managers.
 */
#include "dda/zernddaresultdatamanager.h"
#include "dda/zernddaresultprogressdata.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Manager = CZERNDDAResultDataManager;
using Result = CZERNDDAResultData;
using ScanNos = std::vector<uint32_t>;

// Scan n lies in loop n / 10, at n seconds.
struct Scan {
  uint32_t no;
  int64_t mz = 500;
  uint64_t intensity = 1;
  bool saturated = false;
  int16_t event_no = 2;
};

// T is the plain result or the progress record, which takes the same setters. The single m/z of
// each scan is weighted with the intensity of that scan.
template <class T = Result>
T Make(const std::vector<Scan>& scans, int16_t surveyEventNo = 1) {
  T result;
  result.SetSurveyEventNo(surveyEventNo);
  result.SetSelectMethod(DDASelectMethod_Intensity);
  for (const Scan& scan : scans)
    result.SetScanData(scan.event_no, UMsec(scan.no * 1000), scan.no, scan.no / 10, scan.saturated, scan.intensity,
                       {Nmz(scan.mz)}, {scan.intensity});
  return result;
}

ScanNos ScansOf(const Result& result) {
  ScanNos scanNos;
  result.GetAveragedScanList(scanNos);
  return scanNos;
}

class DDAResult : public testing::Test {
 protected:
  // Static settings outlive the manager of a test. Without this reset, a band or loop gap set here
  // would change the groups of the next test.
  ~DDAResult() override {
    Manager::SetOmittedSaturation(false);
    Manager::SetMergeMaxSkipScanLoops(0);
    Manager::SetMergeMinGroupScans(0);
    Manager::SetMergePrecursorBandMz(Nmz(0));
  }

  std::vector<ScanNos> Groups() {
    // Changed settings are applied here, so a test can change them between two calls and compare
    // the groups.
    m_manager.ApplySettings();
    std::vector<Result> results;
    // Survey event 0 selects the results of all survey events.
    EXPECT_OK(m_manager.GetResultData(results, 0));
    std::vector<ScanNos> groups;
    for (const Result& result : results) groups.push_back(ScansOf(result));
    return groups;
  }

  Manager m_manager;
};

TEST_F(DDAResult, MeansAreTruncatedAndMayLeaveSaturatedScansOut) {
  // The weighted mean is (1 * 1 + 2 * 1 + 100 * 9) / 11 = 82.09, cut to 82. The mean intensity is
  // 11 / 3, cut to 3, and the base peak is the largest intensity times 100 / 50, so 18.
  Result result = Make({{10, 1, 1}, {11, 2, 1}, {12, 100, 9, true}});
  result.m_numerator = 100;
  result.m_denominator = 50;
  EXPECT_EQ(result.GetPrecursorMz(), Nmz(82));
  EXPECT_EQ(result.GetPrecursorIntensity(), 3u);
  EXPECT_EQ(result.GetBasePeakIntensity(), 18);

  // Without the saturated scan 12, the mean is 3 / 2, cut to 1, and the largest intensity is 1,
  // which doubles to 2. The scans stay stored, so the switch also works on existing results.
  Result::SetOmittedSaturation(true);
  EXPECT_EQ(result.GetPrecursorMz(), Nmz(1));
  EXPECT_EQ(result.GetBasePeakIntensity(), 2);
  std::vector<Result::PrecursorInfo> precursors;
  result.GetPrecursorInfo(precursors, 12);
  EXPECT_THAT(precursors, IsEmpty());
  // A total weight of zero gives m/z 0 instead of a division by zero.
  EXPECT_EQ(Make({{10, 7, 0}}).GetPrecursorMz(), Nmz(0));
  // INT64_MAX must come back exactly, which a detour through double would not allow.
  EXPECT_EQ(Make({{10, INT64_MAX}}).GetPrecursorMz(), Nmz(INT64_MAX));
}

TEST_F(DDAResult, AJoinSortsTheScansAndMarksWhatDiffers) {
  Result a = Make({{30}, {10}});
  Result b = Make({{20}});
  b.SetSelectMethod(DDASelectMethod_PreferredIon);
  b.SetChargeState(2);
  b.SetMonoIsotopic(DDAMonoIsotopic_On);
  // This one has survey event 6 instead of 1, so the join ignores it and scan 15 does not appear
  // below.
  a += Make({{15}}, 6);
  a += b;
  EXPECT_THAT(ScansOf(a), ElementsAre(10, 20, 30));
  EXPECT_EQ(std::tuple(a.GetSelectMethod(), a.GetSelectIndex(), a.GetChargeState(), a.GetMonoIsotopic()),
            std::tuple(DDASelectMethod_Mixed, 0u, 0xFFFF, DDAMonoIsotopic_Off));
  EXPECT_TRUE(a.IsValid());

  // Joining a result with itself reads from the object that is being changed. Every scan must
  // appear exactly twice.
  a += a;
  EXPECT_THAT(ScansOf(a), ElementsAre(10, 10, 20, 20, 30, 30));
  EXPECT_EQ(a.GetSelectIndex(), 0xFFFFFFFF);
  // Where both sides agree, the value stays: On with On is On, while Off with On became Off above.
  EXPECT_EQ((b + b).GetMonoIsotopic(), DDAMonoIsotopic_On);
}

TEST_F(DDAResult, ShortListsChangeNothing) {
  Result result = Make({{10}, {20}});
  // Neither call may add scan 30. The first has an m/z without an intensity, and the second has
  // loop number 0.
  result.SetScanData(2, UMsec(0), 30, 3, false, 0, {Nmz(1)}, {});
  result.SetScanData(2, UMsec(0), 30, 0, false, 0, {}, {});
  // Scan 20 gets no m/z here, so the whole list is refused. Taking only the 7 of scan 10 would
  // move the mean to 253.
  result.SetPrecursorMzList({{10, {Nmz(7)}}, {20, {}}});
  EXPECT_EQ(result.GetPrecursorMz(), Nmz(500));
  // One pair cannot renumber two scans, so the copy keeps 10 and 20.
  EXPECT_THAT(ScansOf(Result(result, 4, {{5, 1}})), ElementsAre(10, 20));

  result.SetPrecursorMzList({{10, {Nmz(7)}}, {20, {Nmz(9)}}});
  // The second value of a pair is the new scan number. The first is the dependent event, and as 5
  // and 6 differ, the common event is the mixed one.
  const Result renumbered(result, 4, {{5, 1}, {6, 2}});
  EXPECT_THAT(ScansOf(renumbered), ElementsAre(1, 2));
  EXPECT_EQ(renumbered.GetPrecursorMz(), Nmz(8));
  EXPECT_EQ(renumbered.GetCommonDependentEventNo(), kDDAMixedEventNo);
}

TEST_F(DDAResult, ProgressGoesOnWithTheNextCountOfTheSameEvent) {
  const auto progress = [](uint32_t count, const Scan& scan) {
    auto record = Make<CZERNDDAResultProgressData>({scan});
    record.SetProgressCount(count);
    return record;
  };
  auto record = progress(4, {10});
  // After count 4 only count 5 continues the record, and only with the same dependent event.
  EXPECT_FALSE(record.IsNextProgress(progress(6, {20})));
  EXPECT_FALSE(record.IsNextProgress(progress(5, {.no = 20, .event_no = 3})));
  EXPECT_FALSE(progress(0, {10}).IsValid());
  record += progress(5, {20});
  // This record fits neither by count nor by event and is ignored. The count therefore stays at 5,
  // and 6 is the next one.
  record += progress(9, {.no = 30, .event_no = 3});
  EXPECT_TRUE(record.IsNextProgress(progress(6, {30})));
  EXPECT_THAT(ScansOf(record), ElementsAre(10, 20));
}

TEST_F(DDAResult, AListIsStoredAsNestedMessagesAndADamagedOneIsRejected) {
  Result result;
  result.SetSurveyEventNo(1);
  result.SetScanData(2, UMsec(0), 5, 6, false, 0, {}, {});
  std::string bytes;
  SaveDDAResultDataList(bytes, {result});
  EXPECT_EQ(bytes, "\x52\x0D\x50\x01\xE2\x03\x08\x50\x02\xF0\x01\x05\xC0\x02\x06");

  std::vector<Result> list;
  ASSERT_OK(LoadDDAResultDataList(list, ArrayBytes(bytes)));
  // The first damaged copy lacks its last byte, and the second has an incomplete message behind a
  // whole one. After both failures the list still has its one result.
  EXPECT_HR(LoadDDAResultDataList(list, ArrayBytes(bytes.substr(0, 14))), E_FAIL);
  EXPECT_HR(LoadDDAResultDataList(list, ArrayBytes(bytes + "\x52\x01\x50")), E_FAIL);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_THAT(ScansOf(list[0]), ElementsAre(5));
}

TEST_F(DDAResult, ChargeMasksHaveOneBitPerState) {
  // Charge n from 1 to 8 has bit n - 1, so 3 gives 4. Higher charges share the bit of 8, while 0
  // and the mixed value 0xFFFF share 0x100.
  const std::pair<uint16_t, uint32_t> cases[] = {{0, 0x100}, {1, 1}, {3, 4}, {8, 0x80}, {12, 0x80}, {0xFFFF, 0x100}};
  for (const auto& [charge, bit] : cases) {
    Result result;
    result.SetChargeState(charge);
    EXPECT_TRUE(result.MatchChargeState(ZERN_DDAFilter_Charge{bit})) << charge;
    EXPECT_FALSE(result.MatchChargeState(ZERN_DDAFilter_Charge{~bit})) << charge;
  }
}

TEST_F(DDAResult, ASelectionByIndexNeedsAMatchingPair) {
  CZERNDDAPrecursorSelection selection(DDASelectMethod_PreferredIon);
  EXPECT_FALSE(selection.IsApplicable(DDASelectMethod_PreferredIon, 1, 7));
  // Each pair leaves one side open: index 7 from any survey event, or any index from survey event
  // 2. Event 1 with index 8 matches neither.
  selection.AddSelectIndex(DDAFilterSelectAnySurveyNo, 7);
  selection.AddSelectIndex(2, DDAFilterSelectAnyIndex);
  EXPECT_TRUE(selection.IsApplicable(DDASelectMethod_PreferredIon, 1, 7));
  EXPECT_TRUE(selection.IsApplicable(DDASelectMethod_PreferredIon, 2, 8));
  EXPECT_FALSE(selection.IsApplicable(DDASelectMethod_PreferredIon, 1, 8));
  EXPECT_FALSE(selection.IsApplicable(DDASelectMethod_SpectrumPattern, 1, 7));
}

TEST_F(DDAResult, EachFilterNarrowsTheList) {
  for (const Scan& scan : {Scan{10, 100, 1000}, {20, 200, 999}, {30, 300, 1000}, {40, 400, 1000}})
    m_manager.AddResultData(Make({scan}));
  m_manager.SetFilterRTime(UMsec(20'000), UMsec(40'000));
  // The filter is on from the start, and without a selection nothing passes it.
  EXPECT_THAT(Groups(), IsEmpty());
  m_manager.AddFilterSelection(CZERNDDAPrecursorSelection(DDASelectMethod_Intensity));
  // Setting the range does not switch it on, so scan 40 with m/z 400 still passes.
  m_manager.SetFilterPrecursorMz(Nmz(0), Nmz(300));
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{20}, ScanNos{30}, ScanNos{40}));
  m_manager.EnableFilterPrecursorMz(true);
  m_manager.SetFilterIntensityThreshold(1000);
  // Both limits are inclusive: scan 30 has exactly m/z 300 and intensity 1000. Scan 20 falls to
  // the threshold and scan 40 to the range.
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{30}));
  m_manager.SetFilterMonoIsotopic(DDAFilterMonoIsotopic_On);
  EXPECT_THAT(Groups(), IsEmpty());
  m_manager.EnableFilter(false);
  EXPECT_EQ(Groups().size(), 4u);
}

TEST_F(DDAResult, ResultsMergeWithinTheBandAndTheLoopGap) {
  m_manager.EnableFilter(false);
  for (const Scan& scan : {Scan{80, 500, 1, true}, {50, 500}, {51, 500}, {52, 490}, {60, 502}})
    m_manager.AddResultData(Make({scan}));
  m_manager.AddResultData(Make({{53}}, 2));
  // With a band and a gap of 0, only scans 50 and 51 merge, as they share loop 5 and m/z 500. Scan
  // 53 belongs to survey event 2 and stays apart.
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{50, 51}, ScanNos{52}, ScanNos{60}, ScanNos{80}, ScanNos{53}));

  // Scan 60 now joins from the next loop, 2 away in m/z. The saturated scan 80 disappears, and
  // sorting by m/z puts 490 first.
  Manager::SetMergePrecursorBandMz(Nmz(2));
  Manager::SetMergeMaxSkipScanLoops(1);
  Manager::SetOmittedSaturation(true);
  m_manager.SetSortItem(DDASort_PrecursorMz);
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{52}, ScanNos{50, 51, 60}, ScanNos{53}));
  EXPECT_EQ(m_manager.GetResultDataCount(1), 2u);

  Manager::SetOmittedSaturation(false);
  // With the gap limit at -1, scan 80 joins across the step from loop 6 to loop 8. The minimum of
  // 2 scans then drops the single scans 52 and 53.
  Manager::SetMergeMaxSkipScanLoops(-1);
  Manager::SetMergeMinGroupScans(2);
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{50, 51, 60, 80}));

  std::vector<Result> results;
  // Survey event 2 has no group left, which is S_FALSE and no error, while a negative event number
  // is refused.
  EXPECT_HR(m_manager.GetResultData(results, 2), S_FALSE);
  EXPECT_HR(m_manager.GetResultData(results, -1), E_INVALIDARG);
  Result result;
  EXPECT_OK(m_manager.GetResultData(result, 1, 0));
  EXPECT_HR(m_manager.GetResultData(result, 1, 1), E_INVALIDARG);
}

TEST_F(DDAResult, TheOldestGroupTakesAResultAndClosesFirst) {
  m_manager.EnableFilter(false);
  m_manager.SetSortItem(ZERN_DDASort_Type{0});
  Manager::SetMergePrecursorBandMz(Nmz(10));
  Manager::SetMergeMaxSkipScanLoops(2);
  // Scan 30 is nearer to the second group. Scan 90 ends both groups, of which the second has the earlier last loop.
  for (const Scan& scan : {Scan{10, 115}, {20, 100}, {30, 105}, {90, 100}}) m_manager.AddResultData(Make({scan}));
  // Scan 30 is exactly 10 below the first group, still within the band, and joins it because that
  // group was opened first.
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{10, 30}, ScanNos{20}, ScanNos{90}));
}

TEST_F(DDAResult, AGroupFollowsTheMeanOfAllItsScansWhenTheyInterleave) {
  // The means are 100, 104 and 108. Only from the last is 116 within the band.
  m_manager.EnableFilter(false);
  Manager::SetMergePrecursorBandMz(Nmz(8));
  m_manager.AddResultData(Make({{10, 100}, {90, 100}}));
  m_manager.AddResultData(Make({{20, 108}, {80, 108}}));
  // The intensity 4 counts as weight: (2 * 100 + 2 * 108 + 4 * 112) / 8 = 108. Scan 40 at 117 is
  // then 9 away and opens its own group.
  m_manager.AddResultData(Make({{30, 112, 4}}));
  m_manager.AddResultData(Make({{40, 117}}));
  m_manager.AddResultData(Make({{50, 116}}));
  EXPECT_THAT(Groups(), ElementsAre(ScanNos{10, 20, 30, 50, 80, 90}, ScanNos{40}));
}

}  // namespace
}  // namespace ZERN::Test
