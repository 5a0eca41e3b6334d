/*
 * Checks unit conversions, rounding and intensity arithmetic where they can easily be off by one:
 * ties, negative values and the ends of the integer types. Conversions are compared first with
 * worked values and then, over a fixed-seed set of values, with the general arithmetic of
 * detail::RoundingToImpl.
 */
#include "units/quantity.h"

#include <cmath>
#include <random>

#include "support/testing.h"
#include "units/intensity.h"

namespace ZERN::Test {
namespace {

using detail::Rounding;
using NmzDouble = Quantity<nmz_unit, double>;

TEST(Quantity, ConvertsExactlyAndClamps) {
  EXPECT_EQ(RoundTo<Tof>(Quantity<tof_0_2nsec_unit, int32_t>(-1)).value(), -4294967296);
  EXPECT_EQ(FloorTo<Tof>(Quantity<tof_102_4nsec_unit, uint32_t>(1)).value(), 2199023255552);
  EXPECT_EQ(RoundTo<Tof>(Quantity<tof_102_4nsec_unit, uint32_t>(UINT32_MAX)).value(), INT64_MAX);
  EXPECT_EQ(UMsec(Msec(-1)).value(), 0u);
  EXPECT_EQ(UMsec(UINT32_MAX).RoundTo<Msec>().value(), INT32_MAX);
  // 1234.56789 rounds up to 1235, and -1234.5, a tie, goes away from zero to -1235.
  EXPECT_EQ(RoundTo<Mz0_0001>(Nmz(123456789)).value(), 1235);
  EXPECT_EQ(RoundTo<Mz0_0001>(Nmz(-123450000)).value(), -1235);
  // 1250 * 0.0001 is 0.125, which is 2.5 steps of 0.05.
  EXPECT_EQ((RoundTo<Quantity<mz_0_05_unit, int32_t>>(Mz0_0001(1250)).value()), 3);
  EXPECT_EQ(RoundTo<Nmz>(NmzDouble(-2.5)).value(), -3);
  EXPECT_EQ(CeilTo<Nmz>(NmzDouble(-2.9)).value(), -2);
  EXPECT_EQ(RoundTo<Mz0_0001>(NmzDouble(250000)).value(), 3);
  EXPECT_EQ(RoundTo<Mz0_0001>(NmzDouble(-INFINITY)).value(), INT32_MIN);
  // 78125 * 102.4 ns is exactly 8 ms, so rounding up must not reach 9.
  EXPECT_EQ(CeilTo<Msec>(Quantity<tof_102_4nsec_unit, uint32_t>(78125)).value(), 8);
}

// The factor from Source to Target is 2^pow2 * 10^pow10, and the caller has to state it to match
// the two units.
template <class Target, class Source>
void ExpectSameAsDecimal(Source source, int pow2, int pow10) {
  const auto decimal = [&](Rounding rounding) { return detail::RoundingToImpl(source.value(), pow2, pow10, rounding); };
  EXPECT_EQ(RoundTo<Target>(source).value(), decimal(Rounding::kHalfAwayFromZero)) << source.value();
  EXPECT_EQ(FloorTo<Target>(source).value(), decimal(Rounding::kFloor)) << source.value();
  EXPECT_EQ(CeilTo<Target>(source).value(), decimal(Rounding::kCeil)) << source.value();
}

TEST(Quantity, ShortcutsAgreeWithDecimalArithmetic) {
  // 50000 is the tie when dividing by 10^5; 1 << 31 and 3 << 31 are ties when dividing by 2^32.
  std::vector<int64_t> values = {0, 1, 49999, 50000, 50001, 100000, 1LL << 31, 3LL << 31, 1LL << 53, INT64_MAX};
  std::mt19937_64 random(1);
  for (int shift = 1; shift < 64; ++shift) values.push_back(static_cast<int64_t>(random() >> shift));
  // Counts down from the size at the start, so the negated values being appended are not negated
  // again. INT64_MIN follows on its own because its negation does not fit.
  for (size_t i = values.size(); i-- > 0;) values.push_back(-values[i]);
  values.push_back(INT64_MIN);

  using Samples = Quantity<tof_0_2nsec_unit, int64_t>;
  for (const int64_t value : values) {
    ExpectSameAsDecimal<Quantity<mz_0_0001_unit, int64_t>>(Nmz(value), 0, -5);
    ExpectSameAsDecimal<Nmz>(Quantity<mz_0_0001_unit, int64_t>(value), 0, 5);
    ExpectSameAsDecimal<Samples>(Tof(value), -32, 0);
    ExpectSameAsDecimal<Tof>(Samples(value), 32, 0);
    for (const double factor : {0.25, 0.5, 1.0, 2.0})
      ExpectSameAsDecimal<Nmz>(NmzDouble(static_cast<double>(value) * factor), 0, 0);
  }
}

TEST(Rounding, RoundsHalfAwayFromZeroAndSaturates) {
  // Adding 0.5 and cutting off would fail the first and fourth cases, where the sum itself is
  // rounded: to 1 and to 2^52 + 2.
  const std::pair<double, int64_t> cases[] = {
      {std::nextafter(0.5, 0.0), 0}, {0.5, 1},           {-0.5, -1},         {0x1p52 + 1, (1LL << 52) + 1},
      {0x1p63, INT64_MAX},           {1e300, INT64_MAX}, {-1e300, INT64_MIN}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundToInt64(value), rounded) << value;
  EXPECT_THROW(RoundToInt64(NAN), std::runtime_error);
  // Unlike RoundToInt64, the cast cuts off the fraction and turns NaN into 0 instead of throwing.
  EXPECT_EQ(SaturatingCast<int32_t>(-2.9), -2);
  EXPECT_EQ(SaturatingCast<int32_t>(double{NAN}), 0);
}

TEST(Intensity, SumsSaturate) {
  EXPECT_EQ(CIntensitySum(0x7FFFFFFF).ToIntensityData(), CIntensityData(kMaxIntensity, false));
  EXPECT_EQ(CIntensitySum(0x80000000).ToIntensityData(), CIntensityData(kMaxIntensity, true));
  EXPECT_EQ((CIntensitySum(UINT64_MAX) += 1).GetValue(), UINT64_MAX);
}

TEST(Intensity, ScalingRoundsAndClamps) {
  // 3 * 100 / 200 is 1.5 and rounds to 2. A zero in either place leaves the 7 unscaled. -0.5
  // rounds to a negative number and ends as the flagged maximum, while -0.4 rounds to 0.
  const std::pair<CIntensityScaler, CIntensityData> cases[] = {
      {{150, 100, 200}, {75, false}},
      {{3, 100, 200}, {2, false}},
      {{7, 0, 200}, {7, false}},
      {{7, 100, 0}, {7, false}},
      {{0x7FFFFFFF, 2, 1}, {kMaxIntensity, true}},
      {{UINT64_MAX, 1.0}, {kMaxIntensity, true}},
      {{1, -0.5}, {kMaxIntensity, true}},
      {{1, -0.4}, {0, false}},
  };
  for (const auto& [scaler, expected] : cases) EXPECT_EQ(scaler.ToIntensityData(), expected);
}

}  // namespace
}  // namespace ZERN::Test
