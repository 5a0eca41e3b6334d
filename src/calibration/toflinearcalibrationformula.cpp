/*
 * Fits the line TOF = a * sqrt(m/z) + b to a calibration table and applies it to arrays. Create
 * rejects unusable tables, picks one of two fits by the number of points, and publishes the
 * formula only after checking its coefficients.
 */
#include "calibration/toflinearcalibrationformula.h"

#include <optional>

namespace ZERN {
namespace {

using Table = std::vector<PairTofCalibrationTableElement>;

// Adds int64 values in two halves, so that the sum is exact and cannot overflow.
class ExactSum {
 public:
  void Add(int64_t value) {
    m_low += value & kLowMask;
    // The carry out of the low half must be taken before the mask removes it. Adding -1 twice
    // leaves high -1 and low 0xFFFFFFFE, which is -2.
    m_high += (value >> 32) + (m_low >> 32);
    m_low &= kLowMask;
  }

  double ToDouble() const { return static_cast<double>(m_high) * 0x1p32 + static_cast<double>(m_low); }

 private:
  static constexpr int64_t kLowMask = 0xFFFFFFFF;

  int64_t m_high = 0;
  int64_t m_low = 0;
};

double RootOf(Nmz mz) { return std::sqrt(static_cast<double>(mz.value())); }

std::optional<TofLinearCalibrationFormula> FitThroughOrigin(Nmz mz, Tof tof) {
  // The root would be 0 and the slope a division by zero.
  if (mz.value() == 0) return std::nullopt;
  return TofLinearCalibrationFormula(static_cast<double>(tof.value()) / RootOf(mz), 0);
}

std::optional<TofLinearCalibrationFormula> FitLeastSquares(const Table& table) {
  // The roots are rounded, so equal m/z values need not give a determinant of exactly 0.
  if (std::ranges::all_of(table, [&](const auto& point) { return point.first == table.front().first; }))
    return std::nullopt;

  double sumRoot = 0;
  double sumTofRoot = 0;
  ExactSum exactMz;
  ExactSum exactTof;
  for (const auto& [mz, tof] : table) {
    sumRoot += RootOf(mz);
    sumTofRoot += static_cast<double>(tof.value()) * RootOf(mz);
    exactMz.Add(mz.value());
    exactTof.Add(tof.value());
  }

  const auto count = static_cast<double>(table.size());
  const double sumMz = exactMz.ToDouble();
  const double sumTof = exactTof.ToDouble();
  // With x = sqrt(m/z), the sum of x * x is simply the sum of the m/z. Points (100, 205) and (400,
  // 405) give 500 * 2 - 30 * 30 = 100, hence a = 20 and b = 5.
  const double determinant = sumMz * count - sumRoot * sumRoot;
  if (determinant == 0) return std::nullopt;
  return TofLinearCalibrationFormula((count * sumTofRoot - sumTof * sumRoot) / determinant,
                                     (sumTof * sumMz - sumTofRoot * sumRoot) / determinant);
}

}  // namespace

HRESULT TofLinearCalibrationFormula::Create(const Table& vectorTable, Ptr& formula) {
  if (vectorTable.empty()) return E_INVALIDARG;
  if (std::ranges::any_of(vectorTable, [](const auto& point) { return point.first < Nmz(0); })) return E_INVALIDARG;

  const auto& [firstMz, firstTof] = vectorTable.front();
  const auto fit = vectorTable.size() == 1 ? FitThroughOrigin(firstMz, firstTof) : FitLeastSquares(vectorTable);
  if (!fit) return E_FAIL;
  // The slope must be positive because TOF2MZ divides by it. A NaN passes the first comparison and
  // is caught by isfinite.
  if (fit->m_a <= 0 || !std::isfinite(fit->m_a) || !std::isfinite(fit->m_b)) return E_INVALIDARG;

  formula = std::make_shared<const TofLinearCalibrationFormula>(*fit);
  return S_OK;
}

void TofLinearCalibrationFormula::MZs2TOFs(std::span<int64_t> values) const {
  // The same slot holds the m/z on entry and the TOF afterwards.
  for (int64_t& value : values) value = MZ2TOF(Nmz(value)).value();
}

void TofLinearCalibrationFormula::TOFs2MZs(std::span<int64_t> values) const {
  for (int64_t& value : values) value = TOF2MZ(Tof(value)).value();
}

}  // namespace ZERN
