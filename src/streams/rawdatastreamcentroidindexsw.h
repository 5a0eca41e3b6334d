#pragma once

#include <cstdint>
#include <optional>

#include "streams/rawdatastreamrecords.h"

class CRawDataStreamRetentionTime;
class CRawDataStreamSpectrumIndex;
class CRawDataStreamStatus;

/// The stored record of one centroid spectrum.
struct CentroidIndexSWInfo {
  uint32_t sw_scan_index = 0;  ///< The SW scan number minus 1.
  uint16_t sw_event_no = 0;    ///< 0: the spectrum belongs to no SW scan.
  uint16_t channel_no = 0;     ///< 0 in an event without channels.
};
static_assert(sizeof(CentroidIndexSWInfo) == 8);

/// "Centroid Index SW": the software (SW) scan, event and channel of each centroid spectrum, by its index number. A
/// spectrum without an entry gives nothing, or 0. Before format version 60 the SW numbers are the firmware's.
class CRawDataStreamCentroidIndexSW final : public CRawDataStreamRecords<CentroidIndexSWInfo> {
 public:
  explicit CRawDataStreamCentroidIndexSW(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamRecords(STMN_ZERNRAWDATA_CENTROIDINDEX_SW, std::move(ptrLock)) {}

  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus,
               const std::shared_ptr<CRawDataStreamSpectrumIndex>& ptrStmCentroidIdx);

  /// The index numbers must ascend.
  HRESULT AddCentroidIndexSW(uint32_t indexNo, const CentroidIndexSWInfo& swInfo);

  std::optional<CentroidIndexSWInfo> GetIndexInfo(uint32_t indexNo) const {
    const CentroidIndexSWInfo record = GetRecord(indexNo);
    return record.sw_event_no == 0 ? std::nullopt : std::optional(record);
  }
  std::optional<CentroidIndexSWInfo> GetIndexInfoFromScanNo(
      uint32_t scanNo, const std::shared_ptr<CRawDataStreamRetentionTime>& ptrStmRT) const;

  uint32_t GetSWScanNo(uint32_t indexNo) const;
  int16_t GetSWEventNo(uint32_t indexNo) const { return static_cast<int16_t>(GetRecord(indexNo).sw_event_no); }
  int16_t GetChannelNo(uint32_t indexNo) const;

  /// The SW scan of the last spectrum that has one.
  uint32_t GetMaxSWScanNo() const;

 private:
  /// Makes the record of an old file from the "Centroid Index", which is `lParam`.
  static HRESULT ConvertVer01(CentroidIndexSWInfo& record, uint32_t readIndex, const CRawDataStream* lParam);
};
