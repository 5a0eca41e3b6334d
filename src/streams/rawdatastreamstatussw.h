#pragma once

#include <cstdint>
#include <vector>

#include "streams/rawdatastreamstatus.h"

/// The header of "Status SW", which describes the whole run in software (SW) numbers.
struct StatusSWHeader {
  uint16_t total_event;
  uint8_t reserved[6];
  uint32_t total_time_msec;
  uint32_t total_scan;
  ZERN::PerDataType total_spectrum;
};
static_assert(sizeof(StatusSWHeader) == 24);

/// The stored record of one SW event.
struct StatusSWEventInfo {
  ZERN::PerDataType first_scan_index;  ///< The SW scan number minus 1, valid where total_spectrum is not 0.
  ZERN::PerDataType total_spectrum;
  uint16_t segment_no;
  uint8_t reserved[6];
};
static_assert(sizeof(StatusSWEventInfo) == 24);

/// What "Status SW" takes note of for one SW spectrum.
struct StatusSWData {
  int16_t segmentNo = 0;
  int16_t swEventNo = 0;
  ZERN::UMsec retentionTime;
  uint32_t swScanNo = 0;
};

/// "Status SW": the totals of the run and of each event as the user sees them, where all channels of an MRM or SIM
/// event are one event. Files older than format version 61 take them from "Status".
class CRawDataStreamStatusSW final : public CRawDataStreamStatusBase<StatusSWHeader, StatusSWEventInfo> {
 public:
  explicit CRawDataStreamStatusSW(std::shared_ptr<std::recursive_mutex> ptrLock);

  /// Reads the stream once; later calls give S_FALSE. What a short stream lacks reads as zeros.
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);
  static HRESULT LoadProcSub(StatusSWHeader& header, std::vector<StatusSWEventInfo>& events, IStream* ptrIStream,
                             const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);

  HRESULT AddStatusData(const StatusSWData& status_data, ZERNSpectrumDataType eSpectrumDataType);
};
