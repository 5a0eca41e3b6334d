/*
 * Checks how a native chromatogram becomes the host's record and how one record is subtracted from
 * another, all in memory. Native builds the input from triples of time, intensity and flag, while
 * Read and Header take a record apart for comparison. The subtraction tests convert both operands
 * first, so a fault in the conversion shows up in them too.
 */
#include <array>
#include <vector>

#include "support/testing.h"
#include "wrapper/chromatogramconversion.h"
#include "wrapper/chromatogramsubtraction.h"

namespace ZERN::Test {
namespace {

using namespace IOModuleZERN;
using namespace ZERNSpecChromData;
using testing::ElementsAre;

using Points = std::vector<std::array<int32_t, 3>>;  // time, intensity, flag

Points Read(const ZERNLIB_S_ZERN_MASS_CHROM& chrom) {
  Points points;
  for (const auto& point : PointsOf(chrom)) points.push_back({point.retention_time, point.intensity, point.saturated});
  return points;
}

CZERNMassChromData Native(const Points& points) {
  CZERNMassChromData chrom;
  for (const auto& [time, intensity, flag] : points) chrom.AddData(time, intensity, flag != 0);
  // The time range comes from the first and last points, so they have to be given in time order.
  // Without points it keeps its defaults.
  if (!points.empty()) {
    chrom.m_startRT = points.front()[0];
    chrom.m_endRT = points.back()[0];
  }
  return chrom;
}

// Every field before the points, in the order of the record.
std::vector<int32_t> Header(const ZERNLIB_S_ZERN_MASS_CHROM& c) {
  return {c.min_intensity, c.max_intensity, c.start_mass,       c.end_mass,    c.segment_no, c.event_no,
          c.channel_no,    c.kind,          c.start_scan_no,    c.end_scan_no, c.start_time, c.end_time,
          c.min_time_step, c.polarity,      c.equal_time_steps, c.exponent,    c.ion_mode,   c.acquisition_type,
          c.ion_mode_copy, c.point_count};
}

TEST(ChromatogramConversion, CarriesEveryFieldAndPoint) {
  // The lowest intensity, 20, stands in the middle, so the minimum cannot be taken from either
  // end.
  const Points points = {{1000, 70, 0}, {1500, 20, 1}, {2000, 90, 0}};
  CZERNMassChromData native = Native(points);
  native.m_kind = ChromatoType_BPC;
  native.m_startMz = 11;
  native.m_endMz = 12;
  native.m_segmentNo = 13;
  native.m_eventNo = 14;
  native.m_channelNo = 15;
  native.m_startScanNo = 16;
  native.m_endScanNo = 17;
  native.m_polarity = Polarity_Negative;
  native.m_minStep = 500;
  native.m_equalSteps = 1;
  native.m_valueExponent = -2;
  native.m_ionMode = IonMode_Mixed;
  native.m_acquisitionMode = AnalysisMode_MRM;

  OwnedMassChrom chrom;
  ASSERT_TRUE(ZERNRawData_ConvertMassChrom(*chrom, native));
  EXPECT_THAT(Header(*chrom),
              ElementsAre(20, 90, 11, 12, 13, 14, 15, 31, 16, 17, 1000, 2000, 500, 1, 1, -2, 10, 32, 10, 3));
  EXPECT_EQ(Read(*chrom), points);
}

TEST(ChromatogramConversion, ARecordWithoutDataHasUnknownCodesAndNoArray) {
  OwnedMassChrom chrom;
  ASSERT_TRUE(ZERNRawData_ConvertMassChrom(*chrom, {}));
  EXPECT_THAT(Header(*chrom), ElementsAre(0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, -1, 0, 0, -1, -1, -1, 0));
  EXPECT_TRUE(chrom->points == nullptr);
}

TEST(ChromatogramConversion, TranslatesTheCodes) {
  // The row is the native value: row 4 turns kind 4 into 31. -1 marks a value without a code, as 6
  // is in all four columns.
  constexpr std::array<int, 4> kCodes[] = {
      // kind, polarity, ion mode and acquisition type, for the native values 0 to 6
      {-1, 0, 0, -1},  {0, 1, 1, 30},    {1, -1, 5, 31},   {2, -1, 8, 32},
      {31, -1, 8, -1}, {30, -1, 10, 33}, {-1, -1, -1, -1},
  };
  for (uint16_t value = 0; value < std::size(kCodes); ++value) {
    CZERNMassChromData native;
    native.m_kind = static_cast<ChromatoType>(value);
    native.m_polarity = static_cast<Polarity>(value);
    native.m_ionMode = static_cast<IonMode>(value);
    native.m_acquisitionMode = static_cast<AnalysisMode>(value);
    OwnedMassChrom chrom;
    ASSERT_TRUE(ZERNRawData_ConvertMassChrom(*chrom, native));
    const std::array<int, 4> codes = {chrom->kind, chrom->polarity, chrom->ion_mode, chrom->acquisition_type};
    EXPECT_EQ(codes, kCodes[value]) << value;
  }
}

// The first operand is converted into difference, which the subtraction then overwrites with its
// result. A base of 0 raises negative differences to 0, and 1 keeps them.
HRESULT Subtract(OwnedMassChrom& difference, const CZERNMassChromData& first, const CZERNMassChromData& second,
                 int base = 0) {
  OwnedMassChrom subtrahend;
  EXPECT_TRUE(ZERNRawData_ConvertMassChrom(*difference, first) && ZERNRawData_ConvertMassChrom(*subtrahend, second));
  return ZERNRawData_SubtractChromato(*difference, *subtrahend, base);
}

TEST(ChromatogramSubtraction, InterpolatesOnTheTimesOfBoth) {
  CZERNMassChromData first = Native({{1000, 100, 0}, {2000, 200, 1}, {3000, 300, 0}});
  first.m_eventNo = 4;
  OwnedMassChrom difference;
  // At 1500 the first is halfway between 100 and 200, so 150 - 50 gives 100; at 2000 the second
  // lies between its two 50s, so 200 - 50 gives 150. At 1000 and 3000 the second has no value, and
  // 100 and 300 stay. The result drops the flags and numbers its scans 1 to 5.
  ASSERT_OK(Subtract(difference, first, Native({{1500, 50, 1}, {2500, 50, 0}})));
  EXPECT_EQ(Read(*difference),
            (Points{{1000, 100, 0}, {1500, 100, 0}, {2000, 150, 0}, {2500, 200, 0}, {3000, 300, 0}}));
  EXPECT_THAT(Header(*difference),
              ElementsAre(100, 300, 0, 0, 0, 4, 0, -1, 1, 5, 1000, 3000, 0, -1, 0, 0, -1, -1, -1, 5));
}

TEST(ChromatogramSubtraction, RoundsClampsAndMerges) {
  // In "rising" the first is 0.33 at time 1 and 0.67 at time 2, rounded to 0 and 1. A side without
  // points counts as 0 at the other's times. In "extremes" the first is 0 at time 0, and 0 -
  // INT32_MIN is one more than INT32_MAX, so it is clamped.
  const struct {
    const char* name;
    Points first, second;
    int base;
    Points difference;
  } kCases[] = {
      {"equal times appear once", {{1, 5}, {2, 5}}, {{1, 2}, {2, 9}}, 0, {{1, 3}, {2, 0}}},
      {"negative differences are kept", {{1, 5}, {2, 5}}, {{1, 2}, {2, 9}}, 1, {{1, 3}, {2, -4}}},
      {"rising", {{0, 0}, {3, 1}}, {{1, 0}, {2, 0}}, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"falling", {{0, 10}, {2, 0}}, {{1, 0}}, 0, {{0, 10}, {1, 6}, {2, 0}}},
      {"no first", {}, {{1, 2}, {2, 9}}, 0, {{1, 0}, {2, 0}}},
      {"no second", {{1, 2}, {2, 9}}, {}, 0, {{1, 2}, {2, 9}}},
      {"extremes",
       {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}},
       {{0, INT32_MIN}},
       1,
       {{INT32_MIN, INT32_MIN}, {0, INT32_MAX}, {INT32_MAX, INT32_MAX}}},
  };
  for (const auto& [name, first, second, base, expected] : kCases) {
    OwnedMassChrom difference;
    ASSERT_OK(Subtract(difference, Native(first), Native(second), base)) << name;
    EXPECT_EQ(Read(*difference), expected) << name;
  }

  OwnedMassChrom difference;
  // With no points on either side there are no times to build a result on.
  EXPECT_HR(Subtract(difference, {}, {}), E_INVALIDARG);
}

TEST(ChromatogramSubtraction, TakesNothingAwayWhereTheSecondHasNoPoint) {
  CZERNMassChromData second = Native({{2000, 30}});
  // The stated range is wider than the single point at 2000. Values are subtracted by the points
  // alone, so 1000 and 3000 keep theirs, while the result's start and end times widen to 500 and
  // 3500.
  second.m_startRT = 500;
  second.m_endRT = 3500;
  OwnedMassChrom difference;
  ASSERT_OK(Subtract(difference, Native({{1000, 100}, {2000, 200}, {3000, 300}}), second));
  EXPECT_EQ(Read(*difference), (Points{{1000, 100}, {2000, 170}, {3000, 300}}));
  EXPECT_EQ(+difference->start_time, 500);
  EXPECT_EQ(+difference->end_time, 3500);
}

}  // namespace
}  // namespace ZERN::Test
