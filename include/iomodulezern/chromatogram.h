/* Chromatograms of one event, from its centroid data. Times are ms and masses 10^-4 m/z.
 *
 * Each operation fills the caller's record, and the caller frees its `points`. A window from 0 to 0 is the whole run.
 * S_FALSE means that no scan lies in the window; the record is then filled, and has no points.
 */
#pragma once

#include "iomodulezern/measurement.h"

/* The `kind` of a chromatogram. */
enum {
  ZERNLIB_CHROM_TIC = 0,
  ZERNLIB_CHROM_MIC = 1,
  ZERNLIB_CHROM_MC = 2,
  ZERNLIB_CHROM_SUM_TIC = 30,
  ZERNLIB_CHROM_BPC = 31
};

/* The `start_mass` of a BPC. */
enum { ZERNLIB_BPC_START_MASS = -65536 };

typedef struct ZERN_PACKED ZERNLIB_S_ZERN_MASS_CHROMDATA {
  int32_t retention_time;
  int32_t intensity;
  uint8_t saturated;
} ZERNLIB_S_ZERN_MASS_CHROMDATA;

typedef struct ZERN_PACKED ZERNLIB_S_ZERN_MASS_CHROM {
  int32_t min_intensity;
  int32_t max_intensity;
  int32_t start_mass; /* of an MC, as it was asked for; the page identifier of a MIC; 0 for a TIC */
  int32_t end_mass;   /* of an MC, as it was asked for; else 0 */
  int16_t segment_no;
  int16_t event_no;
  int16_t channel_no;
  int16_t kind;
  int32_t start_scan_no;
  int32_t end_scan_no;
  int32_t start_time;
  int32_t end_time;
  int32_t min_time_step;    /* between two points; 0 with fewer than three */
  int16_t polarity;         /* 0 positive, 1 negative, -1 unknown */
  int16_t equal_time_steps; /* 1 when all steps are the same */
  int16_t exponent;         /* the power of ten that the intensities are in */
  int16_t ion_mode;
  int16_t acquisition_type;
  int16_t ion_mode_copy;
  int32_t point_count;
  ZERNLIB_S_ZERN_MASS_CHROMDATA* points; /* in ascending time; null when there are none */
} ZERNLIB_S_ZERN_MASS_CHROM;

typedef struct ZERN_PACKED ZERNLIB_S_CHROM_ARRAY {
  int16_t count;
  ZERNLIB_S_ZERN_MASS_CHROM* chromatograms;
} ZERNLIB_S_CHROM_ARRAY;

/* The total-ion chromatogram. */
ZERN_API HRESULT ZERNRawData_GetTIC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                                    int32_t endRT, int16_t eventNo, uint16_t polarity);

/* The base-peak chromatogram, within the user's mass range where the spectrum format sets one. */
ZERN_API HRESULT ZERNRawData_GetBPC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                                    int32_t endRT, int16_t eventNo, uint16_t polarity);

/* The chromatogram of one mass range; an `endMass` of 0 means 20 ppm on each side of `startMass`. Of an MRM event it is
 * that of `channel` or, with channel 0, that of the transition from `startMass` to minus `endMass`. */
ZERN_API HRESULT ZERNRawData_GetMC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                                   int32_t endRT, int32_t startMass, int32_t endMass, int16_t eventNo,
                                   uint16_t polarity, int16_t channel);

/* The chromatograms of `mcCount` mass ranges, in one pass over the scans. The caller frees the `points` of each, and
 * then `chromatograms`. */
ZERN_API HRESULT ZERNRawData_GetMultiMC(ZERNLibWrapper* wrapper, ZERNLIB_S_CHROM_ARRAY* pMassChromArry, int16_t mcCount,
                                        int32_t startRT, int32_t endRT, const int32_t* pStartMassList,
                                        const int32_t* pEndMassList, int16_t segmentNo, int16_t eventNo,
                                        uint16_t polarity);

/* The multiple-ion chromatogram of a page of the stream "MIC Table": its add ranges less its delete ranges. The
 * `micPageId` runs from -1, the first page, to -8. */
ZERN_API HRESULT ZERNRawData_GetMIC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                                    int32_t endRT, int32_t micPageId, int16_t eventNo, uint16_t polarity);
