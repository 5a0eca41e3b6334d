/*
 * Collects per-scan progress records into decided DDA results, and stores, loads and looks up
 * those results by scan number. A record waits in a map under its dependent event, grows while the
 * next record continues it, and moves to the result vector once it is decided. Load and
 * AddDDAResultData keep an index from scan number to vector position in step with that vector.
 * Save and the checksum cover the vector alone, so results still in progress reach the stream only
 * if Tidy runs first.
 */
#include "streams/rawdatastreamdda.h"

#include <string>

HRESULT CRawDataStreamDDA::Load(IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  const auto lock = LockStream();
  if (HoldsData()) return S_FALSE;

  std::vector<uint8_t> bytes;
  ZERN_TRY_AS("hr", Read(bytes, ptrIStream));
  if (bytes.empty()) return S_FALSE;
  ZERN_TRY(LoadDDAResultDataList(m_vectorDDAResultData, bytes));
  for (size_t position = 0; position < m_vectorDDAResultData.size(); ++position) IndexScans(position);
  MarkAsHoldingData();
  return S_OK;
}

HRESULT CRawDataStreamDDA::Save(IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  const auto lock = LockStream();
  std::string bytes;
  SaveDDAResultDataList(bytes, m_vectorDDAResultData);
  return ZERN_LOGGED_AS("hr", SaveBytes(ptrIStream, __PRETTY_FUNCTION__, {ZERN::ArrayBytes(bytes)}));
}

HRESULT CRawDataStreamDDA::Allocate(uint32_t count) {
  ReleaseData();
  if (count == 0) return S_FALSE;
  try {
    // Only capacity is set aside, so the list stays empty. The reservation can throw, which
    // becomes an HRESULT here.
    m_vectorDDAResultData.reserve(count);
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }
  return S_OK;
}

void CRawDataStreamDDA::ReleaseData() {
  // Assigning a new vector gives up the storage, which clear would keep. Records in progress are
  // left alone; InitializeDDA drops those.
  m_vectorDDAResultData = std::vector<CZERNDDAResultData>();
  m_mapScanNoToDDAResultData.clear();
}

HRESULT CRawDataStreamDDA::Tidy(IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  return AddDDASearchResult();
}

uint16_t CRawDataStreamDDA::GetCheckSum4Save() const {
  std::string bytes;
  SaveDDAResultDataList(bytes, m_vectorDDAResultData);
  return CalculateCheckSum(ZERN::ArrayBytes(bytes));
}

// The index holds positions, not pointers, because the vector may move its results when it grows.
void CRawDataStreamDDA::IndexScans(size_t position) {
  std::vector<uint32_t> scanNos;
  m_vectorDDAResultData[position].GetAveragedScanList(scanNos);
  // If the results at positions 2 and 5 both list scan 40, the entry ends as 5.
  for (const uint32_t scanNo : scanNos) m_mapScanNoToDDAResultData[scanNo] = position;
}

// The pointer leads into the vector, so it holds only until a result is added or the data is
// released.
const CZERNDDAResultData* CRawDataStreamDDA::FindResult(uint32_t scanNo) const {
  const auto entry = m_mapScanNoToDDAResultData.find(scanNo);
  return entry == m_mapScanNoToDDAResultData.end() ? nullptr : &m_vectorDDAResultData[entry->second];
}

HRESULT CRawDataStreamDDA::GetAveragedScanList(std::vector<uint32_t>& scanNos, uint32_t scanNo) const {
  scanNos.clear();
  const CZERNDDAResultData* pResult = FindResult(scanNo);
  if (!pResult) return S_FALSE;

  pResult->GetAveragedScanList(scanNos);
  return S_OK;
}

HRESULT CRawDataStreamDDA::GetPrecursorInfo(std::vector<CZERNDDAResultData::PrecursorInfo>& precursors,
                                            int16_t& dependentEventNo, uint32_t scanNo, bool omittedSaturation) const {
  precursors.clear();
  dependentEventNo = 0;
  const CZERNDDAResultData* pResult = FindResult(scanNo);
  if (!pResult) return S_FALSE;

  // The setting is shared by the whole process, so the lock has to span both setting it and
  // reading the precursors.
  const std::scoped_lock settingsLock(ZERN::DDASettings::Mutex);
  CZERNDDAResultData::SetOmittedSaturation(omittedSaturation);
  pResult->GetPrecursorInfo(precursors, scanNo);
  dependentEventNo = pResult->GetDependentEventNo();
  return S_OK;
}

HRESULT CRawDataStreamDDA::InitializeDDA() {
  m_mapDDAResultProgressData.clear();
  m_currentLoopNo = 0;
  return S_OK;
}

HRESULT CRawDataStreamDDA::AddScanDataToDDASearchResult(uint32_t loopNo, const ProgressDataPtr& ptrDDAData,
                                                        ZERNSpectrumDataType eSpectrumDataType) {
  // Comes before the test of the record, so that a spectrum without one also moves the loop on.
  // The limit is the loop just left: going from loop 5 to 6 decides the results last seen in loop
  // 4 or earlier, while one seen in loop 5 may still grow.
  if (loopNo != m_currentLoopNo) DecideIfLastLoopIsBelow(std::exchange(m_currentLoopNo, loopNo));
  if (!ptrDDAData || eSpectrumDataType != SpectrumDataType_Centroid) return S_OK;

  const auto stored = m_mapDDAResultProgressData.find(ptrDDAData->GetCommonDependentEventNo());
  if (stored != m_mapDDAResultProgressData.end()) {
    if (stored->second->IsNextProgress(*ptrDDAData)) {
      *stored->second += *ptrDDAData;
      return S_OK;
    }
    // The event has turned to another precursor. Deciding erases the map entry, so `stored` is
    // invalid from here on.
    ZERN_TRY_AS("hr", DecideDDAResultProgressData(stored->second));
  }
  AddDDAResultProgressData(ptrDDAData);
  return S_OK;
}

void CRawDataStreamDDA::AddDDAResultProgressData(const ProgressDataPtr& ptrDDAData) {
  ZERN_CHECK_ARG_OR_AS("ptrDDAData != 0", ptrDDAData, void());
  m_mapDDAResultProgressData[ptrDDAData->GetCommonDependentEventNo()] = ptrDDAData;
}

HRESULT CRawDataStreamDDA::DecideDDAResultProgressData(const ProgressDataPtr& ptrDDAData) {
  ZERN_CHECK_ARG_PTR(ptrDDAData);
  AddDDAResultData(*ptrDDAData);
  // The argument may be the map's own pointer, which this erase destroys, so it must not be used
  // afterwards.
  m_mapDDAResultProgressData.erase(ptrDDAData->GetCommonDependentEventNo());
  return S_OK;
}

HRESULT CRawDataStreamDDA::AddDDASearchResult() {
  // The limit lies above every 32-bit loop number, so nothing stays in progress.
  DecideIfLastLoopIsBelow(UINT64_MAX);
  return S_OK;
}

void CRawDataStreamDDA::DecideIfLastLoopIsBelow(uint64_t loopNo) {
  for (auto entry = m_mapDDAResultProgressData.begin(); entry != m_mapDDAResultProgressData.end();) {
    if (entry->second->GetLastScanLoopNo() < loopNo) {
      AddDDAResultData(*entry->second);
      entry = m_mapDDAResultProgressData.erase(entry);
    } else {
      ++entry;
    }
  }
}

void CRawDataStreamDDA::AddDDAResultData(CZERNDDAResultData result) {
  const auto lock = LockStream();
  m_vectorDDAResultData.push_back(std::move(result));
  IndexScans(m_vectorDDAResultData.size() - 1);
  MarkAsHoldingData();
}
