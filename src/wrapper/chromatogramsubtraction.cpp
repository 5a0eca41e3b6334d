/*
 * Subtracts one chromatogram from another over the union of their time points. The times are
 * merged first; then both chromatograms are read at each time, each through its own cursor. The
 * differences go into a separate vector, because the first chromatogram is still being read, and
 * only afterwards is its point array resized and overwritten.
 */
#include "wrapper/chromatogramsubtraction.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/check.h"
#include "units/rounding.h"
#include "wrapper/chromatogramconversion.h"

namespace IOModuleZERN {
namespace {

using Chromatogram = ZERNLIB_S_ZERN_MASS_CHROM;
using Point = ZERNLIB_S_ZERN_MASS_CHROMDATA;

// Not std::set_union, which must be given sorted times: those of a damaged file are not.
std::vector<int32_t> MergeTimes(std::span<const Point> first, std::span<const Point> second) {
  std::vector<int32_t> times;
  times.reserve(first.size() + second.size());
  size_t i = 0;
  size_t k = 0;
  while (i < first.size() && k < second.size()) {
    const int32_t firstTime = first[i].retention_time;
    const int32_t secondTime = second[k].retention_time;
    times.push_back(std::min(firstTime, secondTime));
    // Equal times advance both sides, so a shared time is entered once: 10, 20 and 20, 30 give 10,
    // 20, 30.
    if (firstTime <= secondTime) ++i;
    if (secondTime <= firstTime) ++k;
  }
  for (const Point& point : i < first.size() ? first.subspan(i) : second.subspan(k))
    times.push_back(int32_t{point.retention_time});
  return times;
}

// Adding a half and truncating does not round a falling slope to the nearest. Hosts have results that were made so.
int32_t Interpolate(Point before, Point after, int32_t time) {
  // The caller ensures before.retention_time <= time < after.retention_time, so the divisor is
  // positive.
  const double slope = (static_cast<double>(after.intensity) - before.intensity) /
                       (static_cast<double>(after.retention_time) - before.retention_time);
  const double rise = slope * (static_cast<double>(time) - before.retention_time);
  // From 100 at time 0 to 73 at time 10, time 1 has a rise of -2.7. Adding 0.5 and truncating
  // gives -2, so the result is 98, where the line itself is at 97.3.
  return ZERN::SaturatingCast<int32_t>(before.intensity + std::trunc(rise + 0.5));
}

}  // namespace

HRESULT ZERNRawData_SubtractChromato(Chromatogram& massChrom1, const Chromatogram& massChrom2, int base) {
  const std::vector<int32_t> times = MergeTimes(PointsOf(massChrom1), PointsOf(massChrom2));
  std::vector<int32_t> differences;
  differences.reserve(times.size());
  size_t cursor1 = 0;
  size_t cursor2 = 0;
  for (const int32_t time : times) {
    // Widened first, because the difference of two int32 values can exceed int32.
    const int64_t difference = int64_t{ZERNRawData_GetIntFromRTForNotInterval(cursor1, massChrom1, time)} -
                               ZERNRawData_GetIntFromRTForNotInterval(cursor2, massChrom2, time);
    differences.push_back(difference < 0 && base == 0 ? 0 : ZERN::SaturatingCast<int32_t>(difference));
  }

  // Two chromatograms without points end here, as the allocation refuses 0 points. The minimum and
  // maximum below need at least one difference.
  ZERN_TRY(ZERNRawData_AllocateMassChrom(&massChrom1, static_cast<uint32_t>(times.size())));
  for (size_t i = 0; i < times.size(); ++i) massChrom1.points[i] = {times[i], differences[i], 0};
  massChrom1.point_count = static_cast<int32_t>(times.size());
  massChrom1.min_intensity = std::ranges::min(differences);
  massChrom1.max_intensity = std::ranges::max(differences);
  massChrom1.start_scan_no = 1;
  massChrom1.end_scan_no = massChrom1.point_count;
  // Widened only now, since the lookups above return 0 outside the original range.
  if (massChrom2.start_time < massChrom1.start_time) massChrom1.start_time = massChrom2.start_time;
  if (massChrom2.end_time > massChrom1.end_time) massChrom1.end_time = massChrom2.end_time;
  return S_OK;
}

int32_t ZERNRawData_GetIntFromRTForNotInterval(size_t& cursor, const Chromatogram& chrom, int32_t time) {
  if (time < chrom.start_time || time > chrom.end_time) return 0;

  const std::span<const Point> points = PointsOf(chrom);
  while (cursor < points.size() && points[cursor].retention_time < time) ++cursor;
  if (cursor == points.size()) return 0;
  if (points[cursor].retention_time == time) return points[cursor].intensity;
  // When points are out of order, the cursor may have no earlier point at or before the time, and
  // so no pair to interpolate between.
  if (cursor == 0 || points[cursor - 1].retention_time > time) return 0;
  return Interpolate(points[cursor - 1], points[cursor], time);
}

}  // namespace IOModuleZERN
