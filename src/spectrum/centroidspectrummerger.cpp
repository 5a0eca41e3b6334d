#include "spectrum/centroidspectrummerger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "spectrum/rawtofspectrumunion.h"
#include "units/rounding.h"

namespace ZERN {
namespace {

/// Keeps the relative gap finite at TOF 0.
constexpr double kSmallestPosition = 1e-8;
constexpr double kNoNeighbour = std::numeric_limits<double>::infinity();

/// Points that count as one peak.
struct Cluster {
  double position = 0;
  double intensity_sum = 0;
  double weight_sum = 0;
  double weighted_position_sum = 0;
};

Cluster MakeCluster(const RawTofSpectrumPoint& point) {
  const auto position = static_cast<double>(point.GetTof().value());
  const double weight = std::abs(point.GetIntensity());
  return {position, point.GetIntensity(), weight, weight * position};
}

Cluster Merge(const Cluster& lower, const Cluster& upper) {
  Cluster merged{lower.position, lower.intensity_sum + upper.intensity_sum, lower.weight_sum + upper.weight_sum,
                 lower.weighted_position_sum + upper.weighted_position_sum};
  if (lower.position != upper.position)
    merged.position = merged.weight_sum == 0 ? (lower.position + upper.position) / 2
                                             : merged.weighted_position_sum / merged.weight_sum;
  return merged;
}

double RelativeGap(const Cluster& lower, const Cluster& upper) {
  return std::abs(lower.position - upper.position) /
         std::max(std::min(lower.position, upper.position), kSmallestPosition);
}

/// Clusters points that arrive in ascending TOF. The open clusters form a stack whose gaps shrink towards the top, so
/// the top two are always the closest pair.
class Clustering {
 public:
  explicit Clustering(double tolerance) : m_tolerance(tolerance) {}

  void Add(const RawTofSpectrumPoint& point) {
    m_waiting.push_back({MakeCluster(point)});
    PlaceWaiting();
  }

  /// One point for each cluster, with the sum of its intensities.
  RawTofSpectrum Finish() && {
    while (!m_open.empty()) {
      Reduce();
      PlaceWaiting();
    }
    return std::move(m_peaks);
  }

 private:
  struct Open {
    Cluster cluster;
    double gap_below = kNoNeighbour;
  };

  struct Waiting {
    Cluster cluster;
    bool starts_new_peak = false;  ///< Every open cluster must be finished first.
  };

  /// Puts the waiting clusters on the stack, the latest first, and reduces the stack until each one fits.
  void PlaceWaiting() {
    while (!m_waiting.empty()) {
      Waiting& next = m_waiting.back();
      double gap = kNoNeighbour;
      if (!m_open.empty()) {
        gap = RelativeGap(m_open.back().cluster, next.cluster);
        next.starts_new_peak |= gap > m_tolerance;
        if (next.starts_new_peak || gap >= m_open.back().gap_below) {
          Reduce();
          continue;
        }
      }
      m_open.push_back({next.cluster, gap});
      m_waiting.pop_back();
    }
  }

  /// Merges the top two open clusters into one that waits to be placed again, or finishes the only one.
  void Reduce() {
    const Cluster top = m_open.back().cluster;
    m_open.pop_back();
    if (m_open.empty()) {
      m_peaks.emplace_back(Tof(RoundToInt64(top.position)), top.intensity_sum);
      return;
    }
    m_waiting.push_back({Merge(m_open.back().cluster, top)});
    m_open.pop_back();
  }

  double m_tolerance;
  std::vector<Open> m_open;
  std::vector<Waiting> m_waiting;
  RawTofSpectrum m_peaks;
};

RawTofSpectrum SumPeaks(const RawTofSpectrumUnion& points, double tolerance) {
  Clustering clustering(tolerance);
  for (const RawTofSpectrumPoint& point : points) clustering.Add(point);
  return std::move(clustering).Finish();
}

}  // namespace

void CentroidSpectrumMerger::Average(const std::vector<RawTofSpectrum>& spectra, RawTofSpectrum& result) const {
  RawTofSpectrumUnion points;
  for (const RawTofSpectrum& spectrum : spectra) points.Add(spectrum);

  result = SumPeaks(points, m_tolerance);
  for (RawTofSpectrumPoint& peak : result) peak.SetIntensity(peak.GetIntensity() / static_cast<double>(spectra.size()));
}

void CentroidSpectrumMerger::SubtractBackground(RawTofSpectrum& spectrum, RawTofSpectrum& background,
                                                bool keepNonPositive) const {
  background *= -1.0;
  RawTofSpectrumUnion points;
  points.Add(spectrum);
  points.Add(background);

  const RawTofSpectrum differences = SumPeaks(points, m_tolerance);
  spectrum.clear();
  spectrum.reserve(differences.size());
  for (const RawTofSpectrumPoint& peak : differences) {
    if (peak.GetIntensity() > 0)
      spectrum.push_back(peak);
    else if (keepNonPositive)
      spectrum.emplace_back(peak.GetTof(), 0.0);
  }
}

}  // namespace ZERN
