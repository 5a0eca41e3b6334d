/*
 * Turns stored blocks or a host's request into plain settings structures, and puts such settings
 * on a CZERNDDAResultDataManager. The parsers and ZERNRawData_LoadPrecursorSortFilterFromParam
 * only fill structures; ZERNRawData_ApplyFilterSettings changes the manager, first its m/z window,
 * masks and selections, then time, sort order and merging, and ends with ApplySettings. The merge
 * and saturation settings go through static functions, so they are not one manager's own. Both
 * sources meet in 10^-9 m/z, held as doubles until the window is rounded.
 */
#include "wrapper/precursorsettings.h"

#include <algorithm>
#include <cmath>

#include "MassDDAFilterParameter.pb.h"
#include "ZERNParameters.pb.h"
#include "dda/zernddaresultdatamanager.h"
#include "platform/check.h"
#include "platform/message.h"
#include "wrapper/methodlookup.h"

namespace IOModuleZERN {
namespace {

constexpr double kMassPerMz = 1e4;
constexpr double kNmzPerMz = 1e9;
constexpr int16_t kFirstVersionWithMergeBand = 2;
constexpr int64_t kOlderMergeBandNmz = 500'000'000;

/// Takes one block off the front of `content`.
template <class Block>
Block TakeBlock(ZERN::ByteSpan& content) {
  // Zeroed first, so that content which ends early leaves zeros in the rest of the block. Of 40
  // bytes, the header takes 32 and the sort block 2, which leaves 6 for the extract block: its
  // start_mass and half of its end_mass.
  uint8_t bytes[sizeof(Block)] = {};
  const size_t size = std::min(sizeof(Block), content.size());
  std::copy_n(content.begin(), size, bytes);
  content = content.subspan(size);
  return ZERN::LoadRecord<Block>(bytes);
}

void ZERNRawData_SetExtractParam(const S_PRECURSOR_EXTRACT_PARAM& extract) {
  CZERNDDAResultDataManager::SetMergePrecursorBandMz(ZERN::Nmz(extract.merge_band_nmz));
  CZERNDDAResultDataManager::SetMergeMaxSkipScanLoops(extract.merge_max_skip_scan_loops);
  CZERNDDAResultDataManager::SetMergeMinGroupScans(extract.merge_min_group_scans);
}

/// False when an end of the window is not a number.
bool SetMzWindow(CZERNDDAResultDataManager& manager, const S_DDA_FILTER_PARAM& dda) {
  manager.EnableFilterPrecursorMz(!dda.all_masses);
  if (dda.all_masses) return true;

  // For example, a value of 500e9 with a tolerance of 0.5e9 gives the window from 499.5e9 to
  // 500.5e9.
  const bool isRange = dda.mass_type == ZERNLIB_FILTER_MZ_RANGE;
  const double start = isRange ? dda.start_nmz : dda.value_nmz - dda.tolerance_nmz;
  const double end = isRange ? dda.end_nmz : dda.tolerance_nmz + dda.value_nmz;
  // Tested on the results, which also catches an infinite value less an infinite tolerance, and
  // before the rounding, as NaN has no integer.
  if (std::isnan(start) || std::isnan(end)) return false;
  manager.SetFilterPrecursorMz(ZERN::Nmz(ZERN::RoundToInt64(start)), ZERN::Nmz(ZERN::RoundToInt64(end)));
  return true;
}

CZERNDDAPrecursorSelection SelectIncludeIon(const ZERN::ZERNParameters& method, uint64_t mass) {
  CZERNDDAPrecursorSelection selection(DDASelectMethod_PreferredIon);
  const auto places = ZERNRawData_GetEventNoPosIndexPair(method, mass);
  for (const auto& [eventNo, index] : places) selection.AddSelectIndex(eventNo, index);
  // Hosts ask for all include ions with the m/z 0, which no list has.
  if (places.empty()) selection.AddSelectIndex(DDAFilterSelectAnySurveyNo, DDAFilterSelectAnyIndex);
  return selection;
}

bool ZERNRawData_SetDdaFilterParam(CZERNDDAResultDataManager& manager, const S_DDA_FILTER_PARAM& dda,
                                   const ZERN::ZERNParameters& method) {
  // The one step that can fail comes first, so a refused window leaves the masks, the threshold
  // and the selections as they were.
  if (!SetMzWindow(manager, dda)) return false;
  manager.SetFilterChargeState(static_cast<ZERN_DDAFilter_Charge>(dda.charge_state_mask));
  manager.SetFilterMonoIsotopic(static_cast<ZERN_DDAFilter_MonoIsotopic>(dda.monoisotopic_mask));
  manager.SetFilterIntensityThreshold(static_cast<uint64_t>(int64_t{dda.intensity_threshold}));

  // The lines below only add, so selections from an earlier call would otherwise stay in force
  // beside the new ones.
  manager.RemoveAllFilterSelection();
  if (dda.select_intensity) manager.AddFilterSelection(CZERNDDAPrecursorSelection(DDASelectMethod_Intensity));
  if (dda.select_include_ion) manager.AddFilterSelection(SelectIncludeIon(method, dda.include_ion_nmz));
  // Pattern 0 wraps to DDAFilterSelectAnyIndex.
  if (dda.select_spectrum_pattern)
    manager.AddFilterSelection({DDASelectMethod_SpectrumPattern, static_cast<uint32_t>(dda.spectrum_pattern) - 1});
  return true;
}

HRESULT ZERNRawData_SetRTRange(CZERNDDAResultDataManager& manager, double startRt, double endRt) {
  ZERN_CHECK_ARG(!std::isnan(startRt) && !std::isnan(endRt));
  using ExactMsec = ZERN::Quantity<ZERN::msec_unit, double>;
  manager.SetFilterRTime(ZERN::RoundTo<ZERN::UMsec>(ExactMsec(startRt)), ZERN::RoundTo<ZERN::UMsec>(ExactMsec(endRt)));
  return S_OK;
}

}  // namespace

PrecursorSettings ZERNRawData_SetDefaultFiltering(bool isFiltering) {
  PrecursorSettings settings;
  settings.is_filtering = isFiltering;
  return settings;
}

// Cuts the blocks off in their stored order, at the offsets 0, 32, 34 and 66, 130 bytes in all.
// They are copied one by one because the 2-byte sort block leaves the next one unaligned, so
// StoredSortFilter itself, which has padding, is no image of the stream.
StoredSortFilter ParseSortFilter(ZERN::ByteSpan content) {
  StoredSortFilter stored;
  stored.header = TakeBlock<S_PRECURSOR_SORTFILTER_HEADER>(content);
  stored.sort = TakeBlock<S_PRECURSOR_SORT_PARAM>(content);
  stored.extract = TakeBlock<S_PRECURSOR_EXTRACT_PARAM>(content);
  stored.each = TakeBlock<S_PRECURSOR_FILTER_EACH_PARAM>(content);
  // Half an m/z replaces whatever such a block holds. Empty content reads as version 0 and so gets
  // this band too.
  if (stored.header.version < kFirstVersionWithMergeBand) stored.extract.merge_band_nmz = kOlderMergeBandNmz;
  return stored;
}

HRESULT ParseDdaFilter(S_DDA_FILTER_PARAM& ddaParam, ZERN::ByteSpan content) {
  Mass::DDAFilterParameter message;
  if (!ZERN::ParseMessage(message, content))
    return ZERN_LOGGED_FOR("IOModuleZERN::ZERNLibWrapper::ZERNRawData_LoadPrecursorSortFilterFromStream", "E_FAIL",
                           E_FAIL);
  // Written only after the parse, so damaged content leaves ddaParam alone. A field that the
  // message lacks gets the message's default, not the initializer in S_DDA_FILTER_PARAM.
  ddaParam = {
      .all_masses = message.valid_mass_all(),
      .mass_type = message.mass_type(),
      .start_nmz = message.mass_start_nmz(),
      .end_nmz = message.mass_end_nmz(),
      .value_nmz = message.mass_value_nmz(),
      .tolerance_nmz = message.mass_tolerance_nmz(),
      .charge_state_mask = message.charge_state(),
      .monoisotopic_mask = static_cast<uint8_t>(message.monoisotopic_state()),
      .intensity_threshold = message.threshold_int(),
      .select_intensity = message.valid_int(),
      .select_include_ion = message.valid_include_ion(),
      .include_ion_nmz = message.include_ion_nmz(),
      .select_spectrum_pattern = message.valid_spec_pattern(),
      .spectrum_pattern = message.spec_pattern_list(),
  };
  return S_OK;
}

HRESULT ZERNRawData_LoadPrecursorSortFilterFromParam(PrecursorSettings& settings,
                                                     const ZERNLIB_S_DDA_PRECURSOR_FILTER& filter) {
  const double mergeBandNmz = filter.merge_band * kNmzPerMz;
  // Checked before settings is touched. The cast to int64_t below is defined only under 2^63,
  // which is about 9.2e9 m/z, and a NaN fails the comparison as well.
  ZERN_CHECK_ARG(std::abs(mergeBandNmz) < 0x1p63);

  settings.sort = {static_cast<ZERN_DDASort_Type>(filter.sort_item)};
  // A band of 0.5 m/z gives 5,000 in merge_band and 500,000,000 in merge_band_nmz. One of 300,000
  // m/z would be 3e9 in merge_band, which saturates.
  settings.extract = {
      .merge_band = ZERN::SaturatingCast<int32_t>(filter.merge_band * kMassPerMz),
      .merge_min_group_scans = filter.merge_min_group_scans,
      .merge_max_skip_scan_loops = filter.merge_max_skip_scan_loops,
      .merge_band_nmz = static_cast<int64_t>(mergeBandNmz),
  };
  // mass_type takes the result of a comparison, 0 or 1, so SetMzWindow recognises a range only
  // while ZERNLIB_FILTER_MZ_RANGE is 0. The test of the window for NaN is also left to
  // SetMzWindow.
  settings.dda = {
      .all_masses = filter.all_precursors == ZERNLIB_FILTER_ALL_MZ,
      .mass_type = filter.mz_select != ZERNLIB_FILTER_MZ_RANGE,
      .start_nmz = filter.mz_start * kNmzPerMz,
      .end_nmz = filter.mz_end * kNmzPerMz,
      .value_nmz = filter.mz_value * kNmzPerMz,
      .tolerance_nmz = filter.mz_tolerance * kNmzPerMz,
      .charge_state_mask = static_cast<uint32_t>(filter.charge_state_mask),
      .monoisotopic_mask = filter.monoisotopic_mask,
      .intensity_threshold = filter.intensity_threshold,
      .select_intensity = filter.select_intensity != 0,
      .select_include_ion = filter.select_include_ion != 0,
      .include_ion_nmz = static_cast<uint64_t>(filter.include_ion_nmz),
      .select_spectrum_pattern = filter.select_spectrum_pattern != 0,
      .spectrum_pattern = filter.spectrum_pattern,
  };
  settings.exclude_saturated = filter.exclude_saturated != 0;
  return S_OK;
}

std::vector<std::pair<int16_t, uint32_t>> ZERNRawData_GetEventNoPosIndexPair(const ZERN::ZERNParameters& method,
                                                                             uint64_t mass) {
  std::vector<std::pair<int16_t, uint32_t>> places;
  for (const ZERN::EventParam& event : method.event_array().event_array()) {
    if (event.dda_children_keyid().empty()) continue;
    const auto& includeIons = event.dda_config().include_ion();
    for (int index = 0; index < includeIons.size(); ++index) {
      // Compares whole units of 10^-9 m/z with no tolerance, so a mass that is off by one unit
      // finds nothing.
      if (static_cast<uint64_t>(includeIons[index].includemz_nmz()) != mass) continue;
      // An event without a number has no results, and 0 would stand for every event.
      const int16_t eventNo = ZERNRawData_GetEventNoFromKeyId(method, event.keyid());
      if (eventNo > 0) places.emplace_back(eventNo, index);
    }
  }
  return places;
}

HRESULT ZERNRawData_ApplyFilterSettings(CZERNDDAResultDataManager& manager, const PrecursorSettings& settings,
                                        const ZERNLIB_S_DDA_PRECURSOR_FILTER& filter,
                                        const ZERN::ZERNParameters& method) {
  const ZERN_DDASort_Type sortItem = settings.sort.sort_item;
  // The value comes from a cast of stored bytes or of the host's number, so it may be no
  // enumerator at all. It is refused before the manager is changed.
  if (sortItem != DDASort_ScanNo && sortItem != DDASort_PrecursorMz) return ZERN_LOGGED(E_FAIL);
  if (!ZERNRawData_SetDdaFilterParam(manager, settings.dda, method))
    return filter.param_source == ZERNLIB_FILTER_FROM_STORAGE ? ZERN_LOGGED(E_FAIL) : ZERN_LOGGED(E_INVALIDARG);
  // The time window is the request's own even when the other settings were stored, so a bad one is
  // E_INVALIDARG for either source.
  ZERN_RETURN_IF_FAILED(ZERNRawData_SetRTRange(manager, filter.start_time, filter.end_time));

  manager.EnableFilter(settings.is_filtering);
  manager.SetSortItem(sortItem);
  ZERNRawData_SetExtractParam(settings.extract);
  CZERNDDAResultDataManager::SetOmittedSaturation(settings.exclude_saturated);
  // Must stay last, as it forms the groups from all that was set above. A failure before it leaves
  // new settings on the manager that have not been applied.
  manager.ApplySettings();
  return S_OK;
}

}  // namespace IOModuleZERN
