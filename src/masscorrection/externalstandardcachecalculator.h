#pragma once

#include "MassCorrection.pb.h"
#include "calibration/toflinearcalibrationformula.h"

namespace ZERN::MassCorrection {

/// Calculates the one line of a polarity from the spectrum of an external standard.
class ExternalStandardCacheCalculator {
 public:
  /// A failure leaves `result` empty. A negative m/z, or one without an intensity, is E_INVALIDARG.
  static HRESULT CalculateResult(const Mass::MassCorrection::CorrectionPointTable& table,
                                 const Mass::MassCorrection::ExternalStandardSpectrum& stdSpectrum,
                                 const TofLinearCalibrationFormula& calibration,
                                 Mass::MassCorrection::ExternalStandardResult& result);
};

}  // namespace ZERN::MassCorrection
