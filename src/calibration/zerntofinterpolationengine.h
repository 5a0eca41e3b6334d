#pragma once

#include <vector>

#include "calibration/toflinearcalibrationformula.h"

/// Turns m/z into TOF with a single calibration table.
class CZERNTofInterpolationEngine {
 public:
  HRESULT SetTable(const std::vector<PairTofCalibrationTableElement>& vectorTable) {
    return ZERN::TofLinearCalibrationFormula::Create(vectorTable, m_formula);
  }

  /// Converts in place. E_INVALIDARG for no value or a negative one, E_UNEXPECTED without a table.
  HRESULT MZs2TOFs(std::vector<int64_t>& vectorMzTof) const {
    if (vectorMzTof.empty() || std::ranges::min(vectorMzTof) < 0) return E_INVALIDARG;
    if (!m_formula) return E_UNEXPECTED;

    m_formula->MZs2TOFs(vectorMzTof);
    return S_OK;
  }

 private:
  ZERN::TofLinearCalibrationFormula::Ptr m_formula;
};
