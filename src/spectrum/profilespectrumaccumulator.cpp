/*
 * Evaluates the lines between a spectrum's points at the TOFs of the axis and combines each value
 * with the running sample. Add and Subtract go through CombineSpectrum, which handles the last
 * point itself and leaves the lines to CombineLines, in parallel chunks if there are many.
 * AddLines stays in the calling thread and has a shorter path for points that lie exactly on
 * consecutive samples. Both paths must round alike, or a sum would depend on how a spectrum was
 * cut into pieces. Points must be in ascending TOF, because the first line is found by binary
 * search.
 */
#include "spectrum/profilespectrumaccumulator.h"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace ZERN {
namespace {

/// Fewer samples than this are not worth a thread.
constexpr int64_t kChunkSamples = 32768;

using Points = ProfileSpectrumAccumulator::Points;
using SampleRange = tbb::blocked_range<int64_t>;

/// Combines the samples of `range` with the lines between the points. A line covers the samples from its first point up
/// to, but without, its second.
template <class Combine>
void CombineLines(std::span<double> samples, const SampleRange& range, const ProfileTofAxis& axis, Points spectrum,
                  Combine combine) {
  const int64_t firstIndex = std::max<int64_t>(range.begin(), axis.CeilIndex(spectrum.front().GetTof()));
  const int64_t endIndex = range.end();
  ProfileTofAxis::Iterator sample(axis, firstIndex);

  const auto end = spectrum.end();
  // Finds the first point beyond the sample, so the point before it starts the line that covers
  // the sample. Starting at the second point keeps to[-1] valid; a single point has no line and
  // ends the loop at once.
  auto to = std::upper_bound(spectrum.begin() + 1, end, RawTofSpectrumPoint(*sample, 0.0));
  for (; to != end && sample.GetSampleIndex() < endIndex; ++to) {
    const Tof toTof = to->GetTof();
    // The line ends before the next sample, as with points closer together than the samples. Past
    // this check the second TOF is greater than the first, so the slope never divides by 0.
    if (*sample >= toTof) continue;

    const RawTofSpectrumPoint& from = to[-1];
    if (from.GetIntensity() == 0.0 && to->GetIntensity() == 0.0) {
      // A line along 0 has nothing to add. One step often reaches its end; only a longer line pays
      // for a lookup, so between samples 10 and 500 the walk goes to 11 and then straight to 500.
      if (*++sample < toTof)
        sample = ProfileTofAxis::Iterator(axis, std::max<int64_t>(axis.CeilIndex(toTof), sample.GetSampleIndex()));
      continue;
    }

    const auto fromTof = static_cast<double>(from.GetTof().value());
    const double slope = (to->GetIntensity() - from.GetIntensity()) / (static_cast<double>(toTof.value()) - fromTof);
    const double intercept = from.GetIntensity() - slope * fromTof;
    do {
      combine(samples[sample.GetSampleIndex()], slope * static_cast<double>((*sample).value()) + intercept);
    } while (*++sample < toTof && sample.GetSampleIndex() < endIndex);
  }
}

template <class Combine>
void CombineSpectrum(std::span<double> samples, const SampleRange& range, const ProfileTofAxis& axis, Points spectrum,
                     Combine combine) {
  if (spectrum.empty() || range.empty()) return;

  // No line covers the last point.
  const RawTofSpectrumPoint& last = spectrum.back();
  // Floor and ceiling agree only where the point lies exactly on a sample. Between samples 7 and 8
  // they give 7 and 8, and the point adds nothing. This is done before the range is split, so it
  // happens once.
  const int32_t lastIndex = axis.FloorIndex(last.GetTof());
  if (lastIndex == axis.CeilIndex(last.GetTof()) && lastIndex >= range.begin() && lastIndex < range.end())
    combine(samples[lastIndex], last.GetIntensity());

  // The work is shared out by samples and not by points, so no input can make two threads write the same sample.
  const auto combineRange = [&](const SampleRange& part) { CombineLines(samples, part, axis, spectrum, combine); };
  if (range.is_divisible() && std::ssize(spectrum) > kChunkSamples)
    tbb::parallel_for(range, combineRange);
  else
    combineRange(range);
}

SampleRange ClipToSamples(ProfileSpectrumAccumulator::Part part, int64_t sampleCount) {
  const int64_t first = std::max<int64_t>(part.first, 0);
  // The end is never below the start: with 10 samples, {-5, 3} becomes 0 to 3, and {20, 30}
  // becomes the empty range 20 to 20.
  return {first, std::max(first, std::min(part.end, sampleCount)), kChunkSamples};
}

constexpr auto kAdd = [](double& sample, double value) { sample += value; };

/// The distance between the points where they lie on consecutive samples from `first` on, it is a power of two, and
/// every TOF is exact as a double. Otherwise 0.
int64_t FindExactStep(const ProfileTofAxis::Iterator& first, Points points) {
  // A double holds 53 significant bits and a non-negative TOF has up to 63, so it is exact if its
  // lowest 10 are 0.
  constexpr uint64_t kBitsThatADoubleMayLose = (1 << 10) - 1;
  const auto step = static_cast<uint64_t>(first.GetStepOver(static_cast<uint32_t>(points.size())));
  auto sampleTof = static_cast<uint64_t>((*first).value());
  // A step of 0, where the points would span two segments, fails here too. With a base interval of
  // 2^32, factor 4 passes as 2^34, but factor 3 does not.
  if (!std::has_single_bit(step) || ((sampleTof | step) & kBitsThatADoubleMayLose) != 0) return 0;

  uint64_t differences = 0;
  for (const RawTofSpectrumPoint& point : points) {
    // Gathers every mismatch without a branch; a single differing bit in one TOF keeps the result
    // from being 0.
    differences |= point.GetTof().value() ^ sampleTof;
    sampleTof += step;
  }
  return differences == 0 ? static_cast<int64_t>(step) : 0;
}

/// What CombineLines computes for such points, bit for bit, without its divisions and branches.
void AddLinesOnSamples(std::span<double> samples, Points points, double step) {
  // Exact for a power of two, so multiplying by it rounds just as the division in CombineLines
  // does.
  const double perStep = 1 / step;
  const auto firstTof = static_cast<double>(points[0].GetTof().value());
  for (int32_t i = 0; i < std::ssize(samples); ++i) {
    const double intensity = points[i].GetIntensity();
    const double slopeTimesTof = (points[i + 1].GetIntensity() - intensity) * perStep * (firstTof + i * step);
    // Do not shorten this to the intensity: the sum in brackets is the intercept of CombineLines,
    // and its rounding must be kept.
    samples[i] += slopeTimesTof + (intensity - slopeTimesTof);
  }
}

}  // namespace

// The count comes from m_axis because `axis` has been moved from by then. This relies on m_axis
// being declared before m_samples.
ProfileSpectrumAccumulator::ProfileSpectrumAccumulator(ProfileTofAxis axis)
    : m_axis(std::move(axis)), m_samples(static_cast<size_t>(m_axis.GetSampleCount())) {}

ProfileSpectrumAccumulator& ProfileSpectrumAccumulator::Add(Points spectrum) {
  Add(spectrum, {0, GetSampleCount()});
  return *this;
}

void ProfileSpectrumAccumulator::AddLines(Points piece) { AddLines(piece, {0, GetSampleCount()}); }

void ProfileSpectrumAccumulator::Add(Points spectrum, Part part) {
  CombineSpectrum(m_samples, ClipToSamples(part, GetSampleCount()), m_axis, spectrum, kAdd);
}

void ProfileSpectrumAccumulator::AddLines(Points piece, Part part) {
  const SampleRange range = ClipToSamples(part, GetSampleCount());
  if (piece.size() < 2 || range.empty()) return;

  const int64_t firstIndex = m_axis.CeilIndex(piece.front().GetTof());
  const int64_t lineCount = std::ssize(piece) - 1;
  // Five points from sample 3 on have 4 lines, for samples 3 to 6, so 7 samples are enough: the
  // fifth point needs none of its own.
  const bool isInside = firstIndex >= 0 && firstIndex + lineCount <= GetSampleCount();
  if (const int64_t step = isInside ? FindExactStep({m_axis, firstIndex}, piece) : 0; step > 0) {
    // The line from point i covers sample firstIndex + i alone.
    const int64_t first = std::max(range.begin(), firstIndex);
    // Ends by the last line, so that AddLinesOnSamples, which reads one point more than it has
    // samples, stays within the piece.
    const int64_t end = std::min(range.end(), firstIndex + lineCount);
    if (first < end)
      AddLinesOnSamples(std::span(m_samples).subspan(first, end - first), piece.subspan(first - firstIndex),
                        static_cast<double>(step));
  } else {
    // Skips CombineSpectrum, which would add the last point; the next piece starts with it and
    // would count it twice.
    CombineLines(m_samples, range, m_axis, piece, kAdd);
  }
}

ProfileSpectrumAccumulator& ProfileSpectrumAccumulator::Subtract(Points spectrum) {
  // The clamp makes the order of calls matter: 3 minus 5 gives 0, and adding 4 then gives 4, not
  // 2.
  CombineSpectrum(m_samples, ClipToSamples({0, GetSampleCount()}, GetSampleCount()), m_axis, spectrum,
                  [](double& sample, double value) { sample = std::max(0.0, sample - value); });
  return *this;
}

ProfileSpectrumAccumulator& ProfileSpectrumAccumulator::operator/=(double divisor) {
  for (double& sample : m_samples) sample /= divisor;
  return *this;
}

void ProfileSpectrumAccumulator::GetSpectrum(RawTofSpectrum& spectrum) const {
  const auto endsAStretch = [this](size_t i) {
    // The tests for both ends come first and keep the neighbours in bounds. Of the samples 0, 0,
    // 0, 5, 5 only the second is dropped.
    return i == 0 || i + 1 == m_samples.size() || m_samples[i] != m_samples[i - 1] || m_samples[i] != m_samples[i + 1];
  };
  size_t pointCount = 0;
  for (size_t i = 0; i < m_samples.size(); ++i) pointCount += endsAStretch(i);

  spectrum.clear();
  spectrum.reserve(pointCount);
  auto sample = m_axis.Begin();
  for (size_t i = 0; i < m_samples.size(); ++i, ++sample)
    if (endsAStretch(i)) spectrum.emplace_back(*sample, m_samples[i]);
}

}  // namespace ZERN
