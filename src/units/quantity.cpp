/*
 * Rescales a count by powers of two and ten in 100-digit decimal arithmetic, for unit conversions
 * that have no integer shortcut. Both overloads of RoundingToImpl end in RescaleDecimal, except
 * that an infinite double or not-a-number goes to RoundOutOfRange.
 */
#include "units/quantity.h"

#include <algorithm>
#include <cmath>

#include <boost/multiprecision/cpp_dec_float.hpp>

namespace ZERN::detail {
namespace {

namespace mp = boost::multiprecision;
using Decimal100 = mp::number<mp::cpp_dec_float<100>, mp::et_off>;
using Decimal50 = mp::number<mp::cpp_dec_float<50>, mp::et_off>;

Decimal100 Power(int base, int exponent) {
  Decimal100 power = 1;
  for (int i = 0; i < exponent; ++i) power *= base;
  return power;
}

int64_t RescaleDecimal(Decimal100 value, int pow2, int pow10, Rounding rounding) {
  // A half is five tenths, so every factor is an exact decimal, and no division blurs a tie.
  value *= pow2 >= 0 ? Power(2, pow2) : Power(5, -pow2);
  // With pow2 = -1 and pow10 = -1, a value of 3 becomes 3 × 5 × 1e-2 = 0.15, which is 3 / 20.
  value *= Decimal100("1e" + std::to_string(pow10 + std::min(pow2, 0)));

  using Limits = std::numeric_limits<int64_t>;
  // The clamp precedes the rounding: both limits are whole, so rounding cannot leave the int64
  // range.
  const Decimal50 clamped(std::clamp(value, Decimal100(Limits::min()), Decimal100(Limits::max())));
  if (rounding == Rounding::kFloor) return floor(clamped).convert_to<int64_t>();
  if (rounding == Rounding::kCeil) return ceil(clamped).convert_to<int64_t>();
  return round(clamped).convert_to<int64_t>();
}

}  // namespace

int64_t RoundingToImpl(int64_t value, int pow2, int pow10, Rounding rounding) {
  return RescaleDecimal(value, pow2, pow10, rounding);
}

int64_t RoundingToImpl(double value, int pow2, int pow10, Rounding rounding) {
  return std::isfinite(value) ? RescaleDecimal(value, pow2, pow10, rounding) : RoundOutOfRange(value);
}

}  // namespace ZERN::detail
