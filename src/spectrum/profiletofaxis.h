#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "units/quantity.h"

namespace ZERN {

/// Pairs of a factor and a TOF, in ascending TOF. From each TOF on, one stored sample stands for `factor` samples of
/// the digitizer.
using ProfileDecimationList = std::vector<std::pair<uint32_t, Tof>>;

/// One sample of the digitizer: 0.2 ns.
inline constexpr Tof kProfileBaseInterval{int64_t{1} << 32};

/// The map between the 0-based sample index and the TOF of one profile spectrum. A decimated sample stands at the
/// centre of the digitizer samples that it merges. The axis goes on beyond its samples at both ends: callers clip the
/// indices that they get. It never changes once it is built, so threads may share it.
class ProfileTofAxis {
 public:
  /// A stretch of samples at a constant step. Its functions extend the stretch beyond its ends, and saturate.
  struct Segment {
    int64_t begin_index = 0;
    int64_t end_index = 0;  ///< Exclusive.
    int64_t first_tof = 0;
    int64_t step = 1;

    Tof GetTof(int64_t index) const;
    int64_t FloorIndex(Tof tof) const;
    int64_t CeilIndex(Tof tof) const;
  };

  /// Walks forward over the samples, and searches only where it leaves a segment. The axis must outlive it.
  class Iterator {
   public:
    /// The segment is searched for when `segmentIndex` is negative.
    Iterator(const ProfileTofAxis& axis, int64_t sampleIndex, int32_t segmentIndex = -1);

    Tof operator*() const { return Tof(m_tof); }
    Iterator& operator++() { return *this += 1; }
    Iterator& operator+=(uint32_t samples) {
      m_sampleIndex += samples;
      if (m_sampleIndex < m_endIndex) [[likely]]
        m_tof += samples * m_step;
      else
        *this = Iterator(*m_pAxis, m_sampleIndex);
      return *this;
    }

    /// The distance between the `count` samples from this one on, or 0 where they do not lie in one segment.
    int64_t GetStepOver(uint32_t count) const { return m_sampleIndex + count <= m_endIndex ? m_step : 0; }

    /// Calls visit(Tof) for this sample and those after it, `count` in all.
    template <class Visit>
    void ForEachTof(uint32_t count, Visit visit) const {
      if (const int64_t step = GetStepOver(count); step != 0) [[likely]] {
        for (int64_t i = 0, tof = m_tof; i < count; ++i) visit(Tof(tof + i * step));
      } else {
        for (Iterator sample = *this; count > 0; --count, ++sample) visit(*sample);
      }
    }

    int64_t GetSampleIndex() const { return m_sampleIndex; }
    int32_t GetSegmentIndex() const { return m_segmentIndex; }

   private:
    const ProfileTofAxis* m_pAxis;
    int64_t m_sampleIndex;
    int32_t m_segmentIndex;
    int64_t m_endIndex;
    int64_t m_step;
    int64_t m_tof;
  };

  /// A factor of 0 counts as 1, a position below an earlier one as that earlier one, and a negative start as 0.
  static ProfileTofAxis Build(const ProfileDecimationList& decimationList, Tof startTof, Tof endTof, Tof baseInterval);

  /// The number of samples that lie at least one base interval before the end TOF. Negative when the end TOF lies well
  /// before the start.
  int32_t GetSampleCount() const { return m_sampleCount; }

  Iterator Begin() const { return {*this, 0}; }

  /// The last sample whose TOF is at most `tof`.
  int32_t FloorIndex(Tof tof) const;
  /// The first sample whose TOF is at least `tof`.
  int32_t CeilIndex(Tof tof) const;
  /// The half-open range of the samples with from <= TOF < to.
  std::pair<Iterator, Iterator> GetIndexRange(Tof from, Tof to) const;

 private:
  ProfileTofAxis() = default;

  int32_t FindSegment(int64_t sampleIndex) const;
  /// The last segment that begins at or before `tof`, or else the first.
  const Segment& FindSegment(Tof tof) const;

  /// At least one. Only the last can be empty, and it runs up to the largest TOF.
  std::vector<Segment> m_segments;
  int32_t m_sampleCount = 0;
};

// Inline, so that a loop can keep its iterator in registers.
inline ProfileTofAxis::Iterator::Iterator(const ProfileTofAxis& axis, int64_t sampleIndex, int32_t segmentIndex)
    : m_pAxis(&axis),
      m_sampleIndex(sampleIndex),
      m_segmentIndex(segmentIndex < 0 ? axis.FindSegment(sampleIndex) : segmentIndex) {
  const Segment& segment = axis.m_segments.at(m_segmentIndex);
  // From outside the segment, plain steps could overflow: the next move looks its sample up instead.
  m_endIndex = sampleIndex < segment.begin_index ? sampleIndex : segment.end_index;
  m_step = segment.step;
  m_tof = segment.GetTof(sampleIndex).value();
}

}  // namespace ZERN
