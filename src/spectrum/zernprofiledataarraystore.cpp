/*
 * Appends decoded profile points to two caller-owned vectors, one for TOFs and one for
 * intensities. Both are always cleared and extended together, so an index means the same point in
 * each.
 */
#include "spectrum/zernprofiledataarraystore.h"

#include <new>

#include "platform/check.h"

HRESULT CZERNProfileDataArrayStore::Allocate(uint32_t dataPoint) {
  ZERN_CHECK_ARG(dataPoint > 0UL);

  // Clearing first means that a failed reservation leaves both vectors empty.
  Clear();
  try {
    m_tofs.reserve(dataPoint);
    m_intensities.reserve(dataPoint);
  } catch (const std::bad_alloc&) {
    return ZERN_LOGGED_AS("hr", E_OUTOFMEMORY);
  } catch (...) {
    return ZERN_LOGGED_AS("hr", E_FAIL);
  }
  return S_OK;
}

void CZERNProfileDataArrayStore::Clear() {
  m_tofs.clear();
  m_intensities.clear();
}

HRESULT CZERNProfileDataArrayStore::AddData(ZERN::Tof tof, int32_t intensity) {
  m_tofs.push_back(tof);
  m_intensities.push_back(intensity);
  return S_OK;
}

void CZERNProfileDataArrayStore::AddSamples(ZERN::ProfileTofAxis::Iterator first,
                                            std::span<const int32_t> intensities) {
  // The axis iterator moves one sample per intensity, which gives each value its own TOF.
  for (size_t i = 0; i < intensities.size(); ++i, ++first) m_tofs.push_back(*first);
  m_intensities.insert(m_intensities.end(), intensities.begin(), intensities.end());
}

HRESULT CZERNProfileDataArrayStore::UpdateLastTOF(ZERN::Tof tof) {
  ZERN_CHECK_ARG_OR((GetSettedDataPoint() > 0), E_FAIL);
  // Only the TOF moves. The intensity at the same index stays with the point.
  m_tofs.back() = tof;
  return S_OK;
}
