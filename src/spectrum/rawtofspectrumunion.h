#pragma once

#include <cstdint>
#include <vector>

#include "spectrum/rawtofspectrum.h"

namespace ZERN {

/// The points of several spectra as one sequence in ascending TOF. The spectra must outlive the union and its
/// iterators.
class RawTofSpectrumUnion {
 public:
  /// Holds the next point of every spectrum. Of points with equal TOF, the one that has waited longest comes first.
  class Iterator {
   public:
    struct IndexPair {
      uint32_t spectrum_index = 0;
      uint32_t point_index = 0;

      bool operator==(const IndexPair&) const = default;
    };

    /// A null union gives the end.
    explicit Iterator(const RawTofSpectrumUnion* pUnion = nullptr);

    const RawTofSpectrumPoint& operator*() const { return m_pending.front().point; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const;

   private:
    struct Entry {
      RawTofSpectrumPoint point;
      IndexPair index;
      uint64_t arrival = 0;
    };

    void Insert(IndexPair index);

    const RawTofSpectrumUnion* m_pUnion;
    std::vector<Entry> m_pending;  ///< A heap.
    uint64_t m_arrivals = 0;
  };

  void Add(const RawTofSpectrum& spectrum) { m_spectra.push_back(&spectrum); }

  Iterator begin() const { return Iterator(this); }
  Iterator end() const { return Iterator(); }

 private:
  std::vector<const RawTofSpectrum*> m_spectra;
};

}  // namespace ZERN
