#include "spectrum/zernprofiledatamassspecstore.h"

#include "platform/check.h"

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
  m_spectrum.resize(oldSize + intensities.size());
  ZERN::RawTofSpectrumPoint* pPoint = m_spectrum.data() + oldSize;
  const int32_t* pIntensity = intensities.data();
  first.ForEachTof(static_cast<uint32_t>(intensities.size()),
                   [&](ZERN::Tof tof) { *pPoint++ = ZERN::RawTofSpectrumPoint(tof, *pIntensity++); });
}

HRESULT CZERNProfileDataMassSpecStore::UpdateLastTOF(ZERN::Tof tof) {
  ZERN_CHECK_ARG_OR((GetSettedDataPoint() > 0), E_FAIL);
  m_spectrum.back().SetTof(tof);
  return S_OK;
}
