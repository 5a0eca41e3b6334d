/*
 * Maps each SW scan to its run of FW scans, held in one of two forms: as records, or for an old
 * file as a mere count from which GetScanInfo makes up the answer. SpellOutIdentity turns the
 * count into records before they are changed or saved. The counts and lists of FW scans are
 * derived from GetScanInfo, so they need not know the form.
 */
#include "streams/rawdatastreamscanconverter.h"

#include <limits>
#include <numeric>
#include <utility>

#include "streams/rawdatastreamstatussw.h"

namespace {

constexpr uint16_t kThresholds[] = {60};
constexpr uint32_t kMaxChannelCount = std::numeric_limits<int16_t>::max();

HRESULT MakeIdentity(ScanConverterInfo& record, uint32_t readIndex, const CRawDataStream*) {
  // The read index counts from 0 and scans from 1, so index 0 gives {1, 1}.
  record = {readIndex + 1, readIndex + 1};
  return S_OK;
}

constexpr CRawDataStream::VersionInfo<ScanConverterInfo> kVersions[] = {{sizeof(ScanConverterInfo), MakeIdentity}};

}  // namespace

HRESULT CRawDataStreamScanConverter::Load(IStream* ptrIStream,
                                          const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus,
                                          const std::shared_ptr<CRawDataStreamStatusSW>& ptrStmStatusSW) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  ZERN_CHECK_ARG_PTR(ptrStmStatusSW);

  return LoadOnce([&] {
    const uint32_t count = ptrStmStatusSW->GetTotalScan();
    if (GetStructVersion(kThresholds, ptrStmStatus->GetFormatVersion()) != 0)
      return LoadRecords(ptrIStream, count, __PRETTY_FUNCTION__);
    m_identityCount = count;
    return count == 0 ? S_FALSE : S_OK;
  });
}

HRESULT CRawDataStreamScanConverter::Save(IStream* ptrIStream) {
  const auto lock = LockStream();
  // The base class writes only held records, so without this step an old file's table would be
  // saved empty.
  ZERN_RETURN_IF_FAILED(SpellOutIdentity());
  return CRawDataStreamRecords::Save(ptrIStream);
}

uint16_t CRawDataStreamScanConverter::GetCheckSum4Save() const {
  // Only one of the two sums adds anything, as no records are held while m_identityCount is not 0.
  // Being const, this method cannot spell them out.
  uint16_t checkSum = CRawDataStreamRecords::GetCheckSum4Save();
  for (uint32_t i = 0; i < m_identityCount; ++i) checkSum += CalculateCheckSum(ZERN::RecordBytes(GetScanInfo(i + 1)));
  return checkSum;
}

HRESULT CRawDataStreamScanConverter::SetScanInfo(uint32_t swScanNo, const ScanConverterInfo& info) {
  if (swScanNo == 0) return S_OK;
  // GetScanInfo looks at the implied records first, so they would hide the new one if they stayed.
  ZERN_RETURN_IF_FAILED(SpellOutIdentity());
  SetRecord(swScanNo, info);
  return S_OK;
}

ScanConverterInfo CRawDataStreamScanConverter::GetScanInfo(uint32_t swScanNo) const {
  // Scan 0 ends here too, in either form, and yields zeros.
  if (swScanNo <= m_identityCount) return {swScanNo, swScanNo};
  const ScanConverterInfo info = GetRecord(swScanNo);
  // The order is checked before the unsigned subtraction, which would wrap for {7, 5}. The limit
  // also bounds the list that GetFWScanInfo allocates for a damaged record.
  const bool hasScans = info.first_fw_scan_no != 0 && info.first_fw_scan_no <= info.last_fw_scan_no &&
                        info.last_fw_scan_no - info.first_fw_scan_no < kMaxChannelCount;
  return hasScans ? info : ScanConverterInfo{};
}

uint32_t CRawDataStreamScanConverter::GetFWScanCount(uint32_t swScanNo) const {
  const ScanConverterInfo info = GetScanInfo(swScanNo);
  // Both ends belong to the run: {5, 7} is 3 scans. An all-zero record would count as 1 without
  // the test.
  return info.first_fw_scan_no == 0 ? 0 : info.last_fw_scan_no - info.first_fw_scan_no + 1;
}

std::vector<uint32_t> CRawDataStreamScanConverter::GetFWScanInfo(uint32_t swScanNo) const {
  std::vector<uint32_t> fwScanNos(GetFWScanCount(swScanNo));
  std::iota(fwScanNos.begin(), fwScanNos.end(), GetScanInfo(swScanNo).first_fw_scan_no);
  return fwScanNos;
}

void CRawDataStreamScanConverter::ReleaseData() {
  CRawDataStreamRecords::ReleaseData();
  m_identityCount = 0;
}

HRESULT CRawDataStreamScanConverter::SpellOutIdentity() {
  if (m_identityCount == 0) return S_OK;
  ZERN_RETURN_IF_FAILED(MakeRecords(kVersions, m_identityCount, nullptr));
  // Cleared only after success, so a failure leaves the implied records in force.
  m_identityCount = 0;
  return S_OK;
}
