#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "platform/bytes.h"
#include "streams/zernrawdhead.h"

namespace ZERN {

/// The peaks of one stored centroid spectrum, read in place: first all TOFs, in ascending order, and then all
/// intensities. The data is borrowed, and has the size that its header gives.
class CentroidBlock {
 public:
  /// The peaks from `begin` up to, but without, `end`.
  struct IndexRange {
    uint32_t begin = 0;
    uint32_t end = 0;
  };

  CentroidBlock(const CZERNRawDHead& header, ByteSpan data)
      : m_count(header.CentroidDataPoint()),
        m_intensitySize(header.GetDataTypeSize()),
        m_pTofs(data.data()),
        m_pIntensities(m_pTofs + m_count * sizeof(Tof)) {}

  IndexRange GetAll() const { return {0, m_count}; }

  Tof GetTof(uint32_t index) const { return TofAt(m_pTofs, index); }

  /// The peaks inside a range, with both of its ends.
  IndexRange GetDataIndexByTofRange(const TofRange& range) const {
    IndexRange peaks;
    GetDataIndexByTofRange({&peaks, 1}, {&range, 1});
    return peaks;
  }

  /// The same for as many ranges as `peaks` has room for. Their binary searches take each step together and without a
  /// branch, so the processor works on several at once.
  void GetDataIndexByTofRange(std::span<IndexRange> peaks, std::span<const TofRange> ranges) const {
    std::ranges::fill(peaks, IndexRange{});
    if (m_count == 0) return;

    for (uint32_t size = m_count; size > 1; size -= size / 2) {
      for (size_t i = 0; i < peaks.size(); ++i)
        peaks[i].begin += (GetTof(peaks[i].begin + size / 2) < ranges[i].first) * (size / 2);
    }
    for (size_t i = 0; i < peaks.size(); ++i) {
      auto& [begin, end] = peaks[i];
      begin += GetTof(begin) < ranges[i].first;
      for (end = begin; end < m_count && GetTof(end) <= ranges[i].second;) ++end;
    }
  }

  /// Calls visit(Tof, uint32_t intensity) for each peak of the range, in order. A visit that returns a bool ends the
  /// walk with false.
  template <class Visit>
  void ForEachPeak(IndexRange range, Visit&& visit) const {
    switch (m_intensitySize) {
      case 1:
        return VisitPeaks<1>(range, visit);
      case 2:
        return VisitPeaks<2>(range, visit);
      case 3:
        return VisitPeaks<3>(range, visit);
      default:
        return VisitPeaks<4>(range, visit);
    }
  }

 private:
  static Tof TofAt(const uint8_t* pTofs, uint32_t index) {
    return LoadRecord<Tof>(pTofs + size_t{index} * sizeof(Tof));
  }

  template <size_t kIntensitySize, class Visit>
  void VisitPeaks(IndexRange range, Visit& visit) const {
    // Copies, which a visit that writes memory cannot change, so the loop keeps them in registers.
    const uint8_t* const pTofs = m_pTofs;
    const uint8_t* const pIntensities = m_pIntensities;
    for (uint32_t i = range.begin; i < range.end; ++i) {
      const Tof tof = TofAt(pTofs, i);
      uint32_t intensity = 0;
      std::memcpy(&intensity, pIntensities + i * kIntensitySize, kIntensitySize);
      if constexpr (std::is_same_v<decltype(visit(Tof(), intensity)), bool>) {
        if (!visit(tof, intensity)) return;
      } else {
        visit(tof, intensity);
      }
    }
  }

  uint32_t m_count;
  uint32_t m_intensitySize;
  const uint8_t* m_pTofs;
  const uint8_t* m_pIntensities;
};

}  // namespace ZERN
