// How a precursor list is filtered, merged and sorted: the stored settings, those of a request, and their application.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dda/ddatypes.h"
#include "iomodulezern/precursor.h"
#include "platform/bytes.h"

class CZERNDDAResultDataManager;

namespace ZERN {
class ZERNParameters;
}

namespace IOModuleZERN {

// The stream "Precursor Sort Filter Parameter" is the next four blocks. Their plain masses are in 10^-4 m/z.

struct S_PRECURSOR_SORTFILTER_HEADER {
  int16_t version = 0;
  uint16_t filtering = 0;  ///< The request's flag counts, not the stored one.
  uint8_t reserved[28] = {};
};
static_assert(sizeof(S_PRECURSOR_SORTFILTER_HEADER) == 32);

struct S_PRECURSOR_SORT_PARAM {
  ZERN_DDASort_Type sort_item = DDASort_PrecursorMz;
};
static_assert(sizeof(S_PRECURSOR_SORT_PARAM) == 2);

/// Only the two counts and merge_band_nmz have an effect.
struct S_PRECURSOR_EXTRACT_PARAM {
  int32_t start_mass = 0;
  int32_t end_mass = 0;
  int32_t merge_band = 0;
  int16_t merge_min_group_scans = 0;
  int16_t merge_max_skip_scan_loops = 0;
  int16_t carried = 0;
  uint8_t reserved[6] = {};
  int64_t merge_band_nmz = 0;
};
static_assert(sizeof(S_PRECURSOR_EXTRACT_PARAM) == 32);

/// Has no effect: the m/z window is that of S_DDA_FILTER_PARAM.
struct S_PRECURSOR_FILTER_EACH_PARAM {
  uint8_t all_masses = 0;
  uint8_t reserved1[3] = {};
  int32_t start_mass = 0;
  int32_t end_mass = 0;
  int32_t mass = 0;
  int32_t tolerance = 0;
  uint8_t reserved2[44] = {};
};
static_assert(sizeof(S_PRECURSOR_FILTER_EACH_PARAM) == 64);

struct StoredSortFilter {
  static constexpr uint32_t kStoredSize = 130;

  S_PRECURSOR_SORTFILTER_HEADER header;
  S_PRECURSOR_SORT_PARAM sort;
  S_PRECURSOR_EXTRACT_PARAM extract;
  S_PRECURSOR_FILTER_EACH_PARAM each;
};

/// Which results pass. The defaults let all of them through.
struct S_DDA_FILTER_PARAM {
  static constexpr double kHighestNmz = 9999999999000.0;

  bool all_masses = true;
  int32_t mass_type = ZERNLIB_FILTER_MZ_RANGE;  ///< Any other value: a value with a tolerance.
  double start_nmz = 0;
  double end_nmz = kHighestNmz;
  double value_nmz = 0;
  double tolerance_nmz = kHighestNmz;
  uint32_t charge_state_mask = 0x1FF;
  uint8_t monoisotopic_mask = DDAFilterMonoIsotopic_On | DDAFilterMonoIsotopic_Off;
  int32_t intensity_threshold = 0;
  bool select_intensity = true;
  bool select_include_ion = true;
  uint64_t include_ion_nmz = 0;
  bool select_spectrum_pattern = true;
  int32_t spectrum_pattern = 0;  ///< From 1, or 0 for all.
};

/// The settings of one request, from whichever source.
struct PrecursorSettings {
  bool is_filtering = false;
  S_PRECURSOR_SORT_PARAM sort;
  S_PRECURSOR_EXTRACT_PARAM extract;
  S_DDA_FILTER_PARAM dda;
  bool exclude_saturated = false;
};

PrecursorSettings ZERNRawData_SetDefaultFiltering(bool isFiltering);

/// What the content lacks reads as zeros.
StoredSortFilter ParseSortFilter(ZERN::ByteSpan content);

/// Takes the content of the stream "DDA Filter Parameter". E_FAIL when it is damaged.
HRESULT ParseDdaFilter(S_DDA_FILTER_PARAM& ddaParam, ZERN::ByteSpan content);

/// E_INVALIDARG for a merge band that is not a number or too large.
HRESULT ZERNRawData_LoadPrecursorSortFilterFromParam(PrecursorSettings& settings,
                                                     const ZERNLIB_S_DDA_PRECURSOR_FILTER& filter);

/// Each survey event that has exactly this include ion (10^-9 m/z), with the ion's place in its list, from 0.
std::vector<std::pair<int16_t, uint32_t>> ZERNRawData_GetEventNoPosIndexPair(const ZERN::ZERNParameters& method,
                                                                             uint64_t mass);

/// Forms the manager's groups under the settings and the filter's time window. It changes ZERN::DDASettings, whose
/// mutex the caller holds. An unknown sort item is E_FAIL. A limit that is not a number is E_INVALIDARG when the host
/// gave it, and E_FAIL when it was stored.
HRESULT ZERNRawData_ApplyFilterSettings(CZERNDDAResultDataManager& manager, const PrecursorSettings& settings,
                                        const ZERNLIB_S_DDA_PRECURSOR_FILTER& filter,
                                        const ZERN::ZERNParameters& method);

}  // namespace IOModuleZERN
