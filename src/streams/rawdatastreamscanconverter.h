#pragma once

#include <cstdint>
#include <vector>

#include "streams/rawdatastreamrecords.h"

class CRawDataStreamStatus;
class CRawDataStreamStatusSW;

/// The stored record of one software (SW) scan: the consecutive firmware (FW) scans that make it up.
struct ScanConverterInfo {
  uint32_t first_fw_scan_no = 0;  ///< 0: there are none.
  uint32_t last_fw_scan_no = 0;
};
static_assert(sizeof(ScanConverterInfo) == 8);

/// "Scan Converter": the FW scans of each SW scan. Before format version 60 each SW scan is the FW scan of its number.
class CRawDataStreamScanConverter final : public CRawDataStreamRecords<ScanConverterInfo> {
 public:
  explicit CRawDataStreamScanConverter(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamRecords(STMN_ZERNRAWDATA_SCANCONVERTER, std::move(ptrLock)) {}

  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus,
               const std::shared_ptr<CRawDataStreamStatusSW>& ptrStmStatusSW);
  HRESULT Save(IStream* ptrIStream) override;
  uint16_t GetCheckSum4Save() const override;
  uint64_t GetStreamSize4Save() const override { return uint64_t{GetScanCount()} * sizeof(ScanConverterInfo); }

  /// SW scan 0 changes nothing.
  HRESULT SetScanInfo(uint32_t swScanNo, const ScanConverterInfo& info);

  uint32_t GetScanCount() const { return m_identityCount != 0 ? m_identityCount : GetRecordCount(); }

  /// All zeros for a SW scan without FW scans. A damaged record, whose span is reversed or longer than an event can
  /// have channels, has none either.
  ScanConverterInfo GetScanInfo(uint32_t swScanNo) const;
  uint32_t GetFWScanCount(uint32_t swScanNo) const;
  std::vector<uint32_t> GetFWScanInfo(uint32_t swScanNo) const;

 private:
  void ReleaseData() override;

  /// Turns the implied records of an old file into held ones.
  HRESULT SpellOutIdentity();

  /// The SW scans of an old file. No stream bounds their number, so their records are implied and take no memory.
  uint32_t m_identityCount = 0;
};
