// Fixed-point physical values that carry their unit in their type, and the exact conversions between them.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include <boost/units/base_dimension.hpp>
#include <boost/units/physical_dimensions/time.hpp>

#include "units/rounding.h"

namespace ZERN {

struct mz_base_dimension : boost::units::base_dimension<mz_base_dimension, 1> {};
struct ratio_base_dimension : boost::units::base_dimension<ratio_base_dimension, 2> {};

/// 2^Pow2 × 10^Pow10 times the base unit of a dimension: 1 m/z, 1 s or the ratio 1.
template <class BaseDimension, int Pow2, int Pow10>
struct ScaledUnit {
  using dimension_type = typename BaseDimension::dimension_type;
  static constexpr int kPow2 = Pow2;
  static constexpr int kPow10 = Pow10;
};

using mz_base_unit = ScaledUnit<mz_base_dimension, 0, 0>;
using nmz_unit = ScaledUnit<mz_base_dimension, 0, -9>;
using mz_0_0001_unit = ScaledUnit<mz_base_dimension, 0, -4>;
using mz_0_05_unit = ScaledUnit<mz_base_dimension, -1, -1>;
using mz_0_1_unit = ScaledUnit<mz_base_dimension, 0, -1>;

using msec_unit = ScaledUnit<boost::units::time_base_dimension, 0, -3>;
using tof_unit = ScaledUnit<boost::units::time_base_dimension, -31, -10>;
using tof_0_2nsec_unit = ScaledUnit<boost::units::time_base_dimension, 1, -10>;
using tof_102_4nsec_unit = ScaledUnit<boost::units::time_base_dimension, 10, -10>;

using ratio_base_unit = ScaledUnit<ratio_base_dimension, 0, 0>;
using percent_unit = ScaledUnit<ratio_base_dimension, 0, -2>;
using permille_unit = ScaledUnit<ratio_base_dimension, 0, -3>;
using ppm_unit = ScaledUnit<ratio_base_dimension, 0, -6>;
using ppm_0_01_unit = ScaledUnit<ratio_base_dimension, 0, -8>;
using ppb_unit = ScaledUnit<ratio_base_dimension, 0, -9>;

/// A number of `Unit`s, laid out as the bare `Rep`.
template <class Unit, class Rep>
class Quantity {
 public:
  using unit_type = Unit;
  using value_type = Rep;

  constexpr Quantity() = default;
  constexpr explicit Quantity(Rep value) : m_value(value) {}

  /// Clamps to the range of `Rep`: a negative time becomes an unsigned 0.
  template <class OtherRep>
  constexpr explicit Quantity(Quantity<Unit, OtherRep> other) : m_value(SaturatingCast<Rep>(other.value())) {}

  constexpr Rep value() const { return m_value; }

  template <class Target>
  Target RoundTo() const;

  // NOLINTNEXTLINE(modernize-use-nullptr): it sees the 0 in the comparison that the compiler writes.
  friend constexpr auto operator<=>(Quantity, Quantity) = default;

 private:
  Rep m_value = 0;
};

using Tof = Quantity<tof_unit, int64_t>;
using Nmz = Quantity<nmz_unit, int64_t>;
using Mz0_0001 = Quantity<mz_0_0001_unit, int32_t>;
using Msec = Quantity<msec_unit, int32_t>;
using UMsec = Quantity<msec_unit, uint32_t>;

/// Ranges include both ends.
using TofRange = std::pair<Tof, Tof>;
using MzRange = std::pair<Nmz, Nmz>;

namespace detail {

/// value × 2^pow2 × 10^pow10 in decimal arithmetic, clamped to the int64 range and rounded. It takes about a
/// microsecond, so it serves only the conversions that have no exact shortcut.
int64_t RoundingToImpl(int64_t value, int pow2, int pow10, Rounding rounding);
int64_t RoundingToImpl(double value, int pow2, int pow10, Rounding rounding);

/// 2^pow2 × 10^pow10, or 0 when that is not a whole number below 2^63.
constexpr int64_t WholeFactor(int pow2, int pow10) {
  if (pow10 < 0 || pow2 + pow10 < 0) return 0;
  int64_t factor = 1;
  for (int i = 0; i < pow2 + pow10; ++i) factor = SaturatingMultiply(factor, 2);
  for (int i = 0; i < pow10; ++i) factor = SaturatingMultiply(factor, 5);
  return factor == std::numeric_limits<int64_t>::max() ? 0 : factor;
}

template <Rounding kRounding>
constexpr int64_t RoundQuotient(int64_t value, int64_t divisor) {
  const int64_t whole = value / divisor;
  const int64_t rest = value % divisor;
  if constexpr (kRounding == Rounding::kFloor) return whole - (rest < 0);
  if constexpr (kRounding == Rounding::kCeil) return whole + (rest > 0);
  const int64_t half = divisor - divisor / 2;
  return whole + (rest >= half) - (rest <= -half);
}

template <Rounding kRounding, int kPow2, int kPow10>
int64_t Rescale(std::integral auto value) {
  static_assert(std::in_range<int64_t>(std::numeric_limits<decltype(value)>::max()));
  if constexpr (constexpr int64_t factor = WholeFactor(kPow2, kPow10); factor != 0)
    return SaturatingMultiply(value, factor);
  else if constexpr (constexpr int64_t divisor = WholeFactor(-kPow2, -kPow10); divisor != 0)
    return RoundQuotient<kRounding>(value, divisor);
  else
    return RoundingToImpl(int64_t{value}, kPow2, kPow10, kRounding);
}

template <Rounding kRounding, int kPow2, int kPow10>
int64_t Rescale(double value) {
  if constexpr (kPow2 == 0 && kPow10 == 0)
    return RoundDouble<kRounding>(value);
  else
    return RoundingToImpl(value, kPow2, kPow10, kRounding);
}

template <class Target, Rounding kRounding, class Unit, class Rep>
Target Convert(Quantity<Unit, Rep> source) {
  using TargetUnit = typename Target::unit_type;
  static_assert(std::is_same_v<typename Unit::dimension_type, typename TargetUnit::dimension_type>);
  return Target(SaturatingCast<typename Target::value_type>(
      Rescale<kRounding, Unit::kPow2 - TargetUnit::kPow2, Unit::kPow10 - TargetUnit::kPow10>(source.value())));
}

}  // namespace detail

/// Converts exactly into an integer quantity of the same dimension, clamps to its range and rounds half away from
/// zero. Not-a-number throws boost::math::rounding_error.
template <class Target, class Unit, class Rep>
Target RoundTo(Quantity<Unit, Rep> source) {
  return detail::Convert<Target, detail::Rounding::kHalfAwayFromZero>(source);
}

/// As RoundTo, toward minus infinity.
template <class Target, class Unit, class Rep>
Target FloorTo(Quantity<Unit, Rep> source) {
  return detail::Convert<Target, detail::Rounding::kFloor>(source);
}

/// As RoundTo, toward plus infinity.
template <class Target, class Unit, class Rep>
Target CeilTo(Quantity<Unit, Rep> source) {
  return detail::Convert<Target, detail::Rounding::kCeil>(source);
}

template <class Unit, class Rep>
template <class Target>
Target Quantity<Unit, Rep>::RoundTo() const {
  return ZERN::RoundTo<Target>(*this);
}

}  // namespace ZERN

/// The m/z that the mass calibration takes.
using ZERNCalibMzQuantity = ZERN::Nmz;
