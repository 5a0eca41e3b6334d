#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "dda/zernddaresultdata.h"

/// Filters the DDA results of a run, merges those of one precursor in neighbouring loops into a group, and sorts the
/// groups of each survey event. It serves one thread at a time; the static settings are those of ZERN::DDASettings.
class CZERNDDAResultDataManager {
 public:
  void AddResultData(CZERNDDAResultData result) { m_vectorResult.push_back(std::move(result)); }
  /// Drops the groups as well.
  void RemoveAllResultData();
  /// As they were added.
  const std::vector<CZERNDDAResultData>& GetResultDataList() const { return m_vectorResult; }
  /// The same, moved out of the manager.
  std::vector<CZERNDDAResultData> TakeResultDataList() { return std::exchange(m_vectorResult, {}); }

  // The filter. At first it is enabled with no selection and a time window of 0 to 0, so it lets nothing through.

  void EnableFilter(bool enable) { m_enableFilter = enable; }
  void SetFilterRTime(ZERN::UMsec start, ZERN::UMsec end) { m_filterRTime = {start, end}; }
  void GetFilterRTime(ZERN::UMsec& start, ZERN::UMsec& end) const { std::tie(start, end) = m_filterRTime; }
  void EnableFilterPrecursorMz(bool enable) { m_enableFilterPrecursorMz = enable; }
  void SetFilterPrecursorMz(ZERN::Nmz minimum, ZERN::Nmz maximum) { m_filterPrecursorMz = {minimum, maximum}; }
  void SetFilterChargeState(ZERN_DDAFilter_Charge mask) { m_filterChargeState = mask; }
  void SetFilterMonoIsotopic(ZERN_DDAFilter_MonoIsotopic mask) { m_filterMonoIsotopic = mask; }
  void SetFilterIntensityThreshold(uint64_t threshold) { m_filterIntensityThreshold = threshold; }
  /// A result must match one of the selections.
  void AddFilterSelection(CZERNDDAPrecursorSelection selection) { m_vectorSelection.push_back(std::move(selection)); }
  void RemoveAllFilterSelection() { m_vectorSelection.clear(); }

  static void SetMergeMaxSkipScanLoops(int16_t loops) { ZERN::DDASettings::MergeMaxSkipScanLoops = loops; }
  static void SetMergeMinGroupScans(int16_t scans) { ZERN::DDASettings::MergeMinGroupScans = scans; }
  static void SetMergePrecursorBandMz(ZERN::Nmz band) { ZERN::DDASettings::MergePrecursorBandMz = band.value(); }
  static void SetOmittedSaturation(bool omitted) { CZERNDDAResultData::SetOmittedSaturation(omitted); }

  /// With an unknown item the groups stay in the order in which they ended.
  void SetSortItem(ZERN_DDASort_Type sortItem) { m_sortItem = sortItem; }

  /// Builds the groups anew from the results.
  void ApplySettings();
  /// Its last step alone.
  void Sort();

  // The groups. Where survey event 0 is allowed, it means all events in ascending order.

  uint32_t GetResultDataCount(int16_t surveyEventNo) const;
  /// Those of one event, without a copy. They last until the groups change.
  std::span<const CZERNDDAResultData> GetGroups(int16_t surveyEventNo) const;
  /// S_FALSE for an event without groups.
  HRESULT GetResultData(std::vector<CZERNDDAResultData>& results, int16_t surveyEventNo) const;
  /// The index counts from 0.
  HRESULT GetResultData(CZERNDDAResultData& result, int16_t surveyEventNo, uint32_t index) const;

 private:
  class CZERNDDAResultGroupingData;
  class OpenGroups;

  bool PassesFilter(const CZERNDDAResultData& result) const;
  void Close(CZERNDDAResultGroupingData& group);

  std::vector<CZERNDDAResultData> m_vectorResult;
  std::map<int16_t, std::vector<CZERNDDAResultData>> m_mapGroup;

  bool m_enableFilter = true;
  std::pair<ZERN::UMsec, ZERN::UMsec> m_filterRTime;
  bool m_enableFilterPrecursorMz = false;
  ZERN::MzRange m_filterPrecursorMz;
  ZERN_DDAFilter_Charge m_filterChargeState = DDAFilterCharge_All;
  ZERN_DDAFilter_MonoIsotopic m_filterMonoIsotopic = DDAFilterMonoIsotopic_All;
  std::vector<CZERNDDAPrecursorSelection> m_vectorSelection;
  uint64_t m_filterIntensityThreshold = 0;
  ZERN_DDASort_Type m_sortItem = DDASort_ScanNo;
};
