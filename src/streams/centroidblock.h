#pragma once

#include <cstdint>
#include <cstring>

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

  Tof GetTof(uint32_t index) const { return LoadRecord<Tof>(m_pTofs + index * sizeof(Tof)); }

  /// The peaks inside a range, with both of its ends.
  IndexRange GetDataIndexByTofRange(const TofRange& range) const {
    const uint32_t begin = FindFirstNot([&](Tof tof) { return tof < range.first; });
    uint32_t end = begin;
    while (end < m_count && GetTof(end) <= range.second) ++end;
    return {begin, end};
  }

  /// Calls visit(Tof, uint32_t intensity) for each peak of the range.
  template <class Visit>
  void ForEachPeak(IndexRange range, Visit visit) const {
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
  /// A binary search without branches to mispredict.
  template <class IsBefore>
  uint32_t FindFirstNot(IsBefore isBefore) const {
    if (m_count == 0) return 0;
    uint32_t base = 0;
    for (uint32_t size = m_count; size > 1; size -= size / 2) base += isBefore(GetTof(base + size / 2)) * (size / 2);
    return base + isBefore(GetTof(base));
  }

  template <size_t kIntensitySize, class Visit>
  void VisitPeaks(IndexRange range, Visit& visit) const {
    for (uint32_t i = range.begin; i < range.end; ++i) {
      uint32_t intensity = 0;
      std::memcpy(&intensity, m_pIntensities + i * kIntensitySize, kIntensitySize);
      visit(GetTof(i), intensity);
    }
  }

  uint32_t m_count;
  uint32_t m_intensitySize;
  const uint8_t* m_pTofs;
  const uint8_t* m_pIntensities;
};

}  // namespace ZERN
