// Narrowing without undefined behaviour. All of it is cheap enough to run once per spectrum point.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

namespace ZERN {

/// The value, or the nearer limit of `To` when it does not fit.
template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value) {
  if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (std::cmp_greater(value, std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

/// The value truncated toward zero, or the nearer limit of `To` when it does not fit. Not-a-number gives 0.
template <std::integral To>
constexpr To SaturatingCast(double value) {
  if (value <= static_cast<double>(std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (value >= static_cast<double>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
  return value == value ? static_cast<To>(value) : 0;
}

constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

constexpr int64_t SaturatingSubtract(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

constexpr int64_t SaturatingMultiply(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

namespace detail {

enum class Rounding { kHalfAwayFromZero, kFloor, kCeil };

/// The int64 limit on the side of a value beyond them. Throws boost::math::rounding_error for not-a-number.
[[gnu::cold]] int64_t RoundOutOfRange(double value);

template <Rounding kRounding>
inline int64_t RoundDouble(double value) {
  if (!(__builtin_fabs(value) < 0x1p63)) [[unlikely]]
    return RoundOutOfRange(value);

  // With a full half, the sum itself would round up for the value just below 0.5, and for odd ones from 2^52 on.
  constexpr double kJustBelowHalf = 0x1.fffffffffffffp-2;
  if constexpr (kRounding == Rounding::kHalfAwayFromZero)
    return static_cast<int64_t>(value + __builtin_copysign(kJustBelowHalf, value));

  const auto whole = static_cast<int64_t>(value);
  const double fraction = value - static_cast<double>(whole);  // Exact, and of the value's sign.
  return kRounding == Rounding::kFloor ? whole - (fraction < 0) : whole + (fraction > 0);
}

}  // namespace detail

/// Rounds half away from zero and saturates. Throws boost::math::rounding_error for not-a-number.
inline int64_t RoundToInt64(double value) { return detail::RoundDouble<detail::Rounding::kHalfAwayFromZero>(value); }

}  // namespace ZERN
