#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dda/ddasettings.h"
#include "dda/ddatypes.h"
#include "dda/zernddaprecursorselection.h"
#include "platform/bytes.h"
#include "platform/hresult.h"
#include "units/quantity.h"

namespace ZERN {
class DDAResultInfo;
}

/// One precursor that the instrument selected from a survey event, with the dependent scans acquired for it. Copies are
/// deep; one that was moved from can only be assigned to. Values of a missing scan are 0. A rejected argument is logged
/// and changes nothing.
class CZERNDDAResultData {
 public:
  using EventScanNo = std::pair<int16_t, uint32_t>;
  using PrecursorInfo = std::pair<ZERN::Nmz, uint64_t>;  ///< With its unscaled intensity.
  using ScanPrecursorMzs = std::pair<uint32_t, std::vector<ZERN::Nmz>>;

  /// The running sums behind the mean precursor m/z and intensity.
  struct PrecursorSum {
    ZERN::Nmz MeanMz() const;

    double weighted_mz = 0;
    uint64_t intensity = 0;
    uint64_t count = 0;
  };

  CZERNDDAResultData();
  /// A copy in other event and scan numbers: one pair per scan.
  CZERNDDAResultData(const CZERNDDAResultData& source, int16_t surveyEventNo,
                     const std::vector<EventScanNo>& eventScanNoList);
  CZERNDDAResultData(const CZERNDDAResultData& other);
  CZERNDDAResultData(CZERNDDAResultData&& other) noexcept;
  CZERNDDAResultData& operator=(const CZERNDDAResultData& other);
  CZERNDDAResultData& operator=(CZERNDDAResultData&& other) noexcept;
  virtual ~CZERNDDAResultData();

  /// Whether the result is complete enough to be stored.
  virtual bool IsValid() const;

  // The selection

  int16_t GetSurveyEventNo() const;
  ZERN_DDAData_SelectMethod GetSelectMethod() const;
  uint32_t GetSelectIndex() const;
  uint16_t GetChargeState() const;
  ZERN_DDAData_MonoIsotopic GetMonoIsotopic() const;

  void SetSurveyEventNo(int16_t surveyEventNo);
  void SetSelectMethod(ZERN_DDAData_SelectMethod selectMethod);
  void SetSelectIndex(uint32_t selectIndex);
  void SetChargeState(uint16_t chargeState);
  void SetMonoIsotopic(ZERN_DDAData_MonoIsotopic monoIsotopic);

  // The scans, in the order in which they were added; a join sorts them by number.

  /// Appends a scan.
  void SetScanData(int16_t dependentEventNo, ZERN::UMsec retentionTime, uint32_t scanNo, uint32_t scanLoopNo,
                   bool saturation, uint64_t intensityBpc, const std::vector<ZERN::Nmz>& precursorMzList,
                   const std::vector<uint64_t>& precursorIntensityList);

  /// Replaces the event and scan numbers: one pair per scan.
  void Renumber(int16_t surveyEventNo, const std::vector<EventScanNo>& eventScanNoList);

  int GetScanCount() const;
  /// Of the first scan.
  int16_t GetDependentEventNo() const;
  /// kDDAMixedEventNo when the scans differ.
  int16_t GetCommonDependentEventNo() const;
  /// Ascending and distinct.
  void GetDependentEventNoList(std::vector<uint16_t>& list) const;
  void GetRetentionTime(ZERN::UMsec& start, ZERN::UMsec& end) const;
  void GetScanLoopNo(uint32_t& first, uint32_t& last) const;
  uint32_t GetLastScanLoopNo() const;
  void GetAveragedScanList(std::vector<uint32_t>& list) const;
  void GetScanNoAndRetentionTimeList(std::vector<std::pair<uint32_t, ZERN::UMsec>>& list) const;
  void GetEventScanNoList(std::vector<EventScanNo>& list) const;
  /// True without scans.
  bool IsAllSaturated() const;

  void GetPrecursorMzList(std::vector<ScanPrecursorMzs>& list) const;
  /// Writes back a list of the shape that the getter gave.
  void SetPrecursorMzList(const std::vector<ScanPrecursorMzs>& list);

  // The precursor. Saturated scans can be left out; the default is the setting of the process.

  static void SetOmittedSaturation(bool omitted) { ZERN::DDASettings::OmittedSaturation = omitted; }

  void GetPrecursorInfo(std::vector<PrecursorInfo>& precursors, uint32_t scanNo) const;
  /// The mean, weighted by intensity and truncated.
  ZERN::Nmz GetPrecursorMz(bool omitsSaturated = ZERN::DDASettings::OmittedSaturation) const;
  /// The mean, not scaled.
  uint64_t GetPrecursorIntensity(bool omitsSaturated = ZERN::DDASettings::OmittedSaturation) const;
  /// The highest, scaled by m_numerator / m_denominator.
  int64_t GetBasePeakIntensity(bool omitsSaturated = ZERN::DDASettings::OmittedSaturation) const;
  /// Adds the precursors of the scan at a 0-based position.
  void AddPrecursorsOfScan(PrecursorSum& sum, int position, bool omitsSaturated) const;

  // The tests of the filter. Ranges include their ends.

  bool IsRetentionTimeOverlapped(ZERN::UMsec start, ZERN::UMsec end) const;
  bool IsPrecursorMzInRange(ZERN::Nmz minimum, ZERN::Nmz maximum) const;
  bool MatchChargeState(ZERN_DDAFilter_Charge mask) const;
  bool MatchMonoIsotopic(ZERN_DDAFilter_MonoIsotopic mask) const;
  bool IsApplicable(const std::vector<CZERNDDAPrecursorSelection>& selections) const;
  bool IsBasePeakIntensityAtLeast(uint64_t threshold) const;

  // Joins

  /// Takes the other's scans, and marks as mixed what differs. A result of another survey event changes nothing.
  /// Returns how many leading scans stayed in their place.
  int Join(const CZERNDDAResultData& other);
  CZERNDDAResultData& operator+=(const CZERNDDAResultData& other);
  /// A copy of `other` that this result has joined.
  CZERNDDAResultData operator+(const CZERNDDAResultData& other) const;

  // The stored form, which leaves out the intensity scale

  bool ParseFromString(const std::string& bytes);
  void SerializeToString(std::string& bytes) const;
  uint64_t ByteSize() const;

  /// The intensity scale. It is 1 while either is 0.
  uint32_t m_numerator = 0;
  uint32_t m_denominator = 0;

 protected:
  /// Adds copies of the other's scans and sorts by scan number. Returns how many leading scans stayed in their place.
  int MergeScans(const CZERNDDAResultData& other);

 private:
  PrecursorSum SumPrecursors(bool omitsSaturated) const;

  std::unique_ptr<ZERN::DDAResultInfo> m_ptrInfo;
  int m_sortedScanCount = 0;  // So many leading scans are known to ascend.
};

/// Replaces `list` with the results in the content of the stream "DDA". E_FAIL, with `list` kept, when it is damaged.
HRESULT LoadDDAResultDataList(std::vector<CZERNDDAResultData>& list, ZERN::ByteSpan bytes);
void SaveDDAResultDataList(std::string& bytes, const std::vector<CZERNDDAResultData>& list);
uint64_t GetDDAResultDataListSize(const std::vector<CZERNDDAResultData>& list);
