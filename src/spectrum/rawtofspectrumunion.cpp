/*
 * Merges spectra lazily through a heap with at most one pending point per spectrum. Construction
 * inserts the first points, and each step pops the earliest and inserts its successor from the
 * same spectrum. The result ascends only if each spectrum does. Exhausted spectra insert nothing,
 * so the heap finally runs empty and equals the end iterator.
 */
#include "spectrum/rawtofspectrumunion.h"

#include <algorithm>

namespace ZERN {
namespace {

// The standard heap keeps its largest element in front, so "later" has to compare as "larger" for
// the earliest point to get there.
constexpr auto kComesLater = [](const auto& left, const auto& right) {
  return left.point.GetTof() != right.point.GetTof() ? right.point < left.point : right.arrival < left.arrival;
};

}  // namespace

RawTofSpectrumUnion::Iterator::Iterator(const RawTofSpectrumUnion* pUnion) : m_pUnion(pUnion) {
  if (!pUnion) return;
  m_pending.reserve(pUnion->m_spectra.size());
  for (uint32_t i = 0; i < pUnion->m_spectra.size(); ++i) Insert({i, 0});
}

RawTofSpectrumUnion::Iterator& RawTofSpectrumUnion::Iterator::operator++() {
  // Copied before the pop, which removes the entry. The iterator must not be at the end, where
  // there is no front.
  const IndexPair current = m_pending.front().index;
  std::pop_heap(m_pending.begin(), m_pending.end(), kComesLater);
  m_pending.pop_back();
  Insert({current.spectrum_index, current.point_index + 1});
  return *this;
}

bool RawTofSpectrumUnion::Iterator::operator==(const Iterator& other) const {
  if (m_pending.size() != other.m_pending.size()) return false;

  // Equal entries may lie in different heap layouts, so both heaps are sorted before they are
  // compared.
  const auto inOrder = [](std::vector<Entry> heap) {
    std::sort_heap(heap.begin(), heap.end(), kComesLater);
    return heap;
  };
  return std::ranges::equal(inOrder(m_pending), inOrder(other.m_pending), [](const Entry& left, const Entry& right) {
    return left.point == right.point && left.index == right.index;
  });
}

void RawTofSpectrumUnion::Iterator::Insert(IndexPair index) {
  const RawTofSpectrum& spectrum = *m_pUnion->m_spectra[index.spectrum_index];
  if (index.point_index >= spectrum.size()) return;
  // With TOFs {10, 10} and {10}, the arrivals are 0 and 1, and the successor of the first point
  // gets 2. The second spectrum's point therefore comes before it.
  m_pending.push_back({spectrum[index.point_index], index, m_arrivals++});
  std::push_heap(m_pending.begin(), m_pending.end(), kComesLater);
}

}  // namespace ZERN
