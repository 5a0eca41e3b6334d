/* The precursors that data-dependent acquisition (DDA) selected: filtered, merged and sorted. Times are ms. */
#pragma once

#include "iomodulezern/measurement.h"

/* Where the filter's settings come from. Any value but 0 means the request. */
enum FILTER_PRCURSOR_PARAM_SOURCE { ZERNLIB_FILTER_FROM_STORAGE = 0, ZERNLIB_FILTER_FROM_REQUEST = 1 };

/* Any value but 1 filters by m/z. */
enum FILTER_PRCURSOR_ALL_PRECURSOR { ZERNLIB_FILTER_SELECTED_MZ = 0, ZERNLIB_FILTER_ALL_MZ = 1 };

/* Any value but 0 means a value with a tolerance. */
enum FILTER_PRCURSOR_MZ_SELECT { ZERNLIB_FILTER_MZ_RANGE = 0, ZERNLIB_FILTER_MZ_VALUE = 1 };

/* The `sort_item` of a filter. */
enum { ZERNLIB_SORT_BY_SCAN = 1, ZERNLIB_SORT_BY_PRECURSOR_MZ = 2 };

/* Its doubles are plain m/z values and times. */
typedef struct ZERN_PACKED ZERNLIB_S_DDA_PRECURSOR_FILTER {
  int16_t param_source; /* FILTER_PRCURSOR_PARAM_SOURCE */
  int16_t sort_item;
  double merge_band; /* results this close in m/z are one precursor */
  int16_t merge_min_group_scans;
  int16_t merge_max_skip_scan_loops;
  int16_t all_precursors; /* FILTER_PRCURSOR_ALL_PRECURSOR */
  int16_t mz_select;      /* FILTER_PRCURSOR_MZ_SELECT */
  double mz_start;
  double mz_end;
  double mz_value;
  double mz_tolerance;
  int32_t charge_state_mask;   /* 0x1FF accepts every charge state */
  uint8_t monoisotopic_mask;   /* bit 0 accepts monoisotopic precursors, bit 1 the others */
  int32_t intensity_threshold; /* the least base-peak intensity */
  uint8_t select_intensity;    /* accepts precursors that were selected by their intensity */
  uint8_t select_include_ion;  /* accepts those selected as the include ion below */
  int64_t include_ion_nmz;     /* 10^-9 m/z */
  uint8_t select_spectrum_pattern;
  int16_t spectrum_pattern; /* 1 to 4, or 0 for all */
  int16_t exclude_saturated;
  double start_time;
  double end_time;
} ZERNLIB_S_DDA_PRECURSOR_FILTER;

/* One segment of the method, with the key IDs of its events. */
typedef struct ZERN_PACKED ZERNLIB_S_SEGMENT_PARAM {
  int32_t key_id_count;
  const int32_t* key_ids;
  int32_t start_time;
  int32_t end_time;
} ZERNLIB_S_SEGMENT_PARAM;

typedef struct ZERN_PACKED ZERNLIB_S_SEGMENT_ARRAY {
  int32_t count;
  const ZERNLIB_S_SEGMENT_PARAM* segments;
} ZERNLIB_S_SEGMENT_ARRAY;

/* One precursor with its dependent scans. The `fixed` fields always have the values noted, which hosts rely on. */
typedef struct ZERN_PACKED ZERNLIB_S_PRECURSOR_DEPENDENT {
  int16_t segment_no;
  int16_t fixed_after_segment[2]; /* -1, -1 */
  int16_t survey_event_no;
  int16_t ms_stage; /* 2 */
  int32_t charge_state;
  int16_t fixed_after_charge[3]; /* -1, -1, -1 */
  int32_t fixed_before_event;    /* -1 */
  int16_t dependent_event_no;
  int16_t fixed_after_event[2]; /* -1, 0 */
  int16_t time_count;           /* 2 */
  int32_t* times;               /* of the first and the last scan */
  double fixed_after_times;     /* 999.0 */
  int16_t scan_count;
  uint32_t* scans;
  int16_t fixed_list_count; /* 1 */
  int32_t* fixed_list32;    /* -1 */
  int64_t* fixed_list64;    /* -1 */
  int32_t select_method;    /* 1 include ion, 2 spectrum pattern, 3 intensity; -1 where different ones were merged */
  int32_t select_index;     /* from 0, among the include ions or the patterns; -1 where different ones were merged */
  uint8_t monoisotopic;
  int64_t base_peak_intensity;
  int64_t precursor_mz; /* 10^-9 m/z */
  int64_t precursor_intensity;
  int32_t select_method_copy;
} ZERNLIB_S_PRECURSOR_DEPENDENT;

/* One survey event with its precursors. */
typedef struct ZERN_PACKED ZERNLIB_S_PRECURSOR_SURVEY {
  int16_t segment_no; /* the segment's place in the request, from 1 */
  int16_t polarity;   /* 0 positive, 1 negative */
  int16_t ms_stage;   /* 1 */
  int16_t event_no;
  int16_t acquisition_type;
  int16_t interface_type;    /* the request's */
  int16_t time_count;        /* 2 */
  int32_t* times;            /* the event's start and end */
  const char* compound_name; /* the wrapper's own: valid while that lives, and not to be freed */
  int16_t dependent_count;
  ZERNLIB_S_PRECURSOR_DEPENDENT* dependents;
} ZERNLIB_S_PRECURSOR_SURVEY;

typedef struct ZERN_PACKED ZERNLIB_S_PRECURSOR_RESULT {
  int16_t count;
  ZERNLIB_S_PRECURSOR_SURVEY* surveys;
} ZERNLIB_S_PRECURSOR_RESULT;

/* The precursors of the survey events in some segments. Without `isFiltering` they are only merged and sorted. With the
 * stored settings, `startRt` and `endRt` are the time window, and are written into the filter.
 *
 * The caller frees the four arrays of each dependent, then `dependents` and `times` of each survey, then `surveys`.
 * After a failure the list is empty. */
ZERN_API HRESULT ZERNRawData_GetPrecursorList(ZERNLibWrapper* wrapper, bool isFiltering,
                                              ZERNLIB_S_DDA_PRECURSOR_FILTER* pPrecursorFilter,
                                              const ZERNLIB_S_SEGMENT_ARRAY* pSegmentArray, int16_t ifType,
                                              double startRt, double endRt,
                                              ZERNLIB_S_PRECURSOR_RESULT* pPrecursorResult);
