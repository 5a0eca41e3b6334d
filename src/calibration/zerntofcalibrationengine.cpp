/*
 * Stores a fitted formula for each pair of polarity and pulser frequency and converts values by
 * looking the pair up. SetTable has to come first for a pair; SetTarget then may select it for the
 * overloads that take no pair. Those overloads check the target and pass on to the ones with a
 * pair, which fetch the formula through GetFormula. Inputs are checked before the first value is
 * written, and forms with a separate output work on a copy, so a failure leaves the caller's data
 * as it was.
 */
#include "calibration/zerntofcalibrationengine.h"

#include "platform/check.h"

using ZERN::Nmz;
using ZERN::Tof;
using ZERN::TofLinearCalibrationFormula;

// These are macros so that each log line names the operation that was called.
#define CHECK_PAIR()                 \
  ZERN_CHECK_ARG(IsValid(polarity)); \
  ZERN_CHECK_ARG(IsValid(pulserFrequency))
// Has to precede each use of m_target->, which is undefined while the optional is empty.
#define CHECK_TARGET() ZERN_CHECK(kNeedsSetTarget, "m_target", m_target, E_UNEXPECTED)

namespace {

// The log takes these in Shift-JIS: "SetTable must have been called" and "must have been chosen with SetTarget".
constexpr char kNeedsSetTable[] =
    "\x82\xA0\x82\xE7\x82\xA9\x82\xB6\x82\xDFSetTable\x82\xB5\x82\xC4\x82\xA8\x82\xA9\x82\xC8\x82\xAF\x82\xEA\x82\xCE"
    "\x82\xC8\x82\xE7\x82\xC8\x82\xA2";
constexpr char kNeedsSetTarget[] =
    "SetTarget\x82\xC5\x8E\x77\x92\xE8\x8D\xCF\x82\xDD\x82\xC5\x82\xC8\x82\xAF\x82\xEA\x82\xCE\x82\xC8\x82\xE7\x82\xC8"
    "\x82\xA2";

// Strips the unit type and keeps count and order, so that one integer routine can serve the typed
// lists.
template <class Value>
std::vector<int64_t> ToIntegers(const std::vector<Value>& quantities) {
  // Sized in advance, because transform writes through the iterator and does not grow the vector.
  std::vector<int64_t> integers(quantities.size());
  std::ranges::transform(quantities, integers.begin(), &Value::value);
  return integers;
}

}  // namespace

HRESULT CZERNTofCalibrationEngine::SetTable(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                            const std::vector<PairTofCalibrationTableElement>& vectorTable) {
  CHECK_PAIR();

  // Fitted into a local first. Writing straight to m_formula[...] would leave a null entry after a
  // failed first fit, and GetFormula would take that for a table.
  FormulaPtr formula;
  ZERN_TRY(TofLinearCalibrationFormula::Create(vectorTable, formula));
  m_formula[Param(polarity, pulserFrequency)] = std::move(formula);
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::GetFormula(Param param, FormulaPtr& formula) const {
  ZERN_CHECK_ARG(IsValid(param.first));
  ZERN_CHECK_ARG(IsValid(param.second));

  // Uses find because operator[] would insert a null formula for an unknown pair, and is not
  // available on a const map.
  const auto it = m_formula.find(param);
  ZERN_CHECK(kNeedsSetTable, "it != m_formula.end()", it != m_formula.end(), E_UNEXPECTED);
  // The caller gets a share of the formula, so a later SetTable replaces the map's pointer without
  // ending the object in use.
  formula = it->second;
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::GetFormula(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                              FormulaPtr& formula) const {
  return GetFormula(Param(polarity, pulserFrequency), formula);
}

HRESULT CZERNTofCalibrationEngine::MZ2TOF(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, Nmz mz,
                                          Tof& tof) const {
  CHECK_PAIR();
  // A negative value has no real square root.
  ZERN_CHECK_ARG(mz >= Nmz(0));

  FormulaPtr formula;
  ZERN_TRY(GetFormula(Param(polarity, pulserFrequency), formula));
  tof = formula->MZ2TOF(mz);
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::TOF2MZ(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, Tof tof,
                                          Nmz& mz) const {
  CHECK_PAIR();

  FormulaPtr formula;
  ZERN_TRY(GetFormula(Param(polarity, pulserFrequency), formula));
  // The TOF needs no check: one below the formula's offset gives m/z 0.
  mz = formula->TOF2MZ(tof);
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::MZs2TOFs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                            std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const {
  CHECK_PAIR();
  ZERN_CHECK_ARG(vectorSpecData.size() > 0);
  // The smallest value speaks for the whole list, so one negative m/z rejects it before any point
  // changes. The emptiness check must stay ahead, since min is undefined on an empty range.
  ZERN_CHECK_ARG(std::ranges::min(vectorSpecData, {}, &S_ZERN_SPEC_DATA::mz).mz >= 0);

  FormulaPtr formula;
  ZERN_TRY(GetFormula(Param(polarity, pulserFrequency), formula));
  // Only `tof` is written; the point keeps its `mz`.
  for (S_ZERN_SPEC_DATA& point : vectorSpecData) point.tof = formula->MZ2TOF(Nmz(point.mz)).value();
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::MZs2TOFs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                            std::vector<int64_t>& vectorMzTof) const {
  CHECK_PAIR();
  ZERN_CHECK_ARG(!vectorMzTof.empty());
  ZERN_CHECK_ARG(std::ranges::min(vectorMzTof) >= 0);

  FormulaPtr formula;
  ZERN_TRY(GetFormula(Param(polarity, pulserFrequency), formula));
  formula->MZs2TOFs(vectorMzTof);
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::MZs2TOFs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                            const std::vector<Nmz>& vectorMzs, std::vector<Tof>& vectorTofs) const {
  CHECK_PAIR();
  ZERN_CHECK_ARG(!vectorMzs.empty());

  // Converted in a copy, as the input is const and the output must stay untouched on failure.
  std::vector<int64_t> mzTof = ToIntegers(vectorMzs);
  // The integer overload also finds negative values, so they are not checked here.
  ZERN_RETURN_IF_FAILED(MZs2TOFs(polarity, pulserFrequency, mzTof));
  // Replaces the earlier content of the output instead of appending to it.
  vectorTofs = std::vector<Tof>(mzTof.begin(), mzTof.end());
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                            std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const {
  CHECK_PAIR();
  ZERN_CHECK_ARG(vectorSpecData.size() > 0);

  FormulaPtr formula;
  ZERN_TRY(GetFormula(Param(polarity, pulserFrequency), formula));
  const TofLinearCalibrationFormula law = *formula;  // A copy stays in registers.
  for (S_ZERN_SPEC_DATA& point : vectorSpecData) point.mz = law.TOF2MZ(Tof(point.tof)).value();
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, int64_t* pTofMz,
                                            size_t totalPoint) const {
  CHECK_PAIR();
  ZERN_CHECK_ARG(pTofMz != nullptr);
  ZERN_CHECK_ARG(totalPoint > 0);

  FormulaPtr formula;
  ZERN_TRY(GetFormula(Param(polarity, pulserFrequency), formula));
  // Overwrites the caller's buffer, which must hold at least `totalPoint` values.
  formula->TOFs2MZs({pTofMz, totalPoint});
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                            const std::vector<Tof>& tofs, std::vector<Nmz>& mzs) const {
  CHECK_PAIR();

  // Has no emptiness check of its own: an empty list becomes a count of 0, which the pointer
  // overload rejects.
  std::vector<int64_t> tofMz = ToIntegers(tofs);
  ZERN_TRY_AS("this->TOFs2MZs(polarity, pulserFrequency, &tofMz[0], tofMz.size())",
              TOFs2MZs(polarity, pulserFrequency, tofMz.data(), tofMz.size()));
  mzs = std::vector<Nmz>(tofMz.begin(), tofMz.end());
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::SetTarget(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency) {
  CHECK_PAIR();

  const Param param(polarity, pulserFrequency);
  ZERN_CHECK(kNeedsSetTable, "m_formula.find(param) != m_formula.end()", m_formula.contains(param), E_UNEXPECTED);
  // Keeps the pair, not its formula, so a later SetTable for this pair also takes effect in the
  // forms without a pair. No method removes a table, so the target stays usable.
  m_target = param;
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::MZs2TOFs(std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const {
  ZERN_CHECK_ARG(vectorSpecData.size() > 0);
  CHECK_TARGET();
  return MZs2TOFs(m_target->first, m_target->second, vectorSpecData);
}

HRESULT CZERNTofCalibrationEngine::MZs2TOFs(std::vector<int64_t>& vectorMzTof) const {
  ZERN_CHECK_ARG(vectorMzTof.size() > 0);
  CHECK_TARGET();
  return MZs2TOFs(m_target->first, m_target->second, vectorMzTof);
}

HRESULT CZERNTofCalibrationEngine::MZs2TOFs(const std::vector<Nmz>& vectorMzs, std::vector<Tof>& vectorTofs) const {
  // Emptiness and target are both checked by the integer overload called next.
  std::vector<int64_t> mzTof = ToIntegers(vectorMzs);
  ZERN_TRY(this->MZs2TOFs(mzTof));
  vectorTofs = std::vector<Tof>(mzTof.begin(), mzTof.end());
  return S_OK;
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const {
  ZERN_CHECK_ARG(vectorSpecData.size() > 0);
  CHECK_TARGET();
  return TOFs2MZs(m_target->first, m_target->second, vectorSpecData);
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(int64_t* pTofMz, size_t totalPoint) const {
  ZERN_CHECK_ARG(pTofMz != nullptr);
  ZERN_CHECK_ARG(totalPoint > 0);
  CHECK_TARGET();
  return TOFs2MZs(m_target->first, m_target->second, pTofMz, totalPoint);
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(std::vector<int64_t>& tofMzs) const {
  ZERN_CHECK_ARG(!tofMzs.empty());
  // Converts in place; the target is checked in the pointer overload.
  return TOFs2MZs(tofMzs.data(), tofMzs.size());
}

HRESULT CZERNTofCalibrationEngine::TOFs2MZs(const std::vector<Tof>& tofs, std::vector<Nmz>& mzs) const {
  // The target comes first here, so an empty list without a target is E_UNEXPECTED. The list of
  // points above reports emptiness first.
  CHECK_TARGET();
  return TOFs2MZs(m_target->first, m_target->second, tofs, mzs);
}
