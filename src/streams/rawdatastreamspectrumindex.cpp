/*
 * Keeps the index records of one type of spectrum and the scan numbers of each event. Load reads
 * the records and derives the scan lists from them. AddSpectrumIndex extends both while spectra
 * are acquired and chains the records of an event through next_index, which
 * GetLastIndexInfoInEvent follows to its end. A lookup by scan first goes through the retention
 * time stream to get an index number.
 */
#include "streams/rawdatastreamspectrumindex.h"

#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamstatus.h"

uint32_t CRawDataStreamSpectrumIndex::GetTotalSpectrumCount(
    const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) const {
  return ptrStmStatus ? ptrStmStatus->GetTotalSpectrum(m_eSpectrumDataType) : 0;
}

HRESULT CRawDataStreamSpectrumIndex::Load(IStream* ptrIStream,
                                          const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  return LoadOnce([&] {
    ZERN_TRY_AS("m_vectorSpectrumIndex.Cache()", AttachAndCache(ptrIStream));
    ListScansByEvent();
    return S_OK;
  });
}

void CRawDataStreamSpectrumIndex::ListScansByEvent() {
  m_mapScanNos.clear();
  // Index numbers start at 1, and a record with event 0 is left out of the lists.
  for (uint32_t i = 0, count = GetRecordCount(); i < count; ++i) {
    if (const auto scanIndex = GetIndexInfo(i + 1))
      m_mapScanNos[scanIndex->GetEventNo()].push_back(scanIndex->GetScanNo());
  }
  for (auto& [eventNo, scanNos] : m_mapScanNos) {
    if (!std::ranges::is_sorted(scanNos)) std::ranges::sort(scanNos);  // only in a damaged file
  }
}

HRESULT CRawDataStreamSpectrumIndex::AddSpectrumIndex(uint32_t indexNo, const ScanIndex& scanIndex) {
  ZERN_CHECK_ARG(indexNo > 0);
  ZERN_CHECK_ARG(scanIndex.next_index == 0);
  ZERN_CHECK_ARG(scanIndex.event_no > 0);

  const auto lock = LockStream();
  const uint32_t currentSize = GetRecordCount();
  // A record can only be added behind those that exist: with 5 records, number 5 is turned down
  // and 6 passes. All checks come before the first SetRecord.
  ZERN_CHECK_ARG(indexNo > currentSize);

  const uint32_t lastIndex = GetLastAddedIndexNo(scanIndex.event_no);
  if (lastIndex != 0) {
    ScanIndex lastScanIndex = GetRecord(lastIndex);
    ZERN_CHECK_INVARIANT(lastScanIndex.scan_no < scanIndex.scan_no);
    // If the event's last record is number 3 and this one is 7, record 3 now points to 7.
    lastScanIndex.next_index = indexNo;
    SetRecord(lastIndex, lastScanIndex);
  }
  SetRecord(indexNo, scanIndex);
  m_mapLastIndexNo[scanIndex.event_no] = indexNo;
  m_mapScanNos[scanIndex.GetEventNo()].push_back(scanIndex.GetScanNo());
  return S_OK;
}

// An event without an added record gives index 0, which belongs to no spectrum, so the result is
// 0.
uint32_t CRawDataStreamSpectrumIndex::GetLastAddedScanNo(int16_t eventNo) const {
  return GetScanNo(GetLastAddedIndexNo(eventNo));
}

std::optional<ScanIndex> CRawDataStreamSpectrumIndex::GetIndexInfoFromScanNo(
    uint32_t scanNo, const std::shared_ptr<CRawDataStreamRetentionTime>& ptrStmRT) const {
  ZERN_CHECK_ARG_OR(scanNo > 0, std::nullopt);
  ZERN_CHECK_ARG_OR_AS("ptrStmRT != 0", ptrStmRT, std::nullopt);
  return GetIndexInfo(ptrStmRT->GetIndexNo(scanNo, m_eSpectrumDataType));
}

uint32_t CRawDataStreamSpectrumIndex::GetLoopNo(uint32_t indexNo) const {
  const std::optional<ScanIndex> scanIndex = GetIndexInfo(indexNo);
  return scanIndex ? scanIndex->GetLoopNo() : 0;
}

uint32_t CRawDataStreamSpectrumIndex::GetScanNo(uint32_t indexNo) const {
  const std::optional<ScanIndex> scanIndex = GetIndexInfo(indexNo);
  return scanIndex ? scanIndex->GetScanNo() : 0;
}

std::optional<ScanIndex> CRawDataStreamSpectrumIndex::GetLastIndexInfoInEvent(const ScanIndex& scanIndex) const {
  std::optional<ScanIndex> last;
  for (auto next = GetNextIndexInfo(scanIndex); next; next = GetNextIndexInfo(*next)) last = next;
  // A link past the stored records means that the event goes on where the stream does not, so its
  // true last spectrum cannot be given: with 10 records and a link to 12 the result is empty.
  const bool isCutOff = last && last->next_index > GetRecordCount();
  return isCutOff ? std::nullopt : last;
}

bool CRawDataStreamSpectrumIndex::IsContinuityLoop(const ScanIndex& scanIndex1, const ScanIndex& scanIndex2) {
  ZERN_CHECK_ARG_OR(scanIndex1.scan_no < scanIndex2.scan_no, false);
  return scanIndex1.loop_no + 1 == scanIndex2.loop_no;
}

void CRawDataStreamSpectrumIndex::ReleaseData() {
  CRawDataStreamRecords::ReleaseData();
  m_mapLastIndexNo.clear();
  m_mapScanNos.clear();
}

uint32_t CRawDataStreamSpectrumIndex::GetLastAddedIndexNo(uint16_t eventNo) const {
  const auto it = m_mapLastIndexNo.find(eventNo);
  return it == m_mapLastIndexNo.end() ? 0 : it->second;
}
