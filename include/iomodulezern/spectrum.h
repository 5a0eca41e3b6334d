/* Mass spectra: single, averaged and with their background taken off. Times are ms, a mass is 10^-4 m/z and an mz is
 * 10^-9 m/z.
 *
 * A spectrum goes into the caller's record, and the caller frees each of its nine pointers; a count of 0 may have a
 * null one. Its points are calibrated, cut to the event's mass range and filtered by the stream "Spc Format Param".
 * `profile` asks for the profile points as well as the centroids. S_FALSE means no data, and gives an empty record.
 */
#pragma once

#include "iomodulezern/measurement.h"

/* The `kind` of a spectrum. */
enum {
  ZERNLIB_SPEC_SINGLE = 0,
  ZERNLIB_SPEC_SINGLE_LESS_SCAN = 1,
  ZERNLIB_SPEC_AVERAGED = 2, /* or a single scan less an averaged background */
  ZERNLIB_SPEC_AVERAGED_LESS_SCAN = 3,
  ZERNLIB_SPEC_AVERAGED_LESS_AVERAGED = 4,
  ZERNLIB_SPEC_LESS_SEVERAL_BACKGROUNDS = 6
};

/* The `polarity` of a spectrum, which is not coded like a chromatogram's. Unknown counts as positive. */
enum { ZERNLIB_SPEC_POLARITY_POSITIVE = 0, ZERNLIB_SPEC_POLARITY_NEGATIVE = 4 };

/* The `state` of a spectrum without data. */
enum { ZERNLIB_SPEC_STATE_EMPTY = 2 };

/* The `kind` of a request. */
enum { ZERNLIB_REQUEST_SINGLE = 0, ZERNLIB_REQUEST_AVERAGED = 1 };

/* The `background_mode` of a request. */
enum {
  ZERNLIB_BACKGROUND_NONE = 0,
  ZERNLIB_BACKGROUND_BEFORE = 1,     /* the scan at the retention time and those before it */
  ZERNLIB_BACKGROUND_AFTER = 2,      /* that scan and those after it */
  ZERNLIB_BACKGROUND_AVERAGE = 3,    /* the scans from start to end */
  ZERNLIB_BACKGROUND_PEAK_TOP = 4,   /* the scans before start and after end, interpolated at the retention time */
  ZERNLIB_BACKGROUND_SINGLE_SCAN = 5 /* the scan at the retention time; so is any other value */
};

/* The only `kind` of a subtract info. */
enum { ZERNLIB_SUBTRACT_BY_TIME = 2 };

enum { ZERNLIB_MAX_IDENT_INTENSITIES = 5 };

/* A place on the time axis: a moment, a range, or a peak with its top. */
typedef struct ZERN_PACKED ZERNLIB_S_ZERN_MASS_SPINFO {
  uint8_t reserved[12];
  int32_t retention_time;
  int32_t start_time;
  int32_t end_time;
} ZERNLIB_S_ZERN_MASS_SPINFO;

/* A request for a spectrum. */
typedef struct ZERN_PACKED ZERNLIB_S_ZERN_MASS_SPC_LIST {
  ZERNLIB_S_ZERN_MASS_SPINFO spectrum; /* the scan at its retention time, or the average from start to end */
  ZERNLIB_S_ZERN_MASS_SPINFO background;
  int16_t kind;
  int16_t background_mode;
  int16_t background_scan_count; /* of the modes that go before or after a scan */
  int16_t reserved;
  int16_t event_no;
} ZERNLIB_S_ZERN_MASS_SPC_LIST;

/* A further background: the average from start to end or, where that is no range, the scan at the retention time. */
typedef struct ZERN_PACKED ZERNLIB_S_SPEC_SUBTRACT_INFO {
  uint8_t kind;
  uint8_t reserved1[23];
  ZERNLIB_S_ZERN_MASS_SPINFO background;
  uint8_t reserved2[2];
} ZERNLIB_S_SPEC_SUBTRACT_INFO;

typedef struct ZERN_PACKED ZERNLIB_S_ZERN_SPEC_DATA {
  int64_t mz;
  int32_t intensity;
  int32_t reserved;
} ZERNLIB_S_ZERN_SPEC_DATA;

typedef struct ZERN_PACKED ZERNLIB_S_SPEC_PRECURSOR {
  int64_t mass; /* 0 unless the event depends on a survey event */
  uint8_t reserved[64];
} ZERNLIB_S_SPEC_PRECURSOR;

typedef struct ZERN_PACKED ZERNLIB_S_ZERN_MASS_SPEC {
  int16_t kind;
  int16_t segment_no;
  int32_t scan_no;
  int16_t event_no;
  int32_t total_intensity; /* of the centroids */
  int32_t all_scan_count;
  uint32_t* all_scans;
  int32_t centroid_scan_count;
  uint32_t* centroid_scans;
  int32_t profile_scan_count;
  uint32_t* profile_scans;
  int32_t background_scan_no; /* where the background is exactly one scan */
  int32_t background_scan_count;
  uint32_t* background_scans;
  int32_t profile_max_intensity;
  int32_t base_peak_intensity;
  int64_t header_value; /* passed on from the scan's stored header */
  ZERNLIB_S_SPEC_PRECURSOR* precursor;
  int32_t retention_time;
  int32_t centroid_count;
  int32_t profile_count;
  ZERNLIB_S_ZERN_SPEC_DATA* centroid_points; /* in ascending m/z */
  uint8_t profile_saturated;
  uint8_t centroid_saturated;
  ZERNLIB_S_ZERN_SPEC_DATA* profile_points; /* in ascending m/z */
  int16_t polarity;
  int16_t ion_mode;
  int32_t averaged_scan_count;
  uint32_t* averaged_scans;
  uint8_t reserved[8];
  int64_t base_peak_mz;
  int16_t acquisition_type;
  int16_t compression_mode;
  uint8_t sample_width; /* bytes */
  uint8_t spare;
  int16_t auto_msms_event;
  uint8_t averaged; /* 1 from ZERNRawData_GetAveragedScanData */
  int16_t subtract_info_count;
  ZERNLIB_S_SPEC_SUBTRACT_INFO* subtract_infos; /* copies of the request's */
  int16_t state;
} ZERNLIB_S_ZERN_MASS_SPEC;

typedef struct ZERN_PACKED ZERNLIB_S_MS_AVERAGED_SCANLIST {
  int16_t count;
  uint32_t* values;
} ZERNLIB_S_MS_AVERAGED_SCANLIST;

typedef struct ZERN_PACKED ZERNLIB_S_RETENSION_TIMELIST {
  int16_t count;
  uint32_t* values;
} ZERNLIB_S_RETENSION_TIMELIST;

typedef struct ZERN_PACKED ZERNLIB_S_LOOP_TIMELIST {
  int16_t count;
  uint32_t* values;
} ZERNLIB_S_LOOP_TIMELIST;

/* The mass ranges that identify a reference ion. Their number is an argument of the operation. */
typedef struct ZERN_PACKED ZERNLIB_S_IDENT_MASS_LIST {
  int16_t reserved;
  const int32_t* start_masses;
  const int32_t* end_masses;
} ZERNLIB_S_IDENT_MASS_LIST;

typedef struct ZERN_PACKED ZERNLIB_S_ACT_INT {
  int16_t ident_count; /* as it was asked for, even where that is more than the array holds */
  int16_t reserved;
  double target_intensity;
  double ident_intensities[ZERNLIB_MAX_IDENT_INTENSITIES];
} ZERNLIB_S_ACT_INT;

/* The spectrum of an event at a retention time. */
ZERN_API HRESULT ZERNRawData_GetSpectrum(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec, int32_t retTime,
                                         int16_t eventNo, uint16_t polarity, bool profile);

ZERN_API HRESULT ZERNRawData_GetSpectrumByScanNo(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec,
                                                 uint32_t scanNo, uint16_t polarity, bool profile);

/* The spectrum of a request, less its background and those of `pSubtractInfo`, which may be null for none. */
ZERN_API HRESULT ZERNRawData_GetSpcListSpectrum(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec,
                                                const ZERNLIB_S_ZERN_MASS_SPC_LIST* pMassSpcList, uint16_t polarity,
                                                int16_t nSubtractInfoNum,
                                                const ZERNLIB_S_SPEC_SUBTRACT_INFO* pSubtractInfo, bool profile);

/* The average of a list of scans, with the retention time and the loop time of each. The caller frees the `values` of
 * both new lists, and then the lists. */
ZERN_API HRESULT ZERNRawData_GetAveragedScanData(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec,
                                                 const ZERNLIB_S_MS_AVERAGED_SCANLIST* pAveragedScanList,
                                                 ZERNLIB_S_RETENSION_TIMELIST** pRetTimeList,
                                                 ZERNLIB_S_LOOP_TIMELIST** pLoopTimeList, uint16_t polarity,
                                                 bool profile);

/* The survey scans in the loops of some dependent scans. The caller frees the new list's `values`, and then the list.
 * S_FALSE, with no list, means that there are none. */
ZERN_API HRESULT ZERNRawData_GetParentScanList(ZERNLibWrapper* wrapper,
                                               ZERNLIB_S_MS_AVERAGED_SCANLIST** pParentAveragedScanList,
                                               const ZERNLIB_S_MS_AVERAGED_SCANLIST* pAveragedScanList);

/* The summed centroid intensities of a target range and of identification ranges in the spectrum of a request. A range
 * that starts at 0 is the whole spectrum, one that ends at 0 is 20 ppm on each side of its start, and one with a
 * negative end is the MRM transition from its start to minus its end. The caller frees the new record. S_FALSE, with no
 * record, means that the request has no scan. */
ZERN_API HRESULT ZERNRawData_GetReferenceIonIntensityBySpectrum(ZERNLibWrapper* wrapper,
                                                                const ZERNLIB_S_ZERN_MASS_SPC_LIST* pMassSpcList,
                                                                int32_t targetMass, int32_t targetEndMass,
                                                                const ZERNLIB_S_IDENT_MASS_LIST* pIdentMassList,
                                                                int32_t identMassListSize, uint16_t polarity,
                                                                ZERNLIB_S_ACT_INT** pIntensity);
