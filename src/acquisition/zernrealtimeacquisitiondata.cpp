/*
 * Presents several acquisition parts as one by asking each question of the parts it holds.
 * Properties that the parts share are read from the first part, while the last firmware scan comes
 * from the last one. TIC and the TOF-range intensity are added up over the parts, and null parts
 * add nothing. A spectrum starts as a copy of one part's and then, with more than one part, has
 * its points replaced by those of all parts in their order.
 */
#include "acquisition/zernrealtimeacquisitiondata.h"

#include "platform/check.h"
#include "spectrum/zernmassspecdata.h"

namespace {

// The text of the condition that HasFirstPart tests, passed to the checks beside its result. The
// two have to change together.
constexpr char kHasFirstPart[] = "!m_vectorAcqDataExtract.empty() && m_vectorAcqDataExtract.front() != 0";

}  // namespace

uint32_t CZERNRealtimeAcquisitionData::GetLoopNo() const {
  // This has to come before front(), which is undefined on an empty vector, and before the pointer
  // is followed.
  ZERN_CHECK_INVARIANT_OR_AS(kHasFirstPart, HasFirstPart(), 0);
  return m_vectorAcqDataExtract.front()->GetLoopNo();
}

ZERN::UMsec CZERNRealtimeAcquisitionData::GetRetentionTime() const {
  ZERN_CHECK_INVARIANT_OR_AS(kHasFirstPart, HasFirstPart(), ZERN::UMsec());
  return m_vectorAcqDataExtract.front()->GetRetentionTime();
}

int16_t CZERNRealtimeAcquisitionData::GetEventNo() const {
  ZERN_CHECK_INVARIANT_OR_AS(kHasFirstPart, HasFirstPart(), 0);
  return m_vectorAcqDataExtract.front()->GetEventNo();
}

bool CZERNRealtimeAcquisitionData::IsDataTypeProfile() const {
  ZERN_CHECK_INVARIANT_OR_AS(kHasFirstPart, HasFirstPart(), false);
  return m_vectorAcqDataExtract.front()->IsDataTypeProfile();
}

uint32_t CZERNRealtimeAcquisitionData::GetRepeatTime() const {
  ZERN_CHECK_INVARIANT_OR_AS(kHasFirstPart, HasFirstPart(), 0);
  return m_vectorAcqDataExtract.front()->GetRepeatTime();
}

uint32_t CZERNRealtimeAcquisitionData::GetFWTopScanNo() const {
  ZERN_CHECK_ARG_OR_AS(kHasFirstPart, HasFirstPart(), 0);
  return m_vectorAcqDataExtract.front()->GetFWTopScanNo();
}

uint32_t CZERNRealtimeAcquisitionData::GetFWLastScanNo() const {
  // The check looks at back(), not front(), because that is the element followed below. A null
  // last part is not passed over for an earlier one.
  ZERN_CHECK_ARG_OR_AS("!m_vectorAcqDataExtract.empty() && m_vectorAcqDataExtract.back() != 0",
                       !m_vectorAcqDataExtract.empty() && m_vectorAcqDataExtract.back(), 0);
  return m_vectorAcqDataExtract.back()->GetFWLastScanNo();
}

int64_t CZERNRealtimeAcquisitionData::GetTIC() const {
  int64_t tic = 0;
  // An empty vector gives 0 here, with no check.
  for (const auto& ptrPart : m_vectorAcqDataExtract)
    if (ptrPart) tic = ZERN::SaturatingAdd(tic, ptrPart->GetTIC());
  return tic;
}

HRESULT CZERNRealtimeAcquisitionData::GetIntensityMC(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const {
  ZERN_CHECK_INVARIANT(!m_vectorAcqDataExtract.empty());
  sum = 0;
  for (const auto& ptrPart : m_vectorAcqDataExtract) {
    // Starts at 0 for each part, so a null part adds 0 and no part sees the total so far.
    uint64_t partSum = 0;
    if (ptrPart) ZERN_TRY(ptrPart->GetIntensityMC(partSum, startTof, endTof));
    sum += partSum;
  }
  return S_OK;
}

HRESULT CZERNRealtimeAcquisitionData::GetIntensityMCForMRM(uint64_t& sum, int16_t channelNo) const {
  ZERN_CHECK_INVARIANT(!m_vectorAcqDataExtract.empty());
  sum = 0;
  // An unknown channel is a success with 0, not an error. With three parts, channels 1 to 3 are
  // looked up and 0 or 4 end here.
  if (channelNo < 1 || channelNo > std::ssize(m_vectorAcqDataExtract)) return S_OK;
  // Channel 1 is at index 0. The part is still asked with the channel number of the whole event,
  // not with 1.
  if (const auto& ptrPart = m_vectorAcqDataExtract[channelNo - 1])
    ZERN_TRY(ptrPart->GetIntensityMCForMRM(sum, channelNo));
  return S_OK;
}

HRESULT CZERNRealtimeAcquisitionData::GetSpectrumData(CZERNMassSpecData& massSpecData) const {
  ZERN_CHECK_INVARIANT(!m_vectorAcqDataExtract.empty());
  // Only the first part that is not null fills the spectrum, then the loop stops.
  for (const auto& ptrIRealtimeAcqData : m_vectorAcqDataExtract) {
    if (!ptrIRealtimeAcqData) continue;
    ZERN_TRY(ptrIRealtimeAcqData->GetSpectrumData(massSpecData));
    break;
  }
  // The size counts null parts too. With a single part its own points are already in place.
  if (m_vectorAcqDataExtract.size() > 1) ZERN_RETURN_IF_FAILED(JoinCentroidPoints(massSpecData));
  // Set last, so that it replaces whatever scan number the part's spectrum brought along.
  massSpecData.m_scanNo = m_swScanNo;
  return S_OK;
}

HRESULT CZERNRealtimeAcquisitionData::JoinCentroidPoints(CZERNMassSpecData& massSpecData) const {
  // Collects every part again, including the one GetSpectrumData has read, so the list is complete
  // by itself.
  std::vector<S_ZERN_SPEC_DATA> points;
  for (const auto& ptrIRealtimeAcqData : m_vectorAcqDataExtract) {
    if (!ptrIRealtimeAcqData) continue;
    CZERNMassSpecData srcSpecData;
    // Its lines belong to GetSpectrumData, the one caller.
    ZERN_TRY_FOR("CZERNRealtimeAcquisitionData::GetSpectrumData", "ptrIRealtimeAcqData->GetSpectrumData(srcSpecData)",
                 ptrIRealtimeAcqData->GetSpectrumData(srcSpecData));
    points.insert(points.end(), srcSpecData.m_centroidPoints.begin(), srcSpecData.m_centroidPoints.end());
    // One saturated part marks the joined spectrum, and no later part clears the mark.
    if (srcSpecData.m_centroidSaturated) massSpecData.m_centroidSaturated = 1;
  }
  massSpecData.SetChannelPoints(std::move(points));
  return S_OK;
}
