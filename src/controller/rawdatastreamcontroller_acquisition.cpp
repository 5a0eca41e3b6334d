// What an acquisition stores beside its spectra, and what it asks while it runs.

#include "controller/rawdatastreamcontroller.h"
#include "streams/rawdatastreamacquisitionstatus.h"
#include "streams/rawdatastreamadditionalinformation.h"
#include "streams/rawdatastreamcentroidsumtic.h"

using ZERN::Nmz;

namespace {

// Stands in for the real condition in two argument checks below, each of which tests a single
// stream name with `contains`.
constexpr char kHasStream[] = "CheckStreamInfo(mapStreamInfo, vectorStmName)";

}  // namespace

// Fills the same event information object that the event and transition getters at the end read,
// so their answers depend on this call.
HRESULT CRawDataStreamController::InitializeEventInfo(std::span<const ZERNEventInformation> vectorEventInfo) {
  const auto& ptrStmEventInfo = m_ptrCollection->Get<CRawDataStreamEventInformation>();
  ZERN_TRY(ptrStmEventInfo->AddEventInfo(vectorEventInfo));
  return S_OK;
}

HRESULT CRawDataStreamController::CreateStreamObjects(int16_t totalFWEvent, int16_t totalSWEvent, uint32_t ddaCount,
                                                      uint32_t dataPointNum) {
  return m_ptrCollection->CreateStreamObjects(totalFWEvent, totalSWEvent, ddaCount, dataPointNum);
}

// The range is kept under the firmware event number, and GetIntegratingRangeForRunning asks the
// same status object for it with that number.
HRESULT CRawDataStreamController::SetIntegratingRange(int16_t fwEventNo, Nmz integStartMz, Nmz integEndMz) {
  m_ptrCollection->Get<CRawDataStreamStatus>()->SetIntegratingRange(fwEventNo, integStartMz, integEndMz);
  return S_OK;
}

HRESULT CRawDataStreamController::SetInterfaceType(uint16_t interfaceType) {
  m_ptrCollection->Get<CRawDataStreamStatus>()->SetInterfaceType(interfaceType);
  return S_OK;
}

HRESULT CRawDataStreamController::SetPulseFrequency(uint16_t pulseFrequency) {
  m_ptrCollection->Get<CRawDataStreamStatus>()->SetPulseFrequency(pulseFrequency);
  return S_OK;
}

// The append path compares the repeat of a centroid spectrum with the time kept in this stream and
// scales the TIC when they differ. A change in mid run would therefore leave entries on two
// scales.
HRESULT CRawDataStreamController::SetSumTICRepeatTime(uint32_t repeatTime) {
  m_ptrCollection->Get<CRawDataStreamCentroidSumTIC>()->SetSumTICRepeatTime(repeatTime);
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcquisitionStatus(const CZERNRORefAcqStatusData& acqStatusData,
                                                       const MapStreamInfo& mapStreamInfo) {
  // Checked before the record is converted or written, so the TryFind below looks for a name that
  // is known to be in the map.
  ZERN_CHECK_ARG_AS(kHasStream, mapStreamInfo.contains(STMN_ZERNRAWDATA_ACQUISITIONSTATUS));
  // The converted record is a local whose address goes to the stream object, so it is valid just
  // for the duration of that call.
  const AcqStatusRecord record = AcqStatusRecord::FromFirmware(acqStatusData);
  return m_ptrCollection->Get<CRawDataStreamAcquisitionStatus>()->AddAcquisitionStatus(
      mapStreamInfo.TryFind(STMN_ZERNRAWDATA_ACQUISITIONSTATUS), &record);
}

HRESULT CRawDataStreamController::AppendAdditionalInfo(const char* pAddInfo, const MapStreamInfo& mapStreamInfo) {
  ZERN_CHECK_ARG_PTR(pAddInfo);
  // Both checks stand before the append, so a null text or a map without this stream leaves the
  // stored text as it was.
  ZERN_CHECK_ARG_AS(kHasStream, mapStreamInfo.contains(STMN_ZERNRAWDATA_ADDITIONALINFORMATION));
  return m_ptrCollection->Get<CRawDataStreamAdditionalInformation>()->AppendAdditionalInfo(
      mapStreamInfo.TryFind(STMN_ZERNRAWDATA_ADDITIONALINFORMATION), pAddInfo);
}

// Unlike the setters above, which answer S_OK on their own account, this hands back what the
// status object reports.
HRESULT CRawDataStreamController::NotifyOverflow() {
  return m_ptrCollection->Get<CRawDataStreamStatus>()->NotifyOverflow();
}

std::vector<int16_t> CRawDataStreamController::GetFWEventInfoForRunning(int16_t swEventNo) const {
  // A new list for each call, so nothing of an earlier answer can remain in it.
  std::vector<int16_t> fwEventNos;
  m_ptrCollection->Get<CRawDataStreamEventInformation>()->GetFWEventInfo(fwEventNos, swEventNo);
  return fwEventNos;
}

SWEventInfo CRawDataStreamController::GetSWEventInfoForRunning(int16_t fwEventNo) const {
  return m_ptrCollection->Get<CRawDataStreamEventInformation>()->GetSWEventInfo(fwEventNo);
}

HRESULT CRawDataStreamController::GetTransitionForRunning(Nmz& precursorMz, Nmz& productMz, int16_t fwEventNo) const {
  // The two outputs come first and the event number last. The S_OK below does not tell whether the
  // event has a transition.
  m_ptrCollection->Get<CRawDataStreamEventInformation>()->GetTransition(precursorMz, productMz, fwEventNo);
  return S_OK;
}

HRESULT CRawDataStreamController::GetIntegratingRangeForRunning(Nmz& integStartMz, Nmz& integEndMz,
                                                                int16_t fwEventNo) const {
  // Unpacks the pair in the order start, end, the same order in which SetIntegratingRange hands
  // the two over.
  std::tie(integStartMz, integEndMz) = m_ptrCollection->Get<CRawDataStreamStatus>()->GetIntegratingRange(fwEventNo);
  return S_OK;
}

int16_t CRawDataStreamController::GetFWEventTotalCountForRunning() const {
  return m_ptrCollection->Get<CRawDataStreamEventInformation>()->GetFWEventTotalCount();
}

int16_t CRawDataStreamController::GetSWEventTotalCountForRunning() const {
  return m_ptrCollection->Get<CRawDataStreamEventInformation>()->GetSWEventTotalCount();
}
