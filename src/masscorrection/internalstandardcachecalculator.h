#pragma once

#include "MassCorrection.pb.h"
#include "calibration/toflinearcalibrationformula.h"
#include "reader/tofspectrumlist.h"

namespace ZERN::MassCorrection {

/// Whether either polarity is corrected by an internal standard.
bool UsesInternalStandard(const Mass::MassCorrection::Parameter& param);

/// Calculates a line for every firmware scan from the reference ions that the run itself contains.
class InternalStandardCacheCalculator {
 public:
  /// Result i is that of firmware scan i. A scan without reference ions shares a line of its loop and polarity: the
  /// latest before it, or else the first after it. A failure leaves `fwCache` as it was.
  static HRESULT CalculateCache(const TofSpectrumList& tofCentroidSpecList,
                                const Mass::MassCorrection::Parameter& param,
                                const TofLinearCalibrationFormula& posiCalib,
                                const TofLinearCalibrationFormula& negaCalib,
                                const SpectrumInterpretationParameter& interpretParam,
                                Mass::MassCorrection::InternalStandardCorrectionCache& fwCache);

  /// S_FALSE, with `result` untouched, for a scan that is not MS or holds no reference ion.
  static HRESULT TryCalculateResultForCandidate(const TofSpectrumList::ScanEntry& entry, const TofSpectrumList& list,
                                                const SpectrumInterpretationParameter& interpretParam,
                                                const Mass::MassCorrection::CorrectionPointTable& table,
                                                const TofLinearCalibrationFormula& calibration,
                                                Mass::MassCorrection::InternalStandardResult& result);
};

}  // namespace ZERN::MassCorrection
