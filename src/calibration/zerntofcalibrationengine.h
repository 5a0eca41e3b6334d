#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "calibration/toflinearcalibrationformula.h"
#include "spectrum/zernmassspecdata.h"
#include "units/enums.h"

/// Keeps one formula per polarity and pulser frequency, and converts with them. It serves one thread at a time.
///
/// A bad pair, an empty input or a negative m/z is E_INVALIDARG; a pair without a table is E_UNEXPECTED. A failed call
/// changes neither the engine nor its outputs.
class CZERNTofCalibrationEngine {
 public:
  using Param = std::pair<ZERNPolarity, ZERNPulseFrequency>;
  using FormulaPtr = ZERN::TofLinearCalibrationFormula::Ptr;

  /// Fits the pair's formula. Whoever holds the earlier one may go on using it.
  HRESULT SetTable(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                   const std::vector<PairTofCalibrationTableElement>& vectorTable);

  HRESULT GetFormula(Param param, FormulaPtr& formula) const;
  HRESULT GetFormula(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, FormulaPtr& formula) const;

  HRESULT MZ2TOF(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, ZERN::Nmz mz, ZERN::Tof& tof) const;
  HRESULT TOF2MZ(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, ZERN::Tof tof, ZERN::Nmz& mz) const;

  HRESULT MZs2TOFs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                   std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const;
  HRESULT MZs2TOFs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, std::vector<int64_t>& vectorMzTof) const;
  HRESULT MZs2TOFs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, const std::vector<ZERN::Nmz>& vectorMzs,
                   std::vector<ZERN::Tof>& vectorTofs) const;

  HRESULT TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                   std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const;
  HRESULT TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, int64_t* pTofMz, size_t totalPoint) const;
  HRESULT TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, const std::vector<ZERN::Tof>& tofs,
                   std::vector<ZERN::Nmz>& mzs) const;

  /// Chooses the pair for the forms below, which are E_UNEXPECTED until then. The pair must have a table.
  HRESULT SetTarget(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency);

  HRESULT MZs2TOFs(std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const;
  HRESULT MZs2TOFs(std::vector<int64_t>& vectorMzTof) const;
  HRESULT MZs2TOFs(const std::vector<ZERN::Nmz>& vectorMzs, std::vector<ZERN::Tof>& vectorTofs) const;

  HRESULT TOFs2MZs(std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const;
  HRESULT TOFs2MZs(int64_t* pTofMz, size_t totalPoint) const;
  HRESULT TOFs2MZs(std::vector<int64_t>& tofMzs) const;
  HRESULT TOFs2MZs(const std::vector<ZERN::Tof>& tofs, std::vector<ZERN::Nmz>& mzs) const;

 private:
  std::map<Param, FormulaPtr> m_formula;
  std::optional<Param> m_target;
};
