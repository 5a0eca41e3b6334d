/*
 * Takes the header values out of a firmware spectrum once, and answers later queries from the
 * centroid points that it keeps in memory.
 */
#include "acquisition/zernacquisitiondataextract.h"

#include <algorithm>
#include <limits>

#include "platform/check.h"
#include "spectrum/zernmassspecdata.h"

// `m_isProfile` has to stay declared before `m_ptrMassSpecData`: members are initialized in that
// order, and the pointer's initializer reads it.
CZERNAcquisitionDataExtract::CZERNAcquisitionDataExtract(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                                         CZERNMassSpecData massSpecData)
    : m_retentionTime(ptrIAcqData->GetRetentionTime()),
      m_isProfile(ptrIAcqData->IsDataTypeProfile()),
      m_loopNo(ptrIAcqData->GetLoopNo()),
      m_repeatTime(ptrIAcqData->GetRepeatTime()),
      m_tic(ptrIAcqData->GetTIC()),
      m_fwScanCounter(ptrIAcqData->GetScanNo()),
      m_ptrMassSpecData(m_isProfile ? nullptr : std::make_shared<CZERNMassSpecData>(std::move(massSpecData))) {}

int16_t CZERNAcquisitionDataExtract::GetEventNo() const {
  // The event number is held only in the spectrum data, so a profile spectrum fails this check.
  ZERN_CHECK_INVARIANT_OR_AS("m_ptrMassSpecData != 0", m_ptrMassSpecData != nullptr, 0);
  return m_ptrMassSpecData->m_eventNo;
}

HRESULT CZERNAcquisitionDataExtract::GetIntensityMC(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const {
  ZERN_CHECK_ARG(startTof.value() <= endTof.value());
  sum = 0;
  if (!m_ptrMassSpecData || m_ptrMassSpecData->m_centroidPoints.empty()) return S_FALSE;

  const std::vector<S_ZERN_SPEC_DATA>& points = m_ptrMassSpecData->m_centroidPoints;
  // The search relies on ascending TOF, and both ends count: for points at 100, 200 and 300, the
  // range 100 to 200 sums the first two. A range that meets no point still gives S_OK, with a sum
  // of 0.
  auto it = std::ranges::lower_bound(points, startTof.value(), {}, &S_ZERN_SPEC_DATA::tof);
  for (; it != points.end() && it->tof <= endTof.value(); ++it) sum += it->intensity;
  return S_OK;
}

HRESULT CZERNAcquisitionDataExtract::GetIntensityMCForMRM(uint64_t& sum, int16_t channelNo) const {
  using Limits = std::numeric_limits<int64_t>;
  sum = 0;
  // The widest possible range takes in every point.
  return channelNo < 1 ? S_FALSE : GetIntensityMC(sum, ZERN::Tof(Limits::min()), ZERN::Tof(Limits::max()));
}

HRESULT CZERNAcquisitionDataExtract::GetSpectrumData(CZERNMassSpecData& massSpecData) const {
  if (!m_ptrMassSpecData) return S_FALSE;
  massSpecData = *m_ptrMassSpecData;
  return S_OK;
}
