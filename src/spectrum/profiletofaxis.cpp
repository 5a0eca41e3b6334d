/*
 * Builds the axis as a row of segments, each with a constant step, and converts between TOF and
 * sample index. A lookup by TOF picks a segment, lets it compute the index, and caps the result
 * where the segment ends, because a segment's own functions run on beyond it. Arithmetic that
 * could overflow is done in 128 bits and saturated on the way back.
 */
#include "spectrum/profiletofaxis.h"

#include <algorithm>
#include <limits>

namespace ZERN {
namespace {

// The TOFs of a damaged header reach the limits of 64 bits.
__extension__ using Wide = __int128;

constexpr int64_t kLargestTof = std::numeric_limits<int64_t>::max();

template <class Narrow>
Narrow Saturate(Wide value) {
  return static_cast<Narrow>(
      std::clamp<Wide>(value, std::numeric_limits<Narrow>::min(), std::numeric_limits<Narrow>::max()));
}

Wide FloorDivide(Wide dividend, int64_t divisor) {
  // Division in C++ rounds towards 0, so a negative dividend is shifted first: -5 by 4 becomes -8
  // / 4 = -2. The divisor must be positive.
  return (dividend < 0 ? dividend - divisor + 1 : dividend) / divisor;
}

}  // namespace

Tof ProfileTofAxis::Segment::GetTof(int64_t index) const {
  return Tof(Saturate<int64_t>(first_tof + (Wide{index} - begin_index) * step));
}

int64_t ProfileTofAxis::Segment::FloorIndex(Tof tof) const {
  return Saturate<int64_t>(begin_index + FloorDivide(Wide{tof.value()} - first_tof, step));
}

int64_t ProfileTofAxis::Segment::CeilIndex(Tof tof) const {
  // Rounds up by negating a floor: with first_tof 100 and step 10, TOF 115 gives -floor(-15 / 10)
  // = 2, the sample at 120.
  return Saturate<int64_t>(begin_index - FloorDivide(Wide{first_tof} - tof.value(), step));
}

ProfileTofAxis ProfileTofAxis::Build(const ProfileDecimationList& decimationList, Tof startTof, Tof endTof,
                                     Tof baseInterval) {
  const int64_t base = std::max<int64_t>(baseInterval.value(), 1);
  int64_t boundary = std::max<int64_t>(startTof.value(), 0);
  int64_t beginIndex = 0;
  const auto makeSegment = [&](uint32_t factor, int64_t nextBoundary) {
    const auto step = Saturate<int64_t>(Wide{base} * std::max(factor, 1U));
    // Only whole steps become samples. With base 10 and factor 4, a stretch from 0 to 100 has step
    // 40 and two samples, at 15 and 55; the rest up to 100 gets none.
    return Segment{.begin_index = beginIndex,
                   .end_index = beginIndex + (nextBoundary - boundary) / step,
                   .first_tof = Saturate<int64_t>(Wide{boundary} + (step - base) / 2),
                   .step = step};
  };

  ProfileTofAxis axis;
  axis.m_segments.reserve(decimationList.size() + 1);
  uint32_t factor = 1;
  for (const auto& [nextFactor, position] : decimationList) {
    const int64_t nextBoundary = std::max(position.value(), boundary);
    const Segment segment = makeSegment(factor, nextBoundary);
    // A stretch shorter than one step is left out, but its boundary and the next factor still take
    // effect.
    if (segment.end_index > beginIndex) axis.m_segments.push_back(segment);
    beginIndex = segment.end_index;
    boundary = nextBoundary;
    factor = nextFactor;
  }
  // Added even when the list is empty, so every lookup has a segment to fall back on.
  axis.m_segments.push_back(makeSegment(factor, kLargestTof));

  const Tof lastTof(Saturate<int64_t>(Wide{endTof.value()} - base));
  // Needs the finished segments. From 0 to 100 at base 10, the last sample is number 9, at 90,
  // which makes 10.
  axis.m_sampleCount = Saturate<int32_t>(Wide{axis.FloorIndex(lastTof)} + 1);
  return axis;
}

int32_t ProfileTofAxis::FloorIndex(Tof tof) const {
  const Segment& segment = FindSegment(tof);
  const int64_t index = segment.FloorIndex(tof);
  // Between the last sample of one segment and the first of the next, the segment would count on.
  // With samples at 15 and 55 and the next segment at 100, TOF 97 gives 2, capped to 1; CeilIndex
  // caps 3 to 2.
  return Saturate<int32_t>(&segment == &m_segments.back() ? index : std::min(index, segment.end_index - 1));
}

int32_t ProfileTofAxis::CeilIndex(Tof tof) const {
  const Segment& segment = FindSegment(tof);
  const int64_t index = segment.CeilIndex(tof);
  return Saturate<int32_t>(&segment == &m_segments.back() ? index : std::min(index, segment.end_index));
}

std::pair<ProfileTofAxis::Iterator, ProfileTofAxis::Iterator> ProfileTofAxis::GetIndexRange(Tof from, Tof to) const {
  return {Iterator(*this, CeilIndex(from)), Iterator(*this, CeilIndex(to))};
}

int32_t ProfileTofAxis::FindSegment(int64_t sampleIndex) const {
  // The search leaves out the last segment, which thus takes any index beyond the others.
  const auto found = std::find_if(m_segments.begin(), m_segments.end() - 1,
                                  [&](const Segment& segment) { return sampleIndex < segment.end_index; });
  return static_cast<int32_t>(found - m_segments.begin());
}

const ProfileTofAxis::Segment& ProfileTofAxis::FindSegment(Tof tof) const {
  return *std::find_if(m_segments.rbegin(), m_segments.rend() - 1,
                       [&](const Segment& segment) { return segment.first_tof <= tof.value(); });
}

}  // namespace ZERN
