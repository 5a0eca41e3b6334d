#include "spectrum/profilespectrumaccumulator.h"

#include <algorithm>
#include <span>
#include <utility>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace ZERN {
namespace {

/// Fewer samples than this are not worth a thread.
constexpr int64_t kChunkSamples = 32768;

using SampleRange = tbb::blocked_range<int64_t>;

/// Combines the samples of `range` with the lines between the points. A line covers the samples from its first point up
/// to, but without, its second.
template <class Combine>
void CombineLines(std::span<double> samples, const SampleRange& range, const ProfileTofAxis& axis,
                  const RawTofSpectrum& spectrum, Combine combine) {
  const int64_t firstIndex = std::max<int64_t>(range.begin(), axis.CeilIndex(spectrum.front().GetTof()));
  const int64_t endIndex = range.end();
  ProfileTofAxis::Iterator sample(axis, firstIndex);

  const auto end = spectrum.end();
  auto to = std::upper_bound(spectrum.begin() + 1, end, RawTofSpectrumPoint(*sample, 0.0));
  for (; to != end && sample.GetSampleIndex() < endIndex; ++to) {
    const Tof toTof = to->GetTof();
    if (*sample >= toTof) continue;

    const RawTofSpectrumPoint& from = to[-1];
    if (from.GetIntensity() == 0.0 && to->GetIntensity() == 0.0) {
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
void CombineSpectrum(std::span<double> samples, const ProfileTofAxis& axis, const RawTofSpectrum& spectrum,
                     Combine combine) {
  if (spectrum.empty() || samples.empty()) return;

  // No line covers the last point.
  const RawTofSpectrumPoint& last = spectrum.back();
  const int32_t lastIndex = axis.FloorIndex(last.GetTof());
  if (lastIndex == axis.CeilIndex(last.GetTof()) && lastIndex >= 0 && lastIndex < std::ssize(samples))
    combine(samples[lastIndex], last.GetIntensity());

  // The work is shared out by samples and not by points, so no input can make two threads write the same sample.
  const SampleRange all(0, std::ssize(samples), kChunkSamples);
  const auto combineRange = [&](const SampleRange& range) { CombineLines(samples, range, axis, spectrum, combine); };
  if (all.is_divisible() && std::ssize(spectrum) > kChunkSamples)
    tbb::parallel_for(all, combineRange);
  else
    combineRange(all);
}

}  // namespace

ProfileSpectrumAccumulator::ProfileSpectrumAccumulator(ProfileTofAxis axis)
    : m_axis(std::move(axis)), m_samples(static_cast<size_t>(m_axis.GetSampleCount())) {}

ProfileSpectrumAccumulator& ProfileSpectrumAccumulator::Add(const RawTofSpectrum& spectrum) {
  CombineSpectrum(m_samples, m_axis, spectrum, [](double& sample, double value) { sample += value; });
  return *this;
}

ProfileSpectrumAccumulator& ProfileSpectrumAccumulator::Subtract(const RawTofSpectrum& spectrum) {
  CombineSpectrum(m_samples, m_axis, spectrum,
                  [](double& sample, double value) { sample = std::max(0.0, sample - value); });
  return *this;
}

ProfileSpectrumAccumulator& ProfileSpectrumAccumulator::operator/=(double divisor) {
  for (double& sample : m_samples) sample /= divisor;
  return *this;
}

void ProfileSpectrumAccumulator::GetSpectrum(RawTofSpectrum& spectrum) const {
  const auto endsAStretch = [this](size_t i) {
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
