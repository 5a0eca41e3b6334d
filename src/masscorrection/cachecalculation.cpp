/*
 * Pairs the reference points of a table with measured peaks and fits the line from measured to
 * theoretical TOF. CalculateTofCorrectionCoefficients walks the table and has FindPeak search the
 * peaks not yet passed; the two lists it collects, equal in length, go through
 * CaluculateTofCorrectionCoefficients to FitLine. FitLine always answers, and its caller turns an
 * unusable slope into E_FAIL before any output is written.
 */
#include "masscorrection/cachecalculation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/check.h"

namespace ZERN::MassCorrection {
namespace {

namespace Schema = Mass::MassCorrection;

// The index of the peak that answers a correction point, among those from `start` on.
std::optional<size_t> FindPeak(std::span<const S_ZERN_SPEC_DATA> peaks, size_t start,
                               const Schema::CorrectionPoint& point, const TofLinearCalibrationFormula& calibration) {
  const int64_t mz = point.mz_nmz();
  // Rounded up, so a fraction widens the window: 1,234,567 at 10 ppm gives 12.3, hence 13, and a
  // window from 1,234,554 to 1,234,580.
  const auto tolerance = SaturatingCast<int64_t>(std::ceil(static_cast<double>(mz) * point.mz_tolerance_ppm() * 1e-6));
  const int64_t low = SaturatingSubtract(mz, tolerance);
  const int64_t high = SaturatingAdd(mz, tolerance);
  const auto mzOf = [&](const S_ZERN_SPEC_DATA& peak) { return calibration.TOF2MZ(Tof(peak.tof)).value(); };

  std::optional<size_t> best;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  // The binary search relies on m/z ascending with the index.
  const auto first = std::partition_point(peaks.begin() + start, peaks.end(),
                                          [&](const S_ZERN_SPEC_DATA& peak) { return mzOf(peak) < low; });
  // With target 100, window 90 to 110 and threshold 50, a peak at 95 of intensity 60 is held, one
  // at 99 of intensity 20 is passed over, and one at 104 of intensity 80 replaces the first; a
  // peak at 107 is farther away and ends the search.
  for (auto peak = first; peak != peaks.end(); ++peak) {
    const int64_t peakMz = mzOf(*peak);
    const int64_t distance = SaturatingSubtract(std::max(peakMz, mz), std::min(peakMz, mz));
    if (peakMz > high || distance >= bestDistance) break;
    if (std::cmp_less(peak->intensity, point.intensity_threshold())) continue;
    best = peak - peaks.begin();
    bestDistance = distance;
  }
  return best;
}

}  // namespace

HRESULT CalculateTofCorrectionCoefficients(std::span<const S_ZERN_SPEC_DATA> tofSpecData,
                                           const Schema::CorrectionPointTable& table,
                                           const TofLinearCalibrationFormula& calibration,
                                           Schema::TofCorrectionCoefficients& coefs,
                                           Schema::PeakCorrespondenceMap& peakCorrespond) {
  std::vector<Tof> theoreticalTofs;
  std::vector<Tof> measuredTofs;
  Schema::PeakCorrespondenceMap matches;
  size_t firstFree = 0;
  for (const Schema::CorrectionPointTableEntry& entry : table.entries()) {
    const Schema::CorrectionPoint& point = entry.correction_point();
    const auto peak = point.uses() ? FindPeak(tofSpecData, firstFree, point, calibration) : std::nullopt;
    if (!peak) continue;
    ZERN_CHECK_ARG(point.mz_nmz() >= 0);

    // A peak answers one point at most, and later points look only beyond it, so the table has to
    // ascend in m/z for its points to be found.
    firstFree = *peak + 1;
    theoreticalTofs.push_back(calibration.MZ2TOF(Nmz(point.mz_nmz())));
    measuredTofs.emplace_back(tofSpecData[*peak].tof);
    Schema::PeakCorrespondence& match = *matches.add_entries();
    match.set_correction_point_guid(entry.guid());
    match.set_matched_peak_mz_nmz(calibration.TOF2MZ(measuredTofs.back()).value());
  }

  ZERN_TRY(CaluculateTofCorrectionCoefficients(theoreticalTofs, measuredTofs, coefs));
  peakCorrespond = std::move(matches);
  return S_OK;
}

HRESULT CaluculateTofCorrectionCoefficients(std::span<const Tof> theoreticalTofs, std::span<const Tof> measuredTofs,
                                            Schema::TofCorrectionCoefficients& coefs) {
  if (theoreticalTofs.empty()) {
    coefs.Clear();
    return S_OK;
  }

  double a1 = 0;
  double a0 = 0;
  // Measured times are x and theoretical ones y, the reverse of this function's own parameter
  // order.
  FitLine(measuredTofs, theoreticalTofs, a1, a0);
  // Pairs that determine no line arrive here with slope 0; NaN passes the first comparison and is
  // caught by isfinite.
  if (a1 <= 0 || !std::isfinite(a1) || !std::isfinite(a0)) return E_FAIL;

  coefs.set_a0(a0);
  coefs.set_a1(a1);
  return S_OK;
}

void FitLine(std::span<const Tof> xs, std::span<const Tof> ys, double& a1, double& a0) {
  a1 = 1;
  a0 = 0;
  const size_t count = std::min(xs.size(), ys.size());
  if (count == 0) return;

  const auto firstX = static_cast<double>(xs[0].value());
  const auto firstY = static_cast<double>(ys[0].value());
  if (count == 1 && firstX != 0) {
    a1 = firstY / firstX;
    return;
  }

  // The sums are taken over values near 1.
  const double scaleX = std::max(std::abs(firstX), 1.0);
  const double scaleY = std::max(std::abs(firstY), 1.0);
  double sumX = 0;
  double sumY = 0;
  double sumXX = 0;
  double sumXY = 0;
  for (size_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(xs[i].value()) / scaleX;
    const double y = static_cast<double>(ys[i].value()) / scaleY;
    sumX += x;
    sumY += y;
    sumXX += x * x;
    sumXY += x * y;
  }

  const auto n = static_cast<double>(count);
  const double determinant = n * sumXX - sumX * sumX;
  // The scaling is undone here. The pairs (100, 102) and (200, 203) become (1, 1) and (2, 1.990),
  // with determinant 1; the scaled slope 0.990 times 102 / 100 is 1.01, and the scaled offset
  // 0.0098 times 102 is 1.
  a1 = determinant == 0 ? 0 : (n * sumXY - sumX * sumY) * scaleY / (scaleX * determinant);
  a0 = determinant == 0 ? scaleY * sumY / n : (sumXX * sumY - sumXY * sumX) * scaleY / determinant;
}

}  // namespace ZERN::MassCorrection
