#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/hresult.h"
#include "units/quantity.h"

/// One point of a calibration table: a known m/z and the TOF at which it was measured.
using PairTofCalibrationTableElement = std::pair<ZERN::Nmz, ZERN::Tof>;

namespace ZERN {

/// The law TOF = a * sqrt(m/z) + b, over the integers of nmz_unit and tof_unit. It never changes, so threads may share
/// it. Results below 0 become 0, and those beyond int64 saturate.
class TofLinearCalibrationFormula {
 public:
  using Ptr = std::shared_ptr<const TofLinearCalibrationFormula>;

  TofLinearCalibrationFormula(double a, double b) : m_a(a), m_b(b) {}

  /// Fits by least squares; a single point gives a line through the origin. E_FAIL when the points do not determine a
  /// line; E_INVALIDARG for no point, a negative m/z or a line that does not rise. A failure keeps `formula`.
  static HRESULT Create(const std::vector<PairTofCalibrationTableElement>& vectorTable, Ptr& formula);

  double GetA() const { return m_a; }
  double GetB() const { return m_b; }

  /// The m/z must not be negative.
  Tof MZ2TOF(Nmz mz) const {
    return Tof(RoundToInt64(std::max(m_a * std::sqrt(static_cast<double>(mz.value())) + m_b, 0.0)));
  }

  Nmz TOF2MZ(Tof tof) const {
    const double root = std::max((static_cast<double>(tof.value()) - m_b) / m_a, 0.0);
    return Nmz(RoundToInt64(root * root));
  }

  /// These convert in place.
  void MZs2TOFs(std::span<int64_t> values) const;
  void TOFs2MZs(std::span<int64_t> values) const;

 private:
  double m_a;
  double m_b;
};

}  // namespace ZERN
