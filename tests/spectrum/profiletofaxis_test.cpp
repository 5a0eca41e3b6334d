/*
 * Checks the axis that maps sample indices to TOFs and back. From given positions on, decimation
 * merges several base samples into one, so the axis consists of segments with different steps. The
 * tests walk it with iterators, look up neighbours of a TOF, and try damaged settings near the
 * integer limit.
 */
#include "spectrum/profiletofaxis.h"

#include <limits>

#include "profileaxisfixture.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

Tof TofOf(const ProfileTofAxis& axis, int64_t index) { return *ProfileTofAxis::Iterator(axis, index); }

// 1000 single samples and 20 / 2 merged ones make 1010. With a factor of 4 from the start, sample
// 1 merges base samples 4 to 7 and stands at 5.5.
TEST(ProfileTofAxis, DecimatedSamplesStandAtTheCentreOfWhatTheyMerge) {
  const ProfileTofAxis axis = AxisUpTo(1020, {{2, At(1000)}});
  EXPECT_EQ(axis.GetSampleCount(), 1010);

  auto sample = axis.Begin();
  EXPECT_EQ(*(sample += 999), At(999));
  EXPECT_EQ(*++sample, At(1000.5));
  EXPECT_EQ(sample.GetSegmentIndex(), 1);
  EXPECT_EQ(*(sample += 9), At(1018.5));

  // A position at the start has been passed.
  EXPECT_EQ(TofOf(AxisUpTo(100, {{2, At(-8)}, {4, At(0)}}), 1), At(5.5));
}

// The count is signed: an end before the start gives a negative number, not 0.
TEST(ProfileTofAxis, CountsTheSamplesThatEndWithinTheRange) {
  EXPECT_EQ(AxisUpTo(1).GetSampleCount(), 1);
  EXPECT_EQ(AxisUpTo(0.99).GetSampleCount(), 0);
  EXPECT_EQ(AxisUpTo(0).GetSampleCount(), 0);
  EXPECT_EQ(AxisUpTo(-3).GetSampleCount(), -3);
}

TEST(ProfileTofAxis, FindsTheNeighboursOfATofAlsoAcrossARemainder) {
  // Samples at 0 ... 9, then, with nothing in the remainder, at 11.25, 13.25 ...
  const ProfileTofAxis axis = AxisUpTo(40, {{2, At(10.75)}});
  // A merged sample at 10.75 covers two base samples and stands at 11.25, while a tenth single one
  // would end at 11, past the change. So 11 has neighbours 9 and 10. Indices go on outside the
  // axis: -1.5 lies between -2 and -1, and 100 between samples 54 (99.25) and 55 (101.25).
  const struct {
    double position;
    int32_t floor, ceil;
  } cases[] = {{-1.5, -2, -1}, {4.5, 4, 5},  {5, 5, 5},       {9.125, 9, 10},
               {11, 9, 10},    {12, 10, 11}, {11.25, 10, 10}, {100, 54, 55}};
  for (const auto& [position, floor, ceil] : cases) {
    EXPECT_EQ(axis.FloorIndex(At(position)), floor) << position;
    EXPECT_EQ(axis.CeilIndex(At(position)), ceil) << position;
  }

  const auto [first, last] = axis.GetIndexRange(At(3), At(13.25));
  EXPECT_EQ(first.GetSampleIndex(), 3);
  EXPECT_EQ(last.GetSampleIndex(), 11);
  EXPECT_EQ(*last, At(13.25));
}

// The lists hold a factor of 0, positions out of order, a huge factor and positions at the integer
// limit.
TEST(ProfileTofAxis, DamagedSettingsStillGiveAnAscendingAxis) {
  constexpr Tof kLargest(std::numeric_limits<int64_t>::max());
  const ProfileDecimationList lists[] = {
      {}, {{0, At(4)}}, {{2, At(8)}, {4, At(4)}, {8, At(16)}}, {{0xFFFFFFFF, At(4)}}, {{2, kLargest}, {4, kLargest}}};
  for (const ProfileDecimationList& list : lists) {
    for (const Tof start : {At(0), kLargest}) {
      const auto axis = ProfileTofAxis::Build(list, start, kLargest, kProfileBaseInterval);
      EXPECT_GE(axis.GetSampleCount(), 0);
      auto sample = axis.Begin();
      // 0xFFFFFFFF steps of 2^32 exceed the range of int64_t, so the iterator must stop at the
      // largest TOF; the further step of 1 must stay there instead of wrapping to a negative
      // value.
      for (const uint32_t samples : {1U, 3U, 4U, 20U, 0xFFFFFFFFU, 1U}) {
        const Tof before = *sample;
        EXPECT_GE(*(sample += samples), before);
      }
      EXPECT_EQ(*sample, kLargest);
    }
  }
  // A factor of 0 acts like 1: 4 samples before the position and 6 after it.
  EXPECT_EQ(AxisUpTo(10, {{0, At(4)}}).GetSampleCount(), 10);
}

}  // namespace
}  // namespace ZERN::Test
