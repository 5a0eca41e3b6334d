/*
 * Sets base peak records under the stream lock and reads their intensities back, with S_FALSE
 * instead of an error for a missing record.
 */
#include "streams/rawdatastreambpc.h"

HRESULT CRawDataStreamBPC::AddBPCData(uint32_t indexNo, const BPCInfo& info) {
  ZERN_CHECK_ARG(indexNo > 0);
  const auto lock = LockStream();
  SetRecord(indexNo, info);
  return S_OK;
}

HRESULT CRawDataStreamBPC::GetIntensity(int32_t& intensity, uint32_t indexNo) const {
  const std::optional<BPCInfo> record = FindRecord(indexNo);
  if (!record) return S_FALSE;
  intensity = static_cast<int32_t>(record->intensity);
  return S_OK;
}
