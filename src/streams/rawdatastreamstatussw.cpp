/*
 * Fills and updates the totals of the run and of each event in SW numbers. On loading, the format
 * version of "Status" selects the layout: either the stored records are read, or, for layout 0,
 * the two converters take the values from "Status". AddStatusData checks its arguments and leaves
 * the counting to the base class.
 */
#include "streams/rawdatastreamstatussw.h"

#include <utility>

namespace {

// In an old file, whose "Status" is `lParam`, the SW events and scans are the firmware's.

HRESULT ConvertStatusVer01(StatusSWHeader& header, uint32_t, const CRawDataStream* lParam) {
  ZERN_CHECK_ARG_FOR("CRawDataStreamStatusSW::ConvertStatusVer01", "lParam != 0", lParam != nullptr);
  // The cast is unchecked, so lParam must really be the "Status" stream, which LoadProcSub passes
  // down through Decode.
  const auto& status = static_cast<const CRawDataStreamStatus&>(*lParam);
  // Decode allocates this many event records next, which sets how many events are converted after
  // the header.
  header.total_event = static_cast<uint16_t>(status.GetTotalEvent());
  header.total_time_msec = status.GetTotalTime().value();
  header.total_scan = status.GetTotalScan();
  header.total_spectrum = {status.GetTotalSpectrum(SpectrumDataType_Centroid),
                           status.GetTotalSpectrum(SpectrumDataType_Profile)};
  return S_OK;
}

HRESULT ConvertStatusEventVer01(StatusSWEventInfo& event, uint32_t readIndex, const CRawDataStream* lParam) {
  ZERN_CHECK_ARG_FOR("CRawDataStreamStatusSW::ConvertStatusEventVer01", "lParam != 0", lParam != nullptr);
  const auto& status = static_cast<const CRawDataStreamStatus&>(*lParam);
  const auto eventNo = static_cast<int16_t>(readIndex + 1);
  const ZERN::PerDataType firstScanNo = status.GetFirstScanNoInEvent(eventNo);
  // An event without a spectrum of the type reports scan 0, and 0 - 1 would wrap to 4294967295.
  // Raising it to 1 first stores index 0, while scan 7 becomes index 6.
  event.first_scan_index = {std::max(firstScanNo.centroid, 1u) - 1, std::max(firstScanNo.profile, 1u) - 1};
  event.total_spectrum = status.GetTotalSpectrumInEvent(eventNo);
  event.segment_no = static_cast<uint16_t>(status.GetSegmentNo(eventNo));
  return S_OK;
}

constexpr uint16_t kThresholds[] = {61};
constexpr CRawDataStream::VersionInfo<StatusSWHeader> kHeaderVersions[] = {{24, ConvertStatusVer01}};
constexpr CRawDataStream::VersionInfo<StatusSWEventInfo> kEventVersions[] = {{24, ConvertStatusEventVer01}};

}  // namespace

CRawDataStreamStatusSW::CRawDataStreamStatusSW(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStreamStatusBase(STMN_ZERNRAWDATA_STATUS_SW, std::move(ptrLock)) {}

HRESULT CRawDataStreamStatusSW::Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  return LoadOnce([&] { return LoadProcSub(m_header, m_events, ptrIStream, ptrStmStatus); });
}

HRESULT CRawDataStreamStatusSW::LoadProcSub(StatusSWHeader& header, std::vector<StatusSWEventInfo>& events,
                                            IStream* ptrIStream,
                                            const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);

  const uint16_t structVer = GetStructVersion(kThresholds, ptrStmStatus->GetFormatVersion());
  std::vector<uint8_t> buffer;
  // The limit is 24 + 65535 * 24 = 1572864 bytes: a header and the most events that its 16-bit
  // count can express.
  if (structVer != 0) ZERN_TRY_AS("Read(buffer, ptrIStream)", Read(buffer, ptrIStream, kMaxStoredSize));
  return Decode(header, events, buffer, {structVer, kHeaderVersions}, {structVer, kEventVersions}, ptrStmStatus.get());
}

HRESULT CRawDataStreamStatusSW::AddStatusData(const StatusSWData& status_data, ZERNSpectrumDataType eSpectrumDataType) {
  ZERN_CHECK_ARG(status_data.segmentNo > 0);
  // CountSpectrum indexes the records without a check of its own, so the event's record must have
  // been allocated before.
  ZERN_CHECK_ARG(ExistsEventNo(status_data.swEventNo));
  ZERN_CHECK_ARG(status_data.retentionTime.value() <= 2147483647L);
  // CountSpectrum stores the scan number minus 1, which would wrap for 0.
  ZERN_CHECK_ARG(status_data.swScanNo > 0);
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));

  const auto lock = LockStream();
  CountSpectrum(status_data.segmentNo, status_data.swEventNo, status_data.swScanNo, status_data.retentionTime,
                eSpectrumDataType);
  return S_OK;
}
