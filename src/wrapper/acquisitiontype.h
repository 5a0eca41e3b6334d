/*
 * Maps the native analysis mode to the host's acquisition code through a switch, so the two sets
 * of values need not agree. A mode without a case becomes ZERNLIB_CODE_NONE instead of an error.
 */
#pragma once

#include "iomodulezern/measurement.h"
#include "units/enums.h"

namespace IOModuleZERN {

/// The `acquisition_type` of a chromatogram or spectrum.
constexpr int16_t AcquisitionTypeCode(ZERNSpecChromData::AnalysisMode mode) {
  switch (mode) {
    case ZERNSpecChromData::AnalysisMode_MS:
      return ZERNLIB_ACQUISITION_MS;
    case ZERNSpecChromData::AnalysisMode_MSMS:
      return ZERNLIB_ACQUISITION_MSMS;
    case ZERNSpecChromData::AnalysisMode_MRM:
      return ZERNLIB_ACQUISITION_MRM;
    case ZERNSpecChromData::AnalysisMode_SIM:
      return ZERNLIB_ACQUISITION_MODE_5;
    default:
      return ZERNLIB_CODE_NONE;
  }
}

}  // namespace IOModuleZERN
