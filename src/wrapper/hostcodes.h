// The codes that the host knows, where chromatograms and spectra share them.
#pragma once

#include <cstddef>
#include <span>

#include "iomodulezern/measurement.h"
#include "units/enums.h"

namespace IOModuleZERN {

/// Reads a table of the host's codes that is indexed by the native ones.
constexpr int16_t LookUp(std::span<const int16_t> codes, size_t native, int16_t otherwise) {
  return native < codes.size() ? codes[native] : otherwise;
}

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
