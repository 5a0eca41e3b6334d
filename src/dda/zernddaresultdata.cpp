/*
 * Keeps a selected precursor and its dependent scans in one protobuf message, answers the
 * questions of the filter from it, and joins results. The getters compute from the message on each
 * call, so no cached mean can go stale. Scans are appended in any order, and only a join sorts
 * them. m_sortedScanCount tells MergeScans how much of the list is in order already, so code that
 * replaces or renumbers scans must set it back to 0. The functions at the end pack whole lists of
 * results, each as a serialized string inside an outer message.
 */
#include "dda/zernddaresultdata.h"

#include <algorithm>

#include "ZERNDDAResultInfo.pb.h"
#include "platform/check.h"
#include "platform/message.h"
#include "units/intensity.h"

using ZERN::DDAResultInfo;
using ZERN::DDAScanInfo;
using ZERN::Nmz;
using ZERN::UMsec;

namespace {

// The default instance lives as long as the program, so the reference holds for a result without
// scans, and its fields read as 0.
const DDAScanInfo& FirstScan(const DDAResultInfo& info) {
  return info.scan_info().empty() ? DDAScanInfo::default_instance() : info.scan_info(0);
}

const DDAScanInfo& LastScan(const DDAResultInfo& info) {
  return info.scan_info().empty() ? DDAScanInfo::default_instance() : *info.scan_info().rbegin();
}

int16_t EventNoOf(const DDAScanInfo& scan) { return static_cast<int16_t>(scan.dependent_event_no()); }

template <class T, class Function>
void ListScans(std::vector<T>& list, const DDAResultInfo& info, Function toElement) {
  list.resize(info.scan_info_size());
  std::transform(info.scan_info().begin(), info.scan_info().end(), list.begin(), toElement);
}

// True for a result without scans, which decides what the callers below return in that case.
template <class Predicate>
bool AllScans(const DDAResultInfo& info, Predicate predicate) {
  return std::all_of(info.scan_info().begin(), info.scan_info().end(), predicate);
}

}  // namespace

CZERNDDAResultData::CZERNDDAResultData() : m_ptrInfo(std::make_unique<DDAResultInfo>()) {}

// The copy is made before the renumbering. If the list is too short, the new result keeps the
// numbers of the source.
CZERNDDAResultData::CZERNDDAResultData(const CZERNDDAResultData& source, int16_t surveyEventNo,
                                       const std::vector<EventScanNo>& eventScanNoList)
    : CZERNDDAResultData(source) {
  Renumber(surveyEventNo, eventScanNoList);
}

// Pairs go to scans by position, and surplus pairs are ignored.
void CZERNDDAResultData::Renumber(int16_t surveyEventNo, const std::vector<EventScanNo>& eventScanNoList) {
  ZERN_CHECK_ARG_OR(std::ssize(eventScanNoList) >= GetScanCount(), void());

  // The new scan numbers need not ascend, so the next merge has to sort the whole list again.
  m_sortedScanCount = 0;
  m_ptrInfo->set_survey_event_no(surveyEventNo);
  for (int i = 0; i < GetScanCount(); ++i) {
    m_ptrInfo->mutable_scan_info(i)->set_dependent_event_no(eventScanNoList[i].first);
    m_ptrInfo->mutable_scan_info(i)->set_scan_no(eventScanNoList[i].second);
  }
}

// The sorted count is not taken over and starts at 0. The first merge into a copy therefore sorts
// all its scans and returns 0, even when none of them moves.
CZERNDDAResultData::CZERNDDAResultData(const CZERNDDAResultData& other)
    : m_numerator(other.m_numerator),
      m_denominator(other.m_denominator),
      m_ptrInfo(std::make_unique<DDAResultInfo>(*other.m_ptrInfo)) {}

CZERNDDAResultData& CZERNDDAResultData::operator=(const CZERNDDAResultData& other) {
  // Copies into a temporary and moves that in. A copy that throws leaves this result as it was,
  // and assigning a result to itself works.
  return *this = CZERNDDAResultData(other);
}

// Defaulted here and not in the header, because std::unique_ptr needs the complete DDAResultInfo
// to delete it, and the header only declares that class.
CZERNDDAResultData::CZERNDDAResultData(CZERNDDAResultData&&) noexcept = default;
CZERNDDAResultData& CZERNDDAResultData::operator=(CZERNDDAResultData&&) noexcept = default;
CZERNDDAResultData::~CZERNDDAResultData() = default;

bool CZERNDDAResultData::IsValid() const {
  // A joined result with DDASelectMethod_Mixed passes, and so does one without scans. The time is
  // checked against the int32_t range, although the message can hold more.
  return GetSurveyEventNo() > 0 && IsValidSelectMethod(GetSelectMethod()) && GetMonoIsotopic() <= DDAMonoIsotopic_On &&
         AllScans(*m_ptrInfo, [](const DDAScanInfo& scan) {
           return scan.dependent_event_no() > 0 && std::in_range<int32_t>(scan.retention_time_msec()) &&
                  scan.scan_no() != 0 && scan.scan_loop_no() != 0;
         });
}

int16_t CZERNDDAResultData::GetSurveyEventNo() const { return static_cast<int16_t>(m_ptrInfo->survey_event_no()); }

ZERN_DDAData_SelectMethod CZERNDDAResultData::GetSelectMethod() const {
  return static_cast<ZERN_DDAData_SelectMethod>(m_ptrInfo->select_method());
}

uint32_t CZERNDDAResultData::GetSelectIndex() const { return m_ptrInfo->select_index(); }

uint16_t CZERNDDAResultData::GetChargeState() const { return static_cast<uint16_t>(m_ptrInfo->charge_state()); }

ZERN_DDAData_MonoIsotopic CZERNDDAResultData::GetMonoIsotopic() const {
  return static_cast<ZERN_DDAData_MonoIsotopic>(m_ptrInfo->mono_isotopic());
}

void CZERNDDAResultData::SetSurveyEventNo(int16_t surveyEventNo) {
  ZERN_CHECK_ARG_OR(surveyEventNo > 0, void());
  m_ptrInfo->set_survey_event_no(surveyEventNo);
}

void CZERNDDAResultData::SetSelectMethod(ZERN_DDAData_SelectMethod selectMethod) {
  m_ptrInfo->set_select_method(static_cast<ZERN::SelectMethod>(selectMethod));
}

void CZERNDDAResultData::SetSelectIndex(uint32_t selectIndex) { m_ptrInfo->set_select_index(selectIndex); }

void CZERNDDAResultData::SetChargeState(uint16_t chargeState) { m_ptrInfo->set_charge_state(chargeState); }

void CZERNDDAResultData::SetMonoIsotopic(ZERN_DDAData_MonoIsotopic monoIsotopic) {
  m_ptrInfo->set_mono_isotopic(static_cast<ZERN::MonoIsotopic>(monoIsotopic));
}

void CZERNDDAResultData::SetScanData(int16_t dependentEventNo, UMsec retentionTime, uint32_t scanNo,
                                     uint32_t scanLoopNo, bool saturation, uint64_t intensityBpc,
                                     const std::vector<Nmz>& precursorMzList,
                                     const std::vector<uint64_t>& precursorIntensityList) {
  // All checks come before add_scan_info, so a rejected call leaves no half-filled scan behind.
  ZERN_CHECK_ARG_OR(dependentEventNo > 0, void());
  ZERN_CHECK_ARG_OR(scanNo > 0, void());
  ZERN_CHECK_ARG_OR(scanLoopNo > 0, void());
  ZERN_CHECK_ARG_OR(precursorIntensityList.size() >= precursorMzList.size(), void());

  // m_sortedScanCount stays as it is: the new scan lies behind the sorted part, and the next merge
  // puts it in its place.
  DDAScanInfo& scan = *m_ptrInfo->add_scan_info();
  scan.set_dependent_event_no(dependentEventNo);
  scan.set_retention_time_msec(retentionTime.value());
  scan.set_scan_no(scanNo);
  scan.set_scan_loop_no(scanLoopNo);
  scan.set_saturation(saturation);
  scan.set_intensity_bpc(intensityBpc);
  for (size_t i = 0; i < precursorMzList.size(); ++i) {
    ZERN::DDAPrecursorInfo& precursor = *scan.add_precursor_info();
    precursor.set_precursor_mz_1nmz(precursorMzList[i].value());
    precursor.set_precursor_intensity(precursorIntensityList[i]);
  }
}

int CZERNDDAResultData::GetScanCount() const { return m_ptrInfo->scan_info_size(); }

int16_t CZERNDDAResultData::GetDependentEventNo() const { return EventNoOf(FirstScan(*m_ptrInfo)); }

int16_t CZERNDDAResultData::GetCommonDependentEventNo() const {
  const int16_t first = GetDependentEventNo();
  // Dependent events 3, 3, 4 give kDDAMixedEventNo. Without scans the result is 0, not the mixed
  // number.
  return AllScans(*m_ptrInfo, [&](const DDAScanInfo& scan) { return EventNoOf(scan) == first; }) ? first
                                                                                                 : kDDAMixedEventNo;
}

void CZERNDDAResultData::GetDependentEventNoList(std::vector<uint16_t>& list) const {
  ListScans(list, *m_ptrInfo, EventNoOf);
  // std::unique drops only equal neighbours, so the sort must come first: 5, 3, 5 becomes 3, 5.
  std::ranges::sort(list);
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Takes the first and last scan by position and does not search for the extremes. The pair spans
// all scans only while these are in order of time.
void CZERNDDAResultData::GetRetentionTime(UMsec& start, UMsec& end) const {
  start = UMsec(FirstScan(*m_ptrInfo).retention_time_msec());
  end = UMsec(LastScan(*m_ptrInfo).retention_time_msec());
}

void CZERNDDAResultData::GetScanLoopNo(uint32_t& first, uint32_t& last) const {
  first = FirstScan(*m_ptrInfo).scan_loop_no();
  last = GetLastScanLoopNo();
}

uint32_t CZERNDDAResultData::GetLastScanLoopNo() const { return LastScan(*m_ptrInfo).scan_loop_no(); }

void CZERNDDAResultData::GetAveragedScanList(std::vector<uint32_t>& list) const {
  ListScans(list, *m_ptrInfo, [](const DDAScanInfo& scan) { return scan.scan_no(); });
}

void CZERNDDAResultData::GetScanNoAndRetentionTimeList(std::vector<std::pair<uint32_t, UMsec>>& list) const {
  ListScans(list, *m_ptrInfo,
            [](const DDAScanInfo& scan) { return std::pair(scan.scan_no(), UMsec(scan.retention_time_msec())); });
}

void CZERNDDAResultData::GetEventScanNoList(std::vector<EventScanNo>& list) const {
  ListScans(list, *m_ptrInfo, [](const DDAScanInfo& scan) { return EventScanNo(EventNoOf(scan), scan.scan_no()); });
}

bool CZERNDDAResultData::IsAllSaturated() const {
  return AllScans(*m_ptrInfo, [](const DDAScanInfo& scan) { return scan.saturation(); });
}

void CZERNDDAResultData::GetPrecursorMzList(std::vector<ScanPrecursorMzs>& list) const {
  ListScans(list, *m_ptrInfo, [](const DDAScanInfo& scan) {
    std::vector<Nmz> mzs;
    for (const auto& precursor : scan.precursor_info()) mzs.emplace_back(precursor.precursor_mz_1nmz());
    return ScanPrecursorMzs(scan.scan_no(), std::move(mzs));
  });
}

void CZERNDDAResultData::SetPrecursorMzList(const std::vector<ScanPrecursorMzs>& list) {
  ZERN_CHECK_ARG_OR(std::ssize(list) >= GetScanCount(), void());
  // Checks every length before the first write, so that a list of the wrong shape changes nothing.
  for (int i = 0; i < GetScanCount(); ++i)
    ZERN_CHECK_ARG_OR(std::ssize(list[i].second) >= m_ptrInfo->scan_info(i).precursor_info_size(), void());

  // Values go back by position. The scan numbers in the list are not compared, and the intensities
  // stay.
  for (int i = 0; i < GetScanCount(); ++i) {
    auto mz = list[i].second.begin();
    for (auto& precursor : *m_ptrInfo->mutable_scan_info(i)->mutable_precursor_info())
      precursor.set_precursor_mz_1nmz((mz++)->value());
  }
}

void CZERNDDAResultData::GetPrecursorInfo(std::vector<PrecursorInfo>& precursors, uint32_t scanNo) const {
  precursors.clear();
  // Read once, so that a change by another thread cannot treat the scans of one call differently.
  const bool omitsSaturated = ZERN::DDASettings::OmittedSaturation;
  for (const DDAScanInfo& scan : m_ptrInfo->scan_info()) {
    if (scan.scan_no() != scanNo || (omitsSaturated && scan.saturation())) continue;
    for (const auto& precursor : scan.precursor_info())
      precursors.emplace_back(Nmz(precursor.precursor_mz_1nmz()), precursor.precursor_intensity());
  }
}

// Precursors at m/z 500 with intensity 1 and at 501 with intensity 3 give (500 + 1503) / 4 =
// 500.75. Without any intensity the mean is 0, which avoids a division by zero.
Nmz CZERNDDAResultData::PrecursorSum::MeanMz() const {
  return Nmz(intensity == 0 ? 0 : ZERN::SaturatingCast<int64_t>(weighted_mz / static_cast<double>(intensity)));
}

// Only adds to the sum, so a caller can carry one on from scan to scan. The count is of
// precursors, not of scans.
void CZERNDDAResultData::AddPrecursorsOfScan(PrecursorSum& sum, int position, bool omitsSaturated) const {
  const DDAScanInfo& scan = m_ptrInfo->scan_info(position);
  if (omitsSaturated && scan.saturation()) return;
  for (const auto& precursor : scan.precursor_info()) {
    const uint64_t intensity = precursor.precursor_intensity();
    // The product is formed in double because it can exceed 64 bits: m/z 500 is 5 * 10^11 in units
    // of 10^-9, and an intensity of 10^8 makes that 5 * 10^19.
    sum.weighted_mz += static_cast<double>(precursor.precursor_mz_1nmz()) * static_cast<double>(intensity);
    sum.intensity += intensity;
    ++sum.count;
  }
}

CZERNDDAResultData::PrecursorSum CZERNDDAResultData::SumPrecursors(bool omitsSaturated) const {
  PrecursorSum sum;
  for (int i = 0; i < GetScanCount(); ++i) AddPrecursorsOfScan(sum, i, omitsSaturated);
  return sum;
}

Nmz CZERNDDAResultData::GetPrecursorMz(bool omitsSaturated) const { return SumPrecursors(omitsSaturated).MeanMz(); }

uint64_t CZERNDDAResultData::GetPrecursorIntensity(bool omitsSaturated) const {
  const PrecursorSum sum = SumPrecursors(omitsSaturated);
  // A plain mean over the precursors, rounded down: 100 and 201 give 301 / 2 = 150. A precursor of
  // intensity 0 still counts.
  return sum.count == 0 ? 0 : sum.intensity / sum.count;
}

int64_t CZERNDDAResultData::GetBasePeakIntensity(bool omitsSaturated) const {
  uint64_t highest = 0;
  // The highest value is found unscaled and scaled once at the end. It stays 0 when there are no
  // scans or all are left out.
  for (const DDAScanInfo& scan : m_ptrInfo->scan_info())
    if (!(omitsSaturated && scan.saturation())) highest = std::max(highest, scan.intensity_bpc());
  return ZERN::CIntensityScaler(highest, m_numerator, m_denominator).ToIntensityData().GetValue();
}

bool CZERNDDAResultData::IsRetentionTimeOverlapped(UMsec start, UMsec end) const {
  UMsec first;
  UMsec last;
  GetRetentionTime(first, last);
  // Two ranges overlap when each starts no later than the other ends: 10 to 20 and 20 to 30 share
  // the point 20.
  return start <= last && first <= end;
}

bool CZERNDDAResultData::IsPrecursorMzInRange(Nmz minimum, Nmz maximum) const {
  // Follows the process setting for saturated scans. If that leaves out every scan, the m/z is 0
  // and fits only a range that includes 0.
  const Nmz mz = GetPrecursorMz();
  return minimum <= mz && mz <= maximum;
}

bool CZERNDDAResultData::MatchChargeState(ZERN_DDAFilter_Charge mask) const {
  constexpr uint16_t kHighestCharge = 8;
  const uint16_t charge = GetChargeState();
  // Has to come before the shift: a charge of 0 would shift by -1, and the mixed value would be
  // taken for 8 or more.
  if (charge == 0 || charge == kDDAMixedChargeState) return (mask & DDAFilterCharge_Unknown) != 0;
  // Charge 3 tests bit 2, the value 4. Charge 12 is cut to 8 and tests bit 7, the value 128.
  return (mask & 1U << (std::min(charge, kHighestCharge) - 1)) != 0;
}

bool CZERNDDAResultData::MatchMonoIsotopic(ZERN_DDAFilter_MonoIsotopic mask) const {
  // Any stored value other than DDAMonoIsotopic_On counts as off.
  return (mask & (GetMonoIsotopic() == DDAMonoIsotopic_On ? DDAFilterMonoIsotopic_On : DDAFilterMonoIsotopic_Off)) != 0;
}

bool CZERNDDAResultData::IsApplicable(const std::vector<CZERNDDAPrecursorSelection>& selections) const {
  // One matching rule is enough, and an empty list of rules matches nothing.
  return std::ranges::any_of(selections, [this](const CZERNDDAPrecursorSelection& selection) {
    return selection.IsApplicable(GetSelectMethod(), GetSurveyEventNo(), GetSelectIndex());
  });
}

bool CZERNDDAResultData::IsBasePeakIntensityAtLeast(uint64_t threshold) const {
  // The scaled intensity is signed and the threshold is not. std::cmp_greater_equal compares them
  // by value, where a plain comparison would turn a negative intensity into a huge one.
  return std::cmp_greater_equal(GetBasePeakIntensity(), threshold);
}

int CZERNDDAResultData::Join(const CZERNDDAResultData& other) {
  // Nothing has moved, so the full scan count is returned.
  if (GetSurveyEventNo() != other.GetSurveyEventNo()) return GetScanCount();

  // The index goes by the method before this join: it survives the first difference of methods.
  if (GetSelectIndex() != other.GetSelectIndex() || GetSelectMethod() == DDASelectMethod_Mixed)
    SetSelectIndex(kDDAMixedSelectIndex);
  // Must stay below the index test. Joining a preferred ion and an intensity selection that both
  // have index 2 gives the mixed method and keeps index 2; only the next join sets the index to
  // mixed.
  if (GetSelectMethod() != other.GetSelectMethod()) SetSelectMethod(DDASelectMethod_Mixed);
  if (GetChargeState() != other.GetChargeState()) SetChargeState(kDDAMixedChargeState);
  // There is no mixed value for this property, so one result that is off turns the join off.
  const bool bothMono = GetMonoIsotopic() == DDAMonoIsotopic_On && other.GetMonoIsotopic() == DDAMonoIsotopic_On;
  SetMonoIsotopic(bothMono ? DDAMonoIsotopic_On : DDAMonoIsotopic_Off);
  return MergeScans(other);
}

int CZERNDDAResultData::MergeScans(const CZERNDDAResultData& other) {
  // By position, because `other` may be this result.
  for (int i = 0, count = other.GetScanCount(); i < count; ++i) {
    // The count is fixed before the loop, or joining a result to itself would never end. The
    // reference outlasts the append, because a RepeatedPtrField moves only its pointers when it
    // grows.
    const DDAScanInfo& scan = other.m_ptrInfo->scan_info(i);
    *m_ptrInfo->add_scan_info() = scan;
  }

  // New scans mostly follow the old ones, so only the end of a long list is touched.
  const auto byScanNo = [](const DDAScanInfo* a, const DDAScanInfo* b) { return a->scan_no() < b->scan_no(); };
  // Iterates over the pointers, so that sorting swaps these and not whole messages. Taken after
  // the appends, since growth would invalidate it.
  const auto begin = m_ptrInfo->mutable_scan_info()->pointer_begin();
  // The exchange yields the old sorted count and stores the new one in a single step. The part
  // from here on also holds scans that SetScanData appended since the last merge.
  const auto added = begin + std::exchange(m_sortedScanCount, GetScanCount());
  const auto end = begin + GetScanCount();
  // Without new scans there is no element at this position to compare with below.
  if (added == end) return GetScanCount();

  std::stable_sort(added, end, byScanNo);
  // Finds the first old scan behind the lowest new one. With old scans 1, 3, 5, 8 and new scans 6,
  // 9 that is 8 at position 3, so 1, 3, 5 stay and 3 is returned. Scans with equal numbers are all
  // kept, the old ones first.
  const auto firstMoved = std::upper_bound(begin, added, *added, byScanNo);
  std::inplace_merge(firstMoved, added, end, byScanNo);
  return static_cast<int>(firstMoved - begin);
}

CZERNDDAResultData& CZERNDDAResultData::operator+=(const CZERNDDAResultData& other) {
  Join(other);
  return *this;
}

CZERNDDAResultData CZERNDDAResultData::operator+(const CZERNDDAResultData& other) const {
  // Starts from `other`, so the order of the operands matters: the intensity scale is that of
  // `other`, its scans come first among equal numbers, and with different survey events the result
  // is simply a copy of it.
  CZERNDDAResultData joined = other;
  joined += *this;
  return joined;
}

bool CZERNDDAResultData::ParseFromString(const std::string& bytes) {
  // The scans about to be read need not ascend. The intensity scale of this object is left alone,
  // as the message has no part in it.
  m_sortedScanCount = 0;
  return ZERN::ParseMessage(*m_ptrInfo, ZERN::ArrayBytes(bytes));
}

void CZERNDDAResultData::SerializeToString(std::string& bytes) const { m_ptrInfo->SerializeToString(&bytes); }

uint64_t CZERNDDAResultData::ByteSize() const { return m_ptrInfo->ByteSizeLong(); }

HRESULT LoadDDAResultDataList(std::vector<CZERNDDAResultData>& list, ZERN::ByteSpan bytes) {
  ZERN::DDAResultInfoStream stream;
  if (!ZERN::ParseMessage(stream, bytes)) return ZERN_LOGGED(E_FAIL);

  // Built aside and moved into `list` only when each element has been parsed, so one damaged
  // result rejects the whole stream without touching the caller's list.
  std::vector<CZERNDDAResultData> results;
  results.reserve(stream.result_info_size());
  for (const std::string& element : stream.result_info())
    if (!results.emplace_back().ParseFromString(element)) return ZERN_LOGGED(E_FAIL);
  list = std::move(results);
  return S_OK;
}

void SaveDDAResultDataList(std::string& bytes, const std::vector<CZERNDDAResultData>& list) {
  ZERN::DDAResultInfoStream stream;
  for (const CZERNDDAResultData& result : list) result.SerializeToString(*stream.add_result_info());
  stream.SerializeToString(&bytes);
}

uint64_t GetDDAResultDataListSize(const std::vector<CZERNDDAResultData>& list) {
  // Serializes the whole list just to measure it, so the call costs as much as saving.
  std::string bytes;
  SaveDDAResultDataList(bytes, list);
  return bytes.size();
}
