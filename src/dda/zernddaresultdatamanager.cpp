/*
 * Merges the stored DDA results into groups in one sweep over the loops. ApplySettings filters
 * m_vectorResult into candidates, sorts them and feeds them to OpenGroups, which first closes
 * groups that can no longer be joined and then lets the candidate join a group or start one.
 * Closed groups pass through the manager's Close into m_mapGroup, which Sort orders and the
 * getters read. Results or settings changed after ApplySettings therefore show in the groups only
 * once it runs again.
 */
#include "dda/zernddaresultdatamanager.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/check.h"

using ZERN::DDASettings;

namespace {

// A result that passed the filter, with the values that the merge compares again and again.
struct Candidate {
  explicit Candidate(const CZERNDDAResultData& result)
      : data(&result),
        precursor_mz(result.GetPrecursorMz().value()),
        survey_event_no(result.GetSurveyEventNo()),
        dependent_event_no(result.GetDependentEventNo()) {
    result.GetScanLoopNo(first_loop_no, last_loop_no);
  }

  auto Order() const { return std::tuple(first_loop_no, last_loop_no, dependent_event_no); }

  // Points into m_vectorResult, which must not change while candidates are in use.
  const CZERNDDAResultData* data;
  int64_t precursor_mz;
  int16_t survey_event_no;
  int16_t dependent_event_no;
  uint32_t first_loop_no = 0;
  uint32_t last_loop_no = 0;
};

int64_t SortKey(const CZERNDDAResultData& result, ZERN_DDASort_Type sortItem) {
  if (sortItem == DDASort_PrecursorMz) return result.GetPrecursorMz().value();
  std::vector<uint32_t> scanNos;
  result.GetAveragedScanList(scanNos);
  // A result without scans gets -1, which sorts ahead of every unsigned scan number.
  return scanNos.empty() ? int64_t{-1} : scanNos.front();
}

}  // namespace

// A group that may still take results.
class CZERNDDAResultDataManager::CZERNDDAResultGroupingData {
 public:
  explicit CZERNDDAResultGroupingData(const Candidate& first)
      : m_result(*first.data), m_surveyEventNo(first.survey_event_no) {
    Update(0);
  }

  void Add(const Candidate& candidate) { Update(m_result.Join(*candidate.data)); }

  bool IsExpired(const Candidate& candidate) const {
    const auto maxSkip = static_cast<uint32_t>(DDASettings::MergeMaxSkipScanLoops.load());
    // The first comparison keeps the unsigned subtraction from wrapping when the candidate starts
    // before the group's last loop. With a last loop of 10 and a maxSkip of 2, a candidate
    // starting in loop 12 can still join, but for one starting in loop 13 the group has expired.
    return m_lastScanLoopNo <= candidate.first_loop_no && candidate.first_loop_no - m_lastScanLoopNo > maxSkip;
  }

  bool IsJoinable(const Candidate& candidate) const {
    // Measured from the group's running mean, so the band moves as results join.
    const auto [low, high] = std::minmax(candidate.precursor_mz, m_precursorMz);
    return candidate.survey_event_no == m_surveyEventNo && !IsExpired(candidate) &&
           ZERN::SaturatingSubtract(high, low) <= DDASettings::MergePrecursorBandMz;
  }

  std::pair<int16_t, int64_t> GetPrecursor() const { return {m_surveyEventNo, m_precursorMz}; }
  uint32_t GetLastScanLoopNo() const { return m_lastScanLoopNo; }

  // Hands the result over, unless the group is to be dropped.
  std::optional<CZERNDDAResultData> GetMergedResult() {
    if (m_result.GetScanCount() < DDASettings::MergeMinGroupScans) return std::nullopt;
    if (DDASettings::OmittedSaturation && m_result.IsAllSaturated()) return std::nullopt;
    // Leaves m_result moved from, so this may be called only once, just before the group is
    // erased.
    return std::move(m_result);
  }

 private:
  // The mean m/z depends on the order of its sum, which therefore resumes at the first scan that has moved.
  void Update(int unmovedScans) {
    // Keeps the sums up to the unmoved scans and drops the later ones; the first call creates the
    // empty sum at element 0. If Join returns 3 and there are now 5 scans, elements 0 to 3 stay
    // and scans 3 and 4 are added onto them.
    m_sums.resize(unmovedScans + 1);
    for (int i = unmovedScans; i < m_result.GetScanCount(); ++i) {
      m_sums.push_back(m_sums.back());
      m_result.AddPrecursorsOfScan(m_sums.back(), i, DDASettings::OmittedSaturation);
    }
    m_precursorMz = m_sums.back().MeanMz().value();
    m_lastScanLoopNo = m_result.GetLastScanLoopNo();
  }

  CZERNDDAResultData m_result;
  std::vector<CZERNDDAResultData::PrecursorSum> m_sums;  // Element i is the sum over the first i scans.
  int16_t m_surveyEventNo;
  uint32_t m_lastScanLoopNo = 0;
  int64_t m_precursorMz = 0;
};

// The groups that may still take results. With a wide loop gap these are all groups of the run, so they are indexed.
class CZERNDDAResultDataManager::OpenGroups {
 public:
  explicit OpenGroups(CZERNDDAResultDataManager& manager) : m_manager(manager) {}

  // Gives the candidate to the oldest group that takes it, or else to a new one.
  void Add(const Candidate& candidate) {
    const GroupNo groupNo = FindOldestJoinable(candidate);
    if (groupNo == m_nextGroupNo) {
      m_groups.emplace(m_nextGroupNo++, candidate);
    } else {
      // Both index keys come from the group's mean and last loop, which joining can change. The
      // old entries must go first, as they could not be found by the new values.
      RemoveFromIndexes(groupNo);
      m_groups.at(groupNo).Add(candidate);
    }
    m_byPrecursor.emplace(m_groups.at(groupNo).GetPrecursor(), groupNo);
    m_byLastLoop.emplace(m_groups.at(groupNo).GetLastScanLoopNo(), groupNo);
  }

  // Closes the groups that ended too long before the candidate, oldest first.
  void CloseExpired(const Candidate& candidate) {
    // Collected before closing, because Close erases from the set that is being walked.
    std::vector<GroupNo> expired;
    for (const auto& [lastLoopNo, groupNo] : m_byLastLoop) {
      // The set rises by last loop, so the first group that has not expired ends the search.
      if (!m_groups.at(groupNo).IsExpired(candidate)) break;
      expired.push_back(groupNo);
    }
    // Back to the order of opening, since the order of closing is the order in m_mapGroup until
    // Sort runs.
    std::ranges::sort(expired);
    for (const GroupNo groupNo : expired) Close(groupNo);
  }

  void CloseAll() {
    while (!m_groups.empty()) Close(m_groups.begin()->first);
  }

 private:
  using GroupNo = size_t;  // Counts up as groups are opened.

  // m_nextGroupNo when there is none.
  GroupNo FindOldestJoinable(const Candidate& candidate) const {
    const int64_t band = DDASettings::MergePrecursorBandMz;
    const std::pair lowest(candidate.survey_event_no, ZERN::SaturatingSubtract(candidate.precursor_mz, band));
    const std::pair highest(candidate.survey_event_no, ZERN::SaturatingAdd(candidate.precursor_mz, band));

    GroupNo oldest = m_nextGroupNo;
    // Visits only groups of this survey event whose mean lies in the band: for a precursor of 100
    // and a band of 5, those from 95 to 105. The 0 in the bound admits every group number at
    // exactly the lowest m/z. The walk goes by m/z and not by age, so it cannot stop at the first
    // match.
    for (auto it = m_byPrecursor.lower_bound({lowest, 0}); it != m_byPrecursor.end() && it->first <= highest; ++it)
      if (it->second < oldest && m_groups.at(it->second).IsJoinable(candidate)) oldest = it->second;
    return oldest;
  }

  void RemoveFromIndexes(GroupNo groupNo) {
    const CZERNDDAResultGroupingData& group = m_groups.at(groupNo);
    m_byPrecursor.erase({group.GetPrecursor(), groupNo});
    m_byLastLoop.erase({group.GetLastScanLoopNo(), groupNo});
  }

  // The group is erased last, because its index keys are read from it and the manager moves its
  // result out.
  void Close(GroupNo groupNo) {
    RemoveFromIndexes(groupNo);
    m_manager.Close(m_groups.at(groupNo));
    m_groups.erase(groupNo);
  }

  CZERNDDAResultDataManager& m_manager;
  GroupNo m_nextGroupNo = 0;
  std::map<GroupNo, CZERNDDAResultGroupingData> m_groups;
  std::set<std::pair<std::pair<int16_t, int64_t>, GroupNo>> m_byPrecursor;  // Survey event, then m/z.
  std::set<std::pair<uint32_t, GroupNo>> m_byLastLoop;
};

void CZERNDDAResultDataManager::RemoveAllResultData() {
  m_vectorResult.clear();
  m_mapGroup.clear();
}

bool CZERNDDAResultDataManager::PassesFilter(const CZERNDDAResultData& result) const {
  return result.IsRetentionTimeOverlapped(m_filterRTime.first, m_filterRTime.second) &&
         (!m_enableFilterPrecursorMz ||
          result.IsPrecursorMzInRange(m_filterPrecursorMz.first, m_filterPrecursorMz.second)) &&
         result.MatchChargeState(m_filterChargeState) && result.MatchMonoIsotopic(m_filterMonoIsotopic) &&
         result.IsApplicable(m_vectorSelection) && result.IsBasePeakIntensityAtLeast(m_filterIntensityThreshold);
}

void CZERNDDAResultDataManager::ApplySettings() {
  m_mapGroup.clear();

  std::vector<Candidate> candidates;
  for (const CZERNDDAResultData& result : m_vectorResult)
    if (!m_enableFilter || PassesFilter(result)) candidates.emplace_back(result);
  // First loops must rise, so that a group expired for one candidate is expired for all later ones
  // and closing it is final. Results that compare equal stay in the order in which they were
  // added.
  std::ranges::stable_sort(candidates, {}, &Candidate::Order);

  OpenGroups openGroups(*this);
  for (const Candidate& candidate : candidates) {
    openGroups.CloseExpired(candidate);
    openGroups.Add(candidate);
  }
  openGroups.CloseAll();

  Sort();
}

void CZERNDDAResultDataManager::Close(CZERNDDAResultGroupingData& group) {
  if (auto result = group.GetMergedResult()) m_mapGroup[result->GetSurveyEventNo()].push_back(std::move(*result));
}

void CZERNDDAResultDataManager::Sort() {
  if (m_sortItem != DDASort_ScanNo && m_sortItem != DDASort_PrecursorMz) return;

  for (auto& [surveyEventNo, results] : m_mapGroup) {
    std::vector<std::pair<int64_t, size_t>> order;
    // The position breaks ties, so equal keys keep their present order although the sort itself is
    // not stable: keys 7, 5, 5 become (5, 1), (5, 2), (7, 0).
    for (size_t i = 0; i < results.size(); ++i) order.emplace_back(SortKey(results[i], m_sortItem), i);
    std::ranges::sort(order);

    std::vector<CZERNDDAResultData> sorted;
    sorted.reserve(results.size());
    for (const auto& [key, position] : order) sorted.push_back(std::move(results[position]));
    // Replaces the vector's storage, so spans from GetGroups become invalid even if the order is
    // unchanged.
    results = std::move(sorted);
  }
}

uint32_t CZERNDDAResultDataManager::GetResultDataCount(int16_t surveyEventNo) const {
  ZERN_CHECK_ARG_OR(surveyEventNo >= 0, 0);

  size_t count = 0;
  for (const auto& [eventNo, results] : m_mapGroup)
    if (surveyEventNo == 0 || surveyEventNo == eventNo) count += results.size();
  return static_cast<uint32_t>(count);
}

// Looks 0 up like any other event number, not as all events.
std::span<const CZERNDDAResultData> CZERNDDAResultDataManager::GetGroups(int16_t surveyEventNo) const {
  const auto groups = m_mapGroup.find(surveyEventNo);
  if (groups == m_mapGroup.end()) return {};
  return groups->second;
}

HRESULT CZERNDDAResultDataManager::GetResultData(std::vector<CZERNDDAResultData>& results,
                                                 int16_t surveyEventNo) const {
  ZERN_CHECK_ARG(surveyEventNo >= 0);

  results.clear();
  for (const auto& [eventNo, groups] : m_mapGroup)
    if (surveyEventNo == 0 || surveyEventNo == eventNo) results.insert(results.end(), groups.begin(), groups.end());
  return surveyEventNo == 0 || !results.empty() ? S_OK : S_FALSE;
}

HRESULT CZERNDDAResultDataManager::GetResultData(CZERNDDAResultData& result, int16_t surveyEventNo,
                                                 uint32_t index) const {
  ZERN_CHECK_ARG(surveyEventNo > 0);

  const std::span<const CZERNDDAResultData> groups = GetGroups(surveyEventNo);
  // Also catches an event without groups, whose span is empty; `result` then stays as it was.
  if (index >= groups.size()) return E_INVALIDARG;
  result = groups[index];
  return S_OK;
}
