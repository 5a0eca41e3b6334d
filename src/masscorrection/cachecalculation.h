// The step that both standards share: finding the reference peaks of a spectrum, and fitting the line
// theoretical TOF = a1 * measured TOF + a0 through them.
#pragma once

#include <span>

#include "MassCorrection.pb.h"
#include "calibration/toflinearcalibrationformula.h"
#include "spectrum/zernmassspecdata.h"

namespace ZERN::MassCorrection {

/// Matches the table's points, in their order, to peaks in ascending TOF, and fits the line. Each point takes the
/// nearest peak of its window that reaches its threshold. Without a match both outputs are empty, which is a success.
HRESULT CalculateTofCorrectionCoefficients(std::span<const S_ZERN_SPEC_DATA> tofSpecData,
                                           const Mass::MassCorrection::CorrectionPointTable& table,
                                           const TofLinearCalibrationFormula& calibration,
                                           Mass::MassCorrection::TofCorrectionCoefficients& coefs,
                                           Mass::MassCorrection::PeakCorrespondenceMap& peakCorrespond);

/// Fits by least squares; a single pair gives a line through the origin. E_FAIL, with `coefs` untouched, when the pairs
/// determine no rising line.
HRESULT CaluculateTofCorrectionCoefficients(std::span<const Tof> theoreticalTofs, std::span<const Tof> measuredTofs,
                                            Mass::MassCorrection::TofCorrectionCoefficients& coefs);

/// The same fit of y = a1 * x + a0, which always answers: the identity for no pair, and the mean of y when the pairs
/// determine no line.
void FitLine(std::span<const Tof> xs, std::span<const Tof> ys, double& a1, double& a0);

}  // namespace ZERN::MassCorrection
