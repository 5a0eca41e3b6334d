// Saving the streams, and what describes them as a whole: their size, their checksum and their flags.

#include "controller/rawdatastreamcontroller.h"

// Passes operations on the whole set of streams to m_ptrCollection: saving, resetting, dirty
// flags, and the size and checksum over the streams in a MapStreamInfo. Values kept inside the
// status stream take another path, in which CRawDataStreamStatus is loaded first and then asked.
// The calculating methods only hand their result back to the caller; UpdateStreamSizeAndCheckSum
// is what puts a size and checksum into the status stream and saves them.
HRESULT CRawDataStreamController::Commit(const MapStreamInfo& mapStreamInfo) {
  ZERN_TRY(m_ptrCollection->Commit(mapStreamInfo));
  return S_OK;
}

// Reinitializes the collection in place and keeps the object, so m_ptrCollection stays usable
// afterwards.
void CRawDataStreamController::ReleaseStreamData() { m_ptrCollection->Initialize(); }

HRESULT CRawDataStreamController::CalculateAllStreamCheckSum(uint16_t& checkSum,
                                                             const MapStreamInfo& mapStreamInfo) const {
  // The collection takes the map first and the result second, the reverse of this method's own
  // order.
  return ZERN_LOGGED(m_ptrCollection->CalculateAllStreamCheckSum(mapStreamInfo, checkSum));
}

HRESULT CRawDataStreamController::CalculateAllStreamSize(uint64_t& streamSize,
                                                         const MapStreamInfo& mapStreamInfo) const {
  return ZERN_LOGGED(m_ptrCollection->CalculateAllStreamSize(mapStreamInfo, streamSize));
}

// Kept apart from CalculateAllStreamCheckSum because the collection has a separate calculation for
// saving; the two are not interchangeable.
HRESULT CRawDataStreamController::CalculateAllStreamCheckSum4Save(uint16_t& checkSum,
                                                                  const MapStreamInfo& mapStreamInfo) const {
  return ZERN_LOGGED(m_ptrCollection->CalculateAllStreamCheckSum4Save(mapStreamInfo, checkSum));
}

HRESULT CRawDataStreamController::CalculateAllStreamSize4Save(uint64_t& streamSize,
                                                              const MapStreamInfo& mapStreamInfo) const {
  return ZERN_LOGGED(m_ptrCollection->CalculateAllStreamSize4Save(mapStreamInfo, streamSize));
}

// Returns the value itself, so unlike the calculating methods it has no HRESULT through which a
// failure could reach the caller.
uint16_t CRawDataStreamController::GetAllStreamCheckSum(const MapStreamInfo& mapStreamInfo) const {
  return m_ptrCollection->GetAllStreamCheckSum(mapStreamInfo);
}

uint64_t CRawDataStreamController::GetAllStreamSize(const MapStreamInfo& mapStreamInfo) const {
  return m_ptrCollection->GetAllStreamSize(mapStreamInfo);
}

HRESULT CRawDataStreamController::UpdateStreamSizeAndCheckSum(uint64_t streamSize, uint16_t checkSum,
                                                              const MapStreamInfo& mapStreamInfo) {
  const auto& ptrStmStatus = m_ptrCollection->Get<CRawDataStreamStatus>();
  MapStreamInfo::const_iterator itStreamInfo;
  // The entry found here serves twice: its stream is read by Load and, when "Status" is saved
  // alone, written by Save.
  ZERN_TRY(FindStreamInfo(itStreamInfo, mapStreamInfo, STMN_ZERNRAWDATA_STATUS));
  ZERN_TRY(ptrStmStatus->Load(itStreamInfo->second));  // for a stored file that nothing has read yet
  // Must come before either way of saving, because both write what the status object holds at that
  // moment.
  ZERN_TRY(ptrStmStatus->UpdateStreamSizeAndCheckSum(streamSize, checkSum));
  // Saved alone, "Status" would declare a format that the other streams of an older file are not in.
  return ptrStmStatus->IsOfOlderFormat() ? Commit(mapStreamInfo) : ptrStmStatus->Save(itStreamInfo->second);
}

HRESULT CRawDataStreamController::GetSavedCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo) {
  // Zeroed before loading, so a caller that ignores the HRESULT sees 0 and not a stale value.
  checkSum = 0;
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  checkSum = ptrStmStatus->GetSavedCheckSum();
  return S_OK;
}

HRESULT CRawDataStreamController::GetSavedStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo) {
  streamSize = 0;
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  streamSize = ptrStmStatus->GetSavedStreamSize();
  return S_OK;
}

HRESULT CRawDataStreamController::GetInterfaceType(uint16_t& interfaceType, const MapStreamInfo& mapStreamInfo) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  // The result is kept in hr so that the check can both test it and return it without loading a
  // second time. On failure interfaceType is left as the caller passed it, unlike the two getters
  // above, which zero their output first.
  const HRESULT hr = GetAndLoad(ptrStmStatus, mapStreamInfo);
  ZERN_CHECK_INVARIANT_OR_AS("(((HRESULT)(GetAndLoad(ptrStmStatus, mapStreamInfo))) >= 0)", SUCCEEDED(hr), hr);
  interfaceType = ptrStmStatus->GetInterfaceType();
  return S_OK;
}

bool CRawDataStreamController::IsOverflow(const MapStreamInfo& mapStreamInfo) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  // A status stream that cannot be loaded also yields false, so false means either "no overflow"
  // or "not known".
  ZERN_CHECK_INVARIANT_OR_AS("(((HRESULT)(hr)) >= 0)", SUCCEEDED(GetAndLoad(ptrStmStatus, mapStreamInfo)), false);
  return ptrStmStatus->IsOverflow();
}

// Asks the status class and not a loaded object, so it needs neither a stream map nor the
// collection and can be called on a bare stream.
HRESULT CRawDataStreamController::IsSupportedVersion(IStream* pIStream) {
  return CRawDataStreamStatus::IsSupportedVersion(pIStream);
}

bool CRawDataStreamController::IsDirty() const { return m_ptrCollection->IsDirty(); }

HRESULT CRawDataStreamController::GetStreamDirtyFlags(std::map<std::u16string, bool>& flags) const {
  m_ptrCollection->GetStreamDirtyFlags(flags);
  return S_OK;
}

void CRawDataStreamController::ClearStreamDirty() { m_ptrCollection->ClearStreamDirty(); }
