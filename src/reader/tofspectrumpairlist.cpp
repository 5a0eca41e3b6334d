/*
 * Opens the centroid and the profile list of one stream collection and answers requests that
 * concern both. A spectrum request reads the centroid part first and then merges the profile part
 * into the same record. If there is no centroid data, the profile fills the record alone.
 * Saturated scans are collected from each list and joined.
 */
#include "reader/tofspectrumpairlist.h"

#include <algorithm>
#include <iterator>

#include "platform/check.h"

namespace ZERN {

HRESULT TofSpectrumPairList::Create(const MapStreamInfo& mapStreamInfo, CRawDataStreamCollection& streamCollection,
                                    std::shared_ptr<TofSpectrumPairList>& pairList) {
  try {
    TofSpectrumPairList created;
    auto& centroidTofSpecList = created.m_ptrCentroidList;
    auto& profileTofSpecList = created.m_ptrProfileList;
    ZERN_TRY(TofSpectrumList::Create(SpectrumDataType_Centroid, mapStreamInfo, streamCollection, centroidTofSpecList));
    ZERN_TRY(TofSpectrumList::Create(SpectrumDataType_Profile, mapStreamInfo, streamCollection, profileTofSpecList));
    pairList = std::make_shared<TofSpectrumPairList>(std::move(created));
    return S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }
}

HRESULT TofSpectrumPairList::GetTofSpectrumPair(const CZERNSpectrumCondition& specCondition,
                                                CZERNMassSpecData& specData) const {
  // A part that is not wanted counts like one without data, so the steps below need only S_FALSE.
  const HRESULT hrCentroid =
      specCondition.UsesCentroid() ? m_ptrCentroidList->GetTofSpectrumWithCondition(specCondition, specData) : S_FALSE;
  ZERN_TRY(hrCentroid);
  if (!specCondition.UsesProfile()) return hrCentroid;

  CZERNMassSpecData profilePart;
  // Without centroid data the profile is written straight into the caller's record, which then
  // takes its description from it.
  CZERNMassSpecData& target = hrCentroid == S_FALSE ? specData : profilePart;
  const HRESULT hrProfile = m_ptrProfileList->GetTofSpectrumWithCondition(specCondition, target);
  ZERN_TRY(hrProfile);
  if (hrProfile == S_FALSE) return hrCentroid;

  // `target` can be `specData` itself, so the merge has to accept its own object.
  specData.MergeProfileSpectrum(target);
  return S_OK;
}

HRESULT TofSpectrumPairList::GetSaturateScanList(SpectrumDataType spectrumDataType, uint32_t startScanNo,
                                                 uint32_t endScanNo, int16_t eventNo,
                                                 std::vector<uint32_t>& scanNoList) const {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  scanNoList.clear();

  std::vector<uint32_t> centroidScans;
  std::vector<uint32_t> profileScans;
  if (spectrumDataType.centroid)
    ZERN_TRY_AS("hr_centroid", m_ptrCentroidList->GetSaturateScanList(startScanNo, endScanNo, eventNo, centroidScans));
  if (spectrumDataType.profile)
    ZERN_TRY_AS("hr_profile", m_ptrProfileList->GetSaturateScanList(startScanNo, endScanNo, eventNo, profileScans));
  // Needs both lists in ascending order. A scan found in both appears once: 3, 5 and 5, 9 give 3,
  // 5, 9.
  std::ranges::set_union(centroidScans, profileScans, std::back_inserter(scanNoList));
  return S_OK;
}

}  // namespace ZERN
