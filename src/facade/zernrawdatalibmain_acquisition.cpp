// Writing a run, and looking after the streams as a whole.

#include "facade/zernrawdatalibmainimpl.h"

// Passes the setup, the writing and the upkeep of a run's streams on to the stream controller
// behind m_pImpl and hands its answers back. Little is decided here: the FW event count is chosen
// before stream objects are made, the DDA survey list is spread from SW events to FW events, and a
// stream's version is tested before the controller is initialized. Where a method takes a
// MapStreamInfo, it goes to the controller unchanged. The DDA step reads the controller's event
// information for the running acquisition, so that information has to be in place first.
HRESULT CZERNRawDataLibMain::CreateStreamObjects(int16_t totalSWEvent, uint32_t ddaCount, uint32_t dataPointNum) {
  // A FW count below 1 falls back to the SW count, which amounts to one FW event for each SW
  // event. With totalSWEvent 3, a FW count of 0 passes on 3 and 3, while a FW count of 5 passes on
  // 5 and 3.
  const int16_t totalFWEvent = m_pImpl->Controller().GetFWEventTotalCountForRunning();
  return m_pImpl->Controller().CreateStreamObjects(totalFWEvent < 1 ? totalSWEvent : totalFWEvent, totalSWEvent,
                                                   ddaCount, dataPointNum);
}

// Entry i of the input belongs to SW event i + 1 and names its survey event as a SW number; the
// controller gets one entry per FW event, holding a FW number. If SW event 1 has FW events 1 and
// 2, and SW event 2 has FW event 3, the input {0, 1} becomes {0, 0, 1}.
HRESULT CZERNRawDataLibMain::InitializeDDA(const std::vector<int16_t>& vectorSurveyEventNo) {
  CRawDataStreamController& controller = m_pImpl->Controller();
  std::vector<int16_t> surveyOfFWEvent;
  int16_t swEventNo = 0;
  for (const int16_t surveyEventNo : vectorSurveyEventNo) {
    // Zero names no survey event and is kept without a lookup. Another number is replaced by the
    // first FW event of that SW event.
    const int16_t topSurveyEventNo =
        surveyEventNo == 0 ? int16_t{0} : controller.GetFWEventInfoForRunning(surveyEventNo).front();
    // The increment must run once per entry, even when the survey number is 0, or the FW counts
    // would be taken from the wrong SW events. A SW event without FW events adds nothing.
    surveyOfFWEvent.insert(surveyOfFWEvent.end(), controller.GetFWEventInfoForRunning(++swEventNo).size(),
                           topSurveyEventNo);
  }
  return controller.InitializeDDA(surveyOfFWEvent);
}

HRESULT CZERNRawDataLibMain::LoadStream(IStream* pIStream) {
  // A null stream skips the version test and goes straight to Initialize, which is not given the
  // stream.
  if (pIStream) ZERN_TRY_AS("hr", CRawDataStreamController::IsSupportedVersion(pIStream));
  return m_pImpl->Controller().Initialize();
}

HRESULT CZERNRawDataLibMain::InitializeEventInfo(const std::vector<ZERNEventInformation>& vectorEventInfo) {
  return m_pImpl->Controller().InitializeEventInfo(vectorEventInfo);
}

// The event number is a FW number and is not converted from a SW number here, so a caller holding
// a SW number must translate it first.
HRESULT CZERNRawDataLibMain::SetIntegratingRange(int16_t fwEventNo, ZERN::Nmz integStartMz, ZERN::Nmz integEndMz) {
  return m_pImpl->Controller().SetIntegratingRange(fwEventNo, integStartMz, integEndMz);
}

HRESULT CZERNRawDataLibMain::SetInterfaceType(uint16_t interfaceType) {
  return m_pImpl->Controller().SetInterfaceType(interfaceType);
}

HRESULT CZERNRawDataLibMain::SetPulseFrequency(uint16_t pulseFrequency) {
  return m_pImpl->Controller().SetPulseFrequency(pulseFrequency);
}

HRESULT CZERNRawDataLibMain::SetSumTICRepeatTime(uint32_t repeatTime) {
  return m_pImpl->Controller().SetSumTICRepeatTime(repeatTime);
}

HRESULT CZERNRawDataLibMain::AddAcquisitionData(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                                int16_t segmentNo, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().AddAcquisitionData(ptrIAcqData, segmentNo, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::AddAcquisitionStatus(const CZERNRORefAcqStatusData& acqStatusData,
                                                  const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().AddAcquisitionStatus(acqStatusData, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::AppendAdditionalInfo(const char* pAddInfo, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().AppendAdditionalInfo(pAddInfo, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::NotifyOverflow() { return m_pImpl->Controller().NotifyOverflow(); }

HRESULT CZERNRawDataLibMain::TidyStream(const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().Tidy(mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::CommitStream(const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().Commit(mapStreamInfo);
}

uint64_t CZERNRawDataLibMain::GetAllStreamSize(const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetAllStreamSize(mapStreamInfo);
}

uint16_t CZERNRawDataLibMain::GetAllStreamCheckSum(const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetAllStreamCheckSum(mapStreamInfo);
}

// Both numbers come from the caller and are neither computed nor compared here.
HRESULT CZERNRawDataLibMain::UpdateStreamSizeAndCheckSum(uint64_t streamSize, uint16_t checkSum,
                                                         const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().UpdateStreamSizeAndCheckSum(streamSize, checkSum, mapStreamInfo);
}

void CZERNRawDataLibMain::ReleaseStreamData() { m_pImpl->Controller().ReleaseStreamData(); }

// In contrast to GetAllStreamSize, which returns the bare number, this reports a status, so check
// the HRESULT before using streamSize.
HRESULT CZERNRawDataLibMain::CalculateAllStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().CalculateAllStreamSize(streamSize, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::CalculateAllStreamCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().CalculateAllStreamCheckSum(checkSum, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::GetSavedStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetSavedStreamSize(streamSize, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::GetSavedCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetSavedCheckSum(checkSum, mapStreamInfo);
}

HRESULT CZERNRawDataLibMain::GetInterfaceType(uint16_t& interfaceType, const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().GetInterfaceType(interfaceType, mapStreamInfo);
}

bool CZERNRawDataLibMain::IsOverflow(const MapStreamInfo& mapStreamInfo) {
  return m_pImpl->Controller().IsOverflow(mapStreamInfo);
}

// One answer for the controller as a whole; GetStreamDirtyFlags gives a flag per name instead.
bool CZERNRawDataLibMain::IsStreamDirty() { return m_pImpl->Controller().IsDirty(); }

HRESULT CZERNRawDataLibMain::GetStreamDirtyFlags(std::map<std::u16string, bool>& flags) {
  return m_pImpl->Controller().GetStreamDirtyFlags(flags);
}

void CZERNRawDataLibMain::ClearStreamDirty() { m_pImpl->Controller().ClearStreamDirty(); }
