/*
 * Keeps one record per firmware scan, with its time and the index numbers of its spectra. The
 * records come from Load or one at a time from AddRetentionTime, and both report each spectrum to
 * NoteSpectrum, which keeps the first and last scan of each type. A search by time clamps the time
 * to those scans, looks it up by bisection and then steps to a scan that has a wanted spectrum.
 * Bisection needs ascending times, which is why scans without spectra get interpolated ones.
 * AddRetentionTime does not test the order itself, so CheckAcqDataConsistency has to be asked
 * first.
 */
#include "streams/rawdatastreamretentiontime.h"

#include <algorithm>

#include "platform/check.h"
#include "streams/rawdatastreamstatus.h"

using ZERN::UMsec;

CRawDataStreamRetentionTime::CRawDataStreamRetentionTime(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStreamTable(STMN_ZERNRAWDATA_RETENTIONTIME, std::move(ptrLock)) {}

void CRawDataStreamRetentionTime::ResetHeader() { m_addedCount = m_firstScanNo = m_lastScanNo = {}; }

HRESULT CRawDataStreamRetentionTime::Load(IStream* ptrIStream,
                                          const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);

  return LoadOnce([&] {
    std::vector<RetentionTimeInfo> records;
    ZERN_RETURN_IF_FAILED(Read(records, ptrIStream, ptrStmStatus->GetTotalScan()));
    m_records = std::move(records);
    // The stream holds only the records, so the first and last scans are worked out again from the
    // index numbers.
    for (uint32_t scanNo = 1; scanNo <= GetScanCount(); ++scanNo) {
      for (const ZERNSpectrumDataType type : {SpectrumDataType_Centroid, SpectrumDataType_Profile})
        if (GetIndexNo(scanNo, type) != 0) NoteSpectrum(scanNo, type);
    }
    // The result follows the count in "Status", not the records read: a stream cut short still
    // gives S_OK, with fewer scans.
    return ptrStmStatus->GetTotalScan() == 0 ? S_FALSE : S_OK;
  });
}

HRESULT CRawDataStreamRetentionTime::CheckAcqDataConsistency(uint32_t scanNo, UMsec retentionTime,
                                                             ZERNSpectrumDataType eSpectrumDataType) const {
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));
  if (GetIndexNo(scanNo, eSpectrumDataType) != 0) return E_FAIL;

  // Neighbours are scans with spectra, since interpolated times are provisional. With scan 1 at
  // 100 and scan 4 at 400, scan 2 has a provisional 200 but may still arrive at 350. A scan past
  // the end has only the last one before it. Equal times fail too.
  const bool isNew = !ExistsScanNo(scanNo);
  const uint32_t previous = isNew ? GetScanCount() : FindBackward(scanNo - 1);
  const uint32_t next = isNew ? 0 : FindForward(scanNo + 1);
  if (previous != 0 && GetRetentionTime(previous) >= retentionTime) return E_FAIL;
  if (next != 0 && GetRetentionTime(next) <= retentionTime) return E_FAIL;
  return S_OK;
}

HRESULT CRawDataStreamRetentionTime::AddRetentionTime(uint32_t scanNo, UMsec retentionTime,
                                                      ZERNSpectrumDataType eSpectrumDataType) {
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));
  const auto lock = LockStream();
  MarkAsHoldingData();

  const uint32_t oldCount = GetScanCount();
  if (scanNo > oldCount) m_records.resize(scanNo);
  RetentionTimeInfo& record = m_records[scanNo - 1];
  record.retention_time_msec = retentionTime.value();

  if (scanNo > oldCount) {
    // The skipped scans are spaced between the old end and the new scan. From scan 1 at 100 to
    // scan 4 at 410 the step is 310 / 3 = 103, so scans 2 and 3 get 203 and 306.
    InterpolateBetween(oldCount, scanNo);
  } else if (!record.HasSpectrum()) {
    // A scan that had only a provisional time now splits its gap, so both sides are spaced anew.
    // With scans 1 and 4 at 100 and 400, adding scan 3 at 350 moves scan 2 from 200 to 225.
    InterpolateBetween(FindBackward(scanNo - 1), scanNo);
    InterpolateBetween(scanNo, FindForward(scanNo + 1));
  }

  // This must come after the HasSpectrum test above, which would otherwise take the scan for one
  // with a fixed time and leave its neighbours as they were. Counting before storing starts the
  // numbers at 1, as 0 means no spectrum. They follow the order of arrival, not of scans.
  record.index_no[eSpectrumDataType] = ++m_addedCount[eSpectrumDataType];
  NoteSpectrum(scanNo, eSpectrumDataType);
  return S_OK;
}

// Scan 0 stands for the start of the run. The step is a whole number, so the remainder falls into the last interval.
void CRawDataStreamRetentionTime::InterpolateBetween(uint32_t earlierScanNo, uint32_t laterScanNo) {
  // Also covers the 0 that FindForward gives when no later scan has a spectrum, and keeps the
  // divisor below from being 0.
  if (laterScanNo <= earlierScanNo) return;
  uint32_t time = earlierScanNo != 0 ? GetRetentionTime(earlierScanNo).value() : 0;
  const uint32_t step = (GetRetentionTime(laterScanNo).value() - time) / (laterScanNo - earlierScanNo);
  for (uint32_t scanNo = earlierScanNo + 1; scanNo < laterScanNo; ++scanNo)
    m_records[scanNo - 1].retention_time_msec = time += step;
}

void CRawDataStreamRetentionTime::NoteSpectrum(uint32_t scanNo, ZERNSpectrumDataType eSpectrumDataType) {
  uint32_t& firstScanNo = m_firstScanNo[eSpectrumDataType];
  // 0 means not set yet, so the minimum needs a case of its own, while the maximum below does not.
  if (firstScanNo == 0 || scanNo < firstScanNo) firstScanNo = scanNo;
  m_lastScanNo[eSpectrumDataType] = std::max(m_lastScanNo[eSpectrumDataType], scanNo);
}

std::optional<UMsec> CRawDataStreamRetentionTime::GetFirstRetentionTime(SpectrumDataType types) const {
  if (!HasSpectrum(types)) return std::nullopt;
  return GetRetentionTime(GetFirstScanNo(types));
}

std::optional<UMsec> CRawDataStreamRetentionTime::GetLastRetentionTime(SpectrumDataType types) const {
  if (!HasSpectrum(types)) return std::nullopt;
  return GetRetentionTime(GetLastScanNo(types));
}

uint32_t CRawDataStreamRetentionTime::ScanNoLowerRT(ZERN::Msec retentionTime, SpectrumDataType spectrumDataType) const {
  ZERN_CHECK_ARG_OR(IsValidSpectrumDataType(spectrumDataType), 0);
  if (!HasSpectrum(spectrumDataType)) return 0;

  const UMsec time = ClampToRun(retentionTime, spectrumDataType);
  // This is the first scan at or after the time, so the loop below steps back unless the time is
  // met exactly. With scans at 100, 200 and 300, a time of 250 finds scan 3 and ends at scan 2.
  uint32_t scanNo = FindFirstScanNotBefore(time, __PRETTY_FUNCTION__);
  if (scanNo == 0) return 0;
  while (scanNo > 1 && GetRetentionTime(scanNo) > time) --scanNo;
  // The clamped time is not before the first wanted scan, so with strictly rising times one is
  // found. Otherwise the 0 becomes scan 1.
  return std::max(FindBackward(scanNo, spectrumDataType), 1u);
}

uint32_t CRawDataStreamRetentionTime::ScanNoUpperRT(ZERN::Msec retentionTime, SpectrumDataType spectrumDataType) const {
  ZERN_CHECK_ARG_OR(IsValidSpectrumDataType(spectrumDataType), 0);
  if (!HasSpectrum(spectrumDataType)) return 0;
  // A failed search gives 0, which FindForward passes on because scan 0 does not exist.
  return FindForward(FindFirstScanNotBefore(ClampToRun(retentionTime, spectrumDataType), __PRETTY_FUNCTION__),
                     spectrumDataType);
}

// Not std::clamp: in a damaged file the last time may lie before the first.
UMsec CRawDataStreamRetentionTime::ClampToRun(ZERN::Msec retentionTime, SpectrumDataType types) const {
  const UMsec time(retentionTime);
  const UMsec lastTime = GetRetentionTime(GetLastScanNo(types));
  return time > lastTime ? lastTime : std::max(time, GetRetentionTime(GetFirstScanNo(types)));
}

uint32_t CRawDataStreamRetentionTime::FindFirstScanNotBefore(UMsec time, const char* operation) const {
  const auto it =
      std::ranges::lower_bound(m_records, time.value(), std::less(), &RetentionTimeInfo::retention_time_msec);
  ZERN_CHECK_INVARIANT_OR_FOR(operation, "it != m_vectorRetentionTime.end()", it != m_records.end(), 0);
  return static_cast<uint32_t>(it - m_records.begin()) + 1;
}

uint32_t CRawDataStreamRetentionTime::FindBackward(uint32_t scanNo, SpectrumDataType types) const {
  // Scan 0 does not exist, which ends the loop before the number can wrap. A start beyond the
  // table gives 0 at once.
  for (; ExistsScanNo(scanNo); --scanNo)
    if (m_records[scanNo - 1].HasSpectrum(types)) return scanNo;
  return 0;
}

uint32_t CRawDataStreamRetentionTime::FindForward(uint32_t scanNo, SpectrumDataType types) const {
  for (; ExistsScanNo(scanNo); ++scanNo)
    if (m_records[scanNo - 1].HasSpectrum(types)) return scanNo;
  return 0;
}
