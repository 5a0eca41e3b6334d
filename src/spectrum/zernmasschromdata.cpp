/*
 * Fills, reads and overwrites the points of one chromatogram, where appending maintains the
 * minimum and maximum but overwriting does not.
 */
#include "spectrum/zernmasschromdata.h"

#include "platform/check.h"

HRESULT CZERNMassChromData::AllocateChromato(size_t count) {
  // After this the reserve below asks for no room, so the call still ends in S_OK. Any other count
  // keeps the points already held.
  if (count == 0) Clear();
  try {
    m_points.reserve(count);
  } catch (const std::exception&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

void CZERNMassChromData::Clear() {
  // Assigning a new vector gives the memory back, which clear() would not do.
  m_points = std::vector<S_ZERN_MASS_CHROMDATA>();
  m_minY = 0;
  m_maxY = 0;
}

HRESULT CZERNMassChromData::AddDataArray(std::span<const int32_t> xs, std::span<const int32_t> ys,
                                         const std::vector<bool>& flags) {
  // Checked before the loop, so a rejected call appends nothing. Surplus y values and flags are
  // ignored.
  ZERN_CHECK_ARG(ys.size() >= xs.size() && flags.size() >= xs.size());

  for (size_t i = 0; i < xs.size(); ++i) AddData(xs[i], ys[i], flags[i]);
  return S_OK;
}

bool CZERNMassChromData::GetData(int32_t& x, int32_t& y, uint8_t& flag, uint32_t index) const {
  ZERN_CHECK_ARG_OR(index < GetChromatoPoint(), false);

  x = m_points[index].x;
  y = m_points[index].y;
  flag = m_points[index].flag;
  return true;
}

bool CZERNMassChromData::SetData(int32_t x, int32_t y, bool flag, uint32_t index) {
  ZERN_CHECK_ARG_OR(index < GetChromatoPoint(), false);

  m_points[index] = {x, y, flag};
  return true;
}
