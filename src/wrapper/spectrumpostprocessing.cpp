/*
 * Brings a spectrum into the form that the host gets, working in place on its centroid and profile
 * arrays. First the m/z values are compensated and both arrays are cut to a range, which also sets
 * the count, total and base peak of the centroids. The format steps build on those values: they
 * may choose another base peak, measure the relative threshold against it and remove centroids.
 * Removal leaves the total stale, so it is summed again once both thresholds are done.
 */
#include "wrapper/spectrumpostprocessing.h"

#include <algorithm>
#include <span>

namespace IOModuleZERN {
namespace {

using Point = ZERNLIB_S_ZERN_SPEC_DATA;
using Spectrum = ZERNLIB_S_ZERN_MASS_SPEC;
using Twentieths = ZERN::Quantity<ZERN::mz_0_05_unit, int32_t>;
using Tenths = ZERN::Quantity<ZERN::mz_0_1_unit, int32_t>;

// A nominal mass reaches from 0.4 m/z below to 0.55 m/z above.
constexpr int32_t kLowMarginTwentieths = 8;
constexpr int32_t kHighMarginTwentieths = 11;

// The relative threshold comes in 1/10000 of the base peak: 500 stands for 0.05.
constexpr double kRelativeThresholdScale = 10000;
constexpr int32_t kAbsoluteThresholdScale = 100;

// The span is built from the current count, which must not be negative. Take a new span after a
// step that lowers the count.
std::span<Point> Centroids(const Spectrum& massSpec) {
  return {massSpec.centroid_points, static_cast<size_t>(massSpec.centroid_count)};
}

std::span<Point> Profile(const Spectrum& massSpec) {
  return {massSpec.profile_points, static_cast<size_t>(massSpec.profile_count)};
}

int32_t ToTwentieths(int32_t mass) { return ZERN::RoundTo<Twentieths>(ZERN::Mz0_0001(mass)).value(); }

// Masses match when their keys are equal, not when they lie within a tolerance. 100.00 m/z is 2000
// twentieths, plus 8 is 2008, key 1004; 100.12 m/z rounds to 2002, plus 8 is 2010, key 1005, so
// the two do not match.
Tenths BasePeakKey(int32_t mass) {
  return ZERN::RoundTo<Tenths>(Twentieths(ToTwentieths(mass) + kLowMarginTwentieths));
}

// The first of the highest points, or zeros when none is above 0.
Point Highest(std::span<const Point> points) {
  Point highest = {};
  for (const Point& point : points)
    if (point.intensity > highest.intensity) highest = point;
  return highest;
}

void SetBasePeak(Spectrum& massSpec, Point peak) {
  massSpec.base_peak_mz = peak.mz;
  massSpec.base_peak_intensity = peak.intensity;
}

void UpdateTotal(Spectrum& massSpec) {
  // Summed in 64 bits, so that a large total ends at the int32_t limit instead of wrapping.
  int64_t total = 0;
  for (const Point& point : Centroids(massSpec)) total += point.intensity;
  massSpec.total_intensity = ZERN::SaturatingCast<int32_t>(total);
}

// Returns whether any centroid was removed. With the last one goes the base peak.
template <class Predicate>
bool KeepCentroids(Spectrum& massSpec, Predicate keeps) {
  const std::span<Point> points = Centroids(massSpec);
  // The kept points move to the front in their old order. What lies behind the new count is left
  // over and must not be read.
  const auto end = std::remove_if(points.begin(), points.end(), [&](const Point& point) { return !keeps(point); });
  if (end == points.end()) return false;

  massSpec.centroid_count = static_cast<int32_t>(end - points.begin());
  if (massSpec.centroid_count == 0) SetBasePeak(massSpec, {});
  return true;
}

void Compensate(std::span<Point> points, const S_MASS_SPC_FORM& spcForm) {
  if (!spcForm.CompensatesHydrogen()) return;
  const HydrogenCompensation compensation(spcForm);
  for (Point& point : points) point.mz = compensation(point.mz);
}

// Finds the total and the base peak on the way, because every spectrum comes through here.
void ClipCentroids(Spectrum& massSpec, ZERN::MzRange range) {
  CentroidClipper clipper(massSpec.centroid_points, range);
  // Needs ascending m/z, because everything after the first point beyond the range is dropped
  // unseen. The clipper writes at or before the point being read, so it overwrites nothing that is
  // still to come.
  for (const Point point : Centroids(massSpec))
    if (!clipper.Offer(point)) break;
  clipper.Finish(massSpec);
}

// Returns the number of points that it kept at the front.
// A border point takes the place of the point outside from which it was interpolated, so there is always room.
int32_t ClipProfile(std::span<Point> points, int64_t low, int64_t high) {
  int32_t kept = 0;
  const auto keepBorder = [&](Point a, Point b, int64_t border) {
    if (const auto intensity = CalculateProfileIntensity(a.mz, a.intensity, b.mz, b.intensity, border))
      points[kept++] = {border, *intensity, 0};
  };

  std::optional<Point> lastBelow;
  for (const Point point : points) {
    if (point.mz < low) {
      lastBelow = point;
      continue;
    }
    if (lastBelow) keepBorder(*lastBelow, point, low);
    // Without the reset, each later point in the range would add another point at the low border.
    lastBelow.reset();
    if (point.mz > high) {
      // The last kept point may itself be the low border. With the range 100 to 200, the points
      // (50, 10) and (250, 50) become (100, 20) and then (200, 40). With nothing kept, the profile
      // starts beyond the range and gets no border.
      if (kept > 0) keepBorder(points[kept - 1], point, high);
      break;
    }
    points[kept++] = point;
  }
  return kept;
}

}  // namespace

void ZERNRawData_AdjustMassSpectrumHighPrecisionMZRange(Spectrum& massSpec, const S_MASS_SPC_FORM& spcForm,
                                                        ZERN::MzRange range) {
  // The range applies to compensated values, so compensation has to come before the cut.
  Compensate(Centroids(massSpec), spcForm);
  ClipCentroids(massSpec, range);

  Compensate(Profile(massSpec), spcForm);
  massSpec.profile_count = ClipProfile(Profile(massSpec), range.first.value(), range.second.value());
  // Taken after the cut, so an interpolated border point can be the maximum.
  massSpec.profile_max_intensity = Highest(Profile(massSpec)).intensity;
}

void ZERNRawData_ConvertMassSpectrumBySpectrumFormat(Spectrum& massSpec, const S_MASS_SPC_FORM& spcForm) {
  if (massSpec.base_peak_intensity == 0) {
    massSpec.base_peak_mz = 0;
    return;
  }

  // The base peak has to be settled first, because the relative threshold divides by its
  // intensity.
  ZERNRawData_ConvertMassSpectrumByBasepeak(spcForm, massSpec);
  bool isConverted = false;
  ZERNRawData_ConvertMassSpectrumByRelativeThreshold(spcForm, massSpec, isConverted);
  ZERNRawData_ConvertMassSpectrumByAbsoluteThreshold(spcForm, massSpec, isConverted);
  // If nothing was removed, the total from the cut still holds.
  if (isConverted) UpdateTotal(massSpec);
}

void ZERNRawData_ConvertMassSpectrumByBasepeak(const S_MASS_SPC_FORM& spcForm, Spectrum& massSpec) {
  if (!spcForm.Has(S_MASS_SPC_FORM::kBasePeakMass)) return;

  const Tenths key = BasePeakKey(spcForm.base_peak_mass);
  const std::span<Point> points = Centroids(massSpec);
  const auto peak = std::ranges::find(points, key, [](const Point& point) { return BasePeakKey(LLMZ2LMZ(point.mz)); });
  // Without a match the base peak stays as it was.
  if (peak != points.end()) SetBasePeak(massSpec, *peak);
}

void ZERNRawData_ConvertMassSpectrumByRelativeThreshold(const S_MASS_SPC_FORM& spcForm, Spectrum& massSpec,
                                                        bool& isConverted) {
  const int32_t basePeak = massSpec.base_peak_intensity;
  if (!spcForm.Has(S_MASS_SPC_FORM::kRelativeThreshold) || basePeak == 0) return;

  const double threshold = spcForm.relative_threshold / kRelativeThresholdScale;
  // The pass runs even when the flag is already set, and |= keeps an earlier true. The comparison
  // is strict: at 0.05 of a base peak of 2000, an intensity of 100 goes and 101 stays.
  isConverted |= KeepCentroids(
      massSpec, [&](const Point& point) { return DivisionDouble(point.intensity, basePeak) > threshold; });
}

void ZERNRawData_ConvertMassSpectrumByAbsoluteThreshold(const S_MASS_SPC_FORM& spcForm, Spectrum& massSpec,
                                                        bool& isConverted) {
  if (!spcForm.Has(S_MASS_SPC_FORM::kAbsoluteThreshold) || massSpec.base_peak_intensity == 0) return;

  // The division drops the fraction, which changes nothing for whole intensities and a threshold
  // from 0 up: 250 gives 2, and 3 is the lowest intensity kept, as it would be with 2.5.
  const int32_t threshold = spcForm.absolute_threshold / kAbsoluteThresholdScale;
  isConverted |= KeepCentroids(massSpec, [&](const Point& point) { return point.intensity > threshold; });
}

void ZERNRawData_ConvertMassSpectrumByMassRange(const S_MASS_SPC_FORM& spcForm, Spectrum& massSpec, bool& isConverted) {
  if (!spcForm.HasUserMassRange()) return;

  const int32_t start = ToTwentieths(spcForm.start_mass);
  // A range of 100 to 200 m/z becomes 1992 to 4011 twentieths, or 99.6 to 200.55. A start of 0.4
  // or less takes no margin, which would bring it to 0 or below.
  const int32_t low = start > kLowMarginTwentieths ? start - kLowMarginTwentieths : start;
  const int32_t high = ToTwentieths(spcForm.end_mass) + kHighMarginTwentieths;
  const auto isInRange = [&](const Point& point) {
    const int32_t mass = ToTwentieths(LLMZ2LMZ(point.mz));
    return low <= mass && mass <= high;
  };
  if (!KeepCentroids(massSpec, isInRange)) return;

  // The old base peak may lie outside the range, so the highest remaining centroid replaces it,
  // even one chosen by the format's mass.
  SetBasePeak(massSpec, Highest(Centroids(massSpec)));
  isConverted = true;
}

std::optional<int32_t> CalculateProfileIntensity(int64_t aHighMass, int32_t aIntensity, int64_t bHighMass,
                                                 int32_t bIntensity, int64_t cHighMass) {
  // Equal m/z would make the slope a division by zero.
  if (aHighMass == bHighMass) return std::nullopt;

  const auto fromA = [&](int64_t mz) { return static_cast<double>(ZERN::SaturatingSubtract(mz, aHighMass)); };
  // One intensity is widened first, so that the difference cannot overflow int32_t.
  const double slope = (static_cast<double>(bIntensity) - aIntensity) / fromA(bHighMass);
  return ZERN::SaturatingCast<int32_t>(ZERN::RoundToInt64(slope * fromA(cHighMass) + aIntensity));
}

}  // namespace IOModuleZERN
