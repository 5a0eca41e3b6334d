/*
 * Keeps one 64-bit summed intensity per index number, with the base class doing the loading and
 * storage.
 */
#include "streams/rawdatastreamtic.h"

HRESULT CRawDataStreamTIC::Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  return CRawDataStreamSpectrumValues::Load(ptrIStream, ptrStmStatus);
}

HRESULT CRawDataStreamTIC::AddIntensity(uint32_t indexNo, uint64_t value) {
  // Index numbers start at 1, so 0 is refused before the lock is taken.
  ZERN_CHECK_ARG(indexNo > 0);
  const auto lock = LockStream();
  SetRecord(indexNo, value);
  return S_OK;
}

HRESULT CRawDataStreamTIC::GetIntensity(uint64_t& value, uint32_t indexNo) const {
  const std::optional<uint64_t> record = FindRecord(indexNo);
  if (!record) return S_FALSE;
  value = *record;
  return S_OK;
}
