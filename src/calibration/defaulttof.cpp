/*
 * Estimates a TOF as slope * sqrt(m/z) + offset, with the slope interpolated from a fixed table.
 */
#include "calibration/defaulttof.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct SlopePoint {
  double key;
  double slope;
};

// The keys must rise strictly: the binary search needs the order, and equal neighbours would
// divide by zero.
constexpr auto kSlopes = std::to_array<SlopePoint>({{2500, 2291.1},
                                                    {2600, 2280.2},
                                                    {2700, 2269.4},
                                                    {2800, 2258.5},
                                                    {2900, 2247.7},
                                                    {3000, 2237.2},
                                                    {3100, 2226.0},
                                                    {3200, 2215.0},
                                                    {3300, 2204.1},
                                                    {3400, 2193.4},
                                                    {3500, 2182.9}});
constexpr double kOffset = 94.6;

// Constant below the table, and extrapolated above it.
double SlopeAt(double key) {
  // Also ensures that an entry precedes `upper` below.
  if (key < kSlopes.front().key) return kSlopes.front().slope;

  // The last entry is left out, so `upper` is always a real entry. Key 3600 uses 3400 and 3500
  // with factor 2, giving 2172.4.
  const auto upper = std::ranges::upper_bound(kSlopes.begin(), kSlopes.end() - 1, key, {}, &SlopePoint::key);
  const auto lower = upper - 1;
  return std::lerp(lower->slope, upper->slope, (key - lower->key) / (upper->key - lower->key));
}

}  // namespace

void CalculateDefaultTof(double& result, double key, double mz) {
  // Key -2500 and m/z 100 give 10 * 2291.1 + 94.6 = 23005.6.
  result = std::sqrt(mz) * SlopeAt(std::abs(key)) + kOffset;
}
