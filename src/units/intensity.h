// Intensities are 31-bit counts. Sums and scaled values that exceed that are clamped, and say so.
#pragma once

#include <cstdint>
#include <limits>

#include "units/rounding.h"

namespace ZERN {

constexpr int32_t kMaxIntensity = std::numeric_limits<int32_t>::max();

constexpr bool IsIntensityOverflow(uint64_t value) { return value > kMaxIntensity; }

/// numerator / denominator, or 1 (no scaling) when either is 0.
constexpr double IntensityScaleFactor(uint32_t numerator, uint32_t denominator) {
  return numerator == 0 || denominator == 0 ? 1.0 : static_cast<double>(numerator) / denominator;
}

/// The intensity of one point, and whether it was clamped to kMaxIntensity.
class CIntensityData {
 public:
  constexpr CIntensityData() = default;
  constexpr CIntensityData(int32_t value, bool overflow) : m_value(value), m_overflow(overflow) {}

  constexpr int32_t GetValue() const { return m_value; }
  constexpr bool IsOverflow() const { return m_overflow; }

  friend constexpr bool operator==(CIntensityData, CIntensityData) = default;

 private:
  int32_t m_value = 0;
  bool m_overflow = false;
};

/// A sum that stays at 2^64 - 1 instead of wrapping.
class CIntensitySum {
 public:
  constexpr CIntensitySum() = default;
  constexpr explicit CIntensitySum(uint64_t value) : m_sum(value) {}

  constexpr CIntensitySum& operator+=(uint64_t value) {
    if (__builtin_add_overflow(m_sum, value, &m_sum)) m_sum = std::numeric_limits<uint64_t>::max();
    return *this;
  }

  constexpr uint64_t GetValue() const { return m_sum; }

  constexpr CIntensityData ToIntensityData() const {
    if (IsIntensityOverflow(m_sum)) return {kMaxIntensity, true};
    return {static_cast<int32_t>(m_sum), false};
  }

 private:
  uint64_t m_sum = 0;
};

/// Multiplies an intensity by a factor, usually to normalise it to a common number of repeats.
class CIntensityScaler {
 public:
  constexpr CIntensityScaler(uint64_t value, double factor) : m_value(value), m_factor(factor) {}
  constexpr CIntensityScaler(uint64_t value, uint32_t numerator, uint32_t denominator)
      : CIntensityScaler(value, IntensityScaleFactor(numerator, denominator)) {}

  constexpr void SetValue(uint64_t value) { m_value = value; }

  /// Rounds half away from zero. A negative result counts as an overflow.
  CIntensityData ToIntensityData() const {
    const int64_t scaled = RoundToInt64(m_factor * static_cast<double>(m_value));
    return CIntensitySum(static_cast<uint64_t>(scaled)).ToIntensityData();
  }

 private:
  uint64_t m_value;
  double m_factor;
};

/// An intensity that is a whole count, multiplied by a factor of IntensityScaleFactor: the step that every point of a
/// spectrum takes on its way to a record. A factor of 1 leaves the value as it is, clamped.
inline CIntensityData ScaleIntensity(uint64_t value, double factor) {
  return factor == 1.0 ? CIntensitySum(value).ToIntensityData() : CIntensityScaler(value, factor).ToIntensityData();
}

}  // namespace ZERN
