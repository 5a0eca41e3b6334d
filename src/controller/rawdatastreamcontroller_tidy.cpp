// The end of an acquisition: the software (SW) side of the file is derived from what the firmware (FW) delivered.

#include "acquisition/swscannumbering.h"
#include "controller/rawdatastreamcontroller.h"

namespace {

/// The step of Tidy that the helpers below serve, for their log lines.
constexpr const char* kCreateIntegratingStreamsData = "CRawDataStreamController::CreateIntegratingStreamsData";

/// Consecutive centroid spectra of one SW event in one loop: those that make one SW scan, if all channels are there.
struct SWEventScanInfo {
  int16_t sw_event_no = 0;
  uint32_t sw_scan_no = 0;  ///< 0 while channels are missing.
  std::vector<uint32_t> indexNos;
  std::vector<int16_t> channelNos;
};

/// Stores the group in "Centroid Index SW". An incomplete one gets empty records.
HRESULT WriteGroup(const std::shared_ptr<CRawDataStreamCentroidIndexSW>& ptrStmCentroidIdxSW,
                   const SWEventScanInfo& info) {
  for (size_t i = 0; i < info.indexNos.size(); ++i) {
    CentroidIndexSWInfo swInfo;
    if (info.sw_scan_no != 0)
      swInfo = {info.sw_scan_no - 1, static_cast<uint16_t>(info.sw_event_no),
                static_cast<uint16_t>(info.channelNos[i])};
    ZERN_TRY_FOR(kCreateIntegratingStreamsData, "ptrStmCentroidIdxSW->AddCentroidIndexSW(info.indexNos[i], swInfo)",
                 ptrStmCentroidIdxSW->AddCentroidIndexSW(info.indexNos[i], swInfo));
  }
  return S_OK;
}

HRESULT BuildCentroidIndexSW(const CRawDataStreamCollection& collection) {
  const auto& ptrStmCentroidIdx = collection.Get<CRawDataStreamCentroidIndex>();
  const auto& ptrStmCentroidIdxSW = collection.Get<CRawDataStreamCentroidIndexSW>();
  const auto& ptrStmEventInfo = collection.Get<CRawDataStreamEventInformation>();
  const uint32_t indexCount = ptrStmCentroidIdx->GetIndexCount();
  ZERN_TRY_FOR(kCreateIntegratingStreamsData, "ptrStmCentroidIdxSW->InitialAllocate(indexCount)",
               ptrStmCentroidIdxSW->InitialAllocate(indexCount));

  CSWScanNumbering numbering;
  SWEventScanInfo swEventScanInfo;
  for (uint32_t indexNo = 1; indexNo <= indexCount; ++indexNo) {
    const std::optional<ScanIndex> record = ptrStmCentroidIdx->GetIndexInfo(indexNo);
    if (!record) continue;

    const auto [swEventNo, channelNo] = ptrStmEventInfo->GetSWEventInfo(record->GetEventNo());
    const SWScanSpectrum spectrum = {.sw_event_no = swEventNo,
                                     .channel_no = channelNo,
                                     .channel_count = ptrStmEventInfo->GetChannelCount(swEventNo),
                                     .loop_no = record->loop_no,
                                     .fw_scan_no = record->scan_no};
    if (numbering.OpensGroup(spectrum)) {
      ZERN_TRY_FOR(kCreateIntegratingStreamsData, "outFunc(swEventScanInfo)",
                   WriteGroup(ptrStmCentroidIdxSW, swEventScanInfo));
      swEventScanInfo.sw_event_no = swEventNo;
      swEventScanInfo.indexNos.clear();
      swEventScanInfo.channelNos.clear();
    }
    swEventScanInfo.sw_scan_no = numbering.Add(spectrum);
    swEventScanInfo.indexNos.push_back(indexNo);
    swEventScanInfo.channelNos.push_back(channelNo);
  }
  return ZERN_LOGGED_FOR(kCreateIntegratingStreamsData, "outFunc(swEventScanInfo)",
                         WriteGroup(ptrStmCentroidIdxSW, swEventScanInfo));
}

/// A SW scan of channels gets its FW scans only where they follow one another without a break, from channel 1 on.
HRESULT BuildScanConverter(const CRawDataStreamCollection& collection) {
  const auto& ptrStmRetTime = collection.Get<CRawDataStreamRetentionTime>();
  const auto& ptrStmCentroidIdx = collection.Get<CRawDataStreamCentroidIndex>();
  const auto& ptrStmCentroidIdxSW = collection.Get<CRawDataStreamCentroidIndexSW>();
  const auto& ptrStmEventInfo = collection.Get<CRawDataStreamEventInformation>();
  const auto& ptrStmScanConverter = collection.Get<CRawDataStreamScanConverter>();
  ZERN_TRY_FOR(kCreateIntegratingStreamsData,
               "ptrStmScanConverter->InitialAllocate(ptrStmCentroidIdxSW->GetMaxSWScanNo())",
               ptrStmScanConverter->InitialAllocate(ptrStmCentroidIdxSW->GetMaxSWScanNo()));

  ScanConverterInfo channels;
  std::pair<uint32_t, uint16_t> channelsLoopAndEvent;
  for (uint32_t scanNo = 1; scanNo <= ptrStmRetTime->GetScanCount(); ++scanNo) {
    const uint32_t indexNo = ptrStmRetTime->GetIndexNo(scanNo, SpectrumDataType_Centroid);
    const std::optional<CentroidIndexSWInfo> swInfo = ptrStmCentroidIdxSW->GetIndexInfo(indexNo);
    if (!swInfo) continue;

    ScanConverterInfo data = {scanNo, scanNo};
    if (swInfo->channel_no > 0) {
      const std::pair loopAndEvent(ptrStmCentroidIdx->GetLoopNo(indexNo), swInfo->sw_event_no);
      if (swInfo->channel_no > 1) {
        if (loopAndEvent != channelsLoopAndEvent || scanNo != channels.last_fw_scan_no + 1) continue;
        data.first_fw_scan_no = channels.first_fw_scan_no;
      }
      channels = data;
      channelsLoopAndEvent = loopAndEvent;
      const uint32_t channelCount = ptrStmEventInfo->GetChannelCount(static_cast<int16_t>(swInfo->sw_event_no));
      if (scanNo - data.first_fw_scan_no + 1 != channelCount) continue;
    }
    const uint32_t swScanNo = swInfo->sw_scan_index + 1;
    ZERN_TRY_FOR(kCreateIntegratingStreamsData, "ptrStmScanConverter->SetScanInfo(swScanNo, data)",
                 ptrStmScanConverter->SetScanInfo(swScanNo, data));
  }
  return S_OK;
}

}  // namespace

HRESULT CRawDataStreamController::Tidy(const MapStreamInfo& mapStreamInfo) {
  ZERN_TRY(m_ptrCollection->Tidy(mapStreamInfo));
  // A stored run has its SW side already. Built anew from streams that are not loaded, it would come out empty.
  if (!m_ptrCollection->HoldsAcquisition()) return S_OK;

  ZERN_TRY(CreateIntegratingStreamsData());
  ZERN_TRY(CreateStatusSWStreamData());
  return S_OK;
}

HRESULT CRawDataStreamController::CreateIntegratingStreamsData() {
  if (m_ptrCollection->Get<CRawDataStreamRetentionTime>()->GetLastIndexNo(SpectrumDataType_Centroid) == 0)
    return S_FALSE;
  ZERN_RETURN_IF_FAILED(BuildCentroidIndexSW(*m_ptrCollection));
  return BuildScanConverter(*m_ptrCollection);
}

HRESULT CRawDataStreamController::CreateStatusSWStreamData() {
  const auto& ptrStmStatusSW = m_ptrCollection->Get<CRawDataStreamStatusSW>();
  const auto& ptrStmStatus = m_ptrCollection->Get<CRawDataStreamStatus>();
  const auto& ptrStmRetTime = m_ptrCollection->Get<CRawDataStreamRetentionTime>();
  const auto& ptrStmCentroidIdxSW = m_ptrCollection->Get<CRawDataStreamCentroidIndexSW>();
  const auto& ptrStmEventInfo = m_ptrCollection->Get<CRawDataStreamEventInformation>();
  const auto& ptrStmScanConverter = m_ptrCollection->Get<CRawDataStreamScanConverter>();
  ZERN_TRY(ptrStmStatusSW->InitialAllocate(ptrStmEventInfo->GetSWEventTotalCount()));

  std::vector<int16_t> fwEventNos;
  for (uint32_t swScanNo = 1, count = ptrStmScanConverter->GetScanCount(); swScanNo <= count; ++swScanNo) {
    const uint32_t topScanNo = ptrStmScanConverter->GetScanInfo(swScanNo).first_fw_scan_no;
    const auto swInfo =
        ptrStmCentroidIdxSW->GetIndexInfo(ptrStmRetTime->GetIndexNo(topScanNo, SpectrumDataType_Centroid));
    if (!swInfo) continue;

    const auto swEventNo = static_cast<int16_t>(swInfo->sw_event_no);
    ptrStmEventInfo->GetFWEventInfo(fwEventNos, swEventNo);
    const StatusSWData statusData = {.segmentNo = ptrStmStatus->GetSegmentNo(fwEventNos.front()),
                                     .swEventNo = swEventNo,
                                     .retentionTime = ptrStmRetTime->GetRetentionTime(topScanNo),
                                     .swScanNo = swScanNo};
    ZERN_TRY(ptrStmStatusSW->AddStatusData(statusData, SpectrumDataType_Centroid));
    if (swInfo->channel_no == 0 && ptrStmRetTime->GetIndexNo(topScanNo, SpectrumDataType_Profile) != 0)
      ZERN_TRY(ptrStmStatusSW->AddStatusData(statusData, SpectrumDataType_Profile));
  }
  return S_OK;
}
