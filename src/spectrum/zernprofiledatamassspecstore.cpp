/*
 * Writes decoded samples into a TOF spectrum, singly or as whole stretches of consecutive samples.
 */
#include "spectrum/zernprofiledatamassspecstore.h"

#include "platform/check.h"

void ZERN::WriteProfileSamples(std::span<RawTofSpectrumPoint> points, const ProfileTofAxis::Iterator& first,
                               std::span<const int32_t> intensities) {
  // Both pointers advance once per TOF without a bounds check, so there must be at least as many
  // intensities as points.
  RawTofSpectrumPoint* pPoint = points.data();
  const int32_t* pIntensity = intensities.data();
  first.ForEachTof(static_cast<uint32_t>(points.size()),
                   [&](Tof tof) { *pPoint++ = RawTofSpectrumPoint(tof, *pIntensity++); });
}

HRESULT CZERNProfileDataMassSpecStore::Allocate(uint32_t dataPoint) {
  ZERN_CHECK_ARG(dataPoint > 0);
  Clear();
  m_spectrum.reserve(dataPoint);
  return S_OK;
}

HRESULT CZERNProfileDataMassSpecStore::AddData(ZERN::Tof tof, int32_t intensity) {
  m_spectrum.emplace_back(tof, intensity);
  return S_OK;
}

void CZERNProfileDataMassSpecStore::AddSamples(ZERN::ProfileTofAxis::Iterator first,
                                               std::span<const int32_t> intensities) {
  const size_t oldSize = m_spectrum.size();
  // The new points are created first and then filled in place. With 100 points held and 50
  // arriving, the size becomes 150 and the span covers indexes 100 to 149.
  m_spectrum.resize(oldSize + intensities.size());
  ZERN::WriteProfileSamples(std::span(m_spectrum).subspan(oldSize), first, intensities);
}

HRESULT CZERNProfileDataMassSpecStore::UpdateLastTOF(ZERN::Tof tof) {
  ZERN_CHECK_ARG_OR((GetSettedDataPoint() > 0), E_FAIL);
  // The new TOF must not fall below that of the point before, or the spectrum is no longer
  // ascending.
  m_spectrum.back().SetTof(tof);
  return S_OK;
}
