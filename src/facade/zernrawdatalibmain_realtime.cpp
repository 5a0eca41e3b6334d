// The view of a run while it is acquired: each firmware (FW) spectrum as part of a software (SW) acquisition.

#include "acquisition/firmwarecodes.h"
#include "acquisition/zernacquisitiondataextract.h"
#include "facade/zernrawdatalibmainimpl.h"
#include "spectrum/zernmassspecdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "units/intensity.h"

using ZERN::Nmz;
using ZERN::Tof;
using ZERN::TofRange;

namespace {

// The two modes share one path: a spectrum in either is reduced to a single point and gathered
// with the other channels of its SW event. Spectra in other modes are passed on whole.
bool IsChannel(const IZERNDeviceAcquisitionData& acqData) { return acqData.IsMRMMode() || acqData.IsSIMMode(); }

// The parameter has 64 bits because a sum over a window can outgrow the 32-bit intensities it is
// made of: two points of 3,000,000,000 give 6,000,000,000, which must arrive here unwrapped before
// it is narrowed to int32_t.
int32_t ClampIntensity(uint64_t intensity) { return ZERN::CIntensitySum(intensity).ToIntensityData().GetValue(); }

}  // namespace

/// The operation that GatherChannel and GetChannelTofsForRunning serve, for their log lines.
constexpr const char* kMakeSWAcquisitionData = "CZERNRawDataLibMain::MakeSWAcquisitionData";

// Replaces an earlier converter together with the scan count and the gathered spectra it held.
// MakeSWAcquisitionData checks for a converter, so this has to be called before the first spectrum
// of a run.
HRESULT CZERNRawDataLibMain::CreateSWAcqDataConverter(
    const std::vector<std::pair<int16_t, int16_t>>& swEventChannelInfos) {
  m_pImpl->m_ptrSWAcqDataConverter = std::make_unique<CSWAcqDataConverter>(swEventChannelInfos);
  return S_OK;
}

// May be called twice, since resetting an empty pointer does nothing. Afterwards
// MakeSWAcquisitionData fails its invariant check until a new converter is created.
HRESULT CZERNRawDataLibMain::DestroySWAcqDataConverter() {
  m_pImpl->m_ptrSWAcqDataConverter.reset();
  return S_OK;
}

// Returns the SW event number, the first half of the pair whose second half GatherChannel uses as
// the channel number. A null pointer gives 0 instead of an HRESULT, as the return type has no room
// for an error.
int16_t CZERNRawDataLibMain::GetEventNoFromAcqData(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData) {
  ZERN_CHECK_ARG_OR_AS("ptrIAcqData != 0", ptrIAcqData, 0);
  return m_pImpl->Controller().GetSWEventInfoForRunning(ptrIAcqData->GetEventNo()).first;
}

// S_OK means that ptrISWAcqData was filled. S_FALSE, a success code, means that this spectrum
// completed no SW acquisition: it was a channel's profile, or its event still waits for other
// channels. Callers therefore have to compare with S_OK and not merely test for success.
HRESULT CZERNRawDataLibMain::MakeSWAcquisitionData(RealtimeAcquisitionDataPtr& ptrISWAcqData,
                                                   const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                                   int16_t segmentNo, const CZERNSpectrumExtendData& extendData) {
  ZERN_CHECK_ARG_PTR(ptrIAcqData);
  ZERN_CHECK_ARG(segmentNo > 0);
  ZERN_CHECK_INVARIANT_PTR(m_pImpl->m_ptrSWAcqDataConverter);
  if (IsChannel(*ptrIAcqData)) {
    // A channel's point is summed from centroid data, so its profile is turned away before it can
    // touch the gathered spectra or the scan count.
    if (ptrIAcqData->IsDataTypeProfile()) return S_FALSE;
    return GatherChannel(ptrISWAcqData, ptrIAcqData, segmentNo, extendData);
  }

  // A profile spectrum shares the number of the centroid spectrum before it.
  if (!ptrIAcqData->IsDataTypeProfile())
    ZERN_TRY(m_pImpl->m_ptrSWAcqDataConverter->IncrementSWScanNo(ptrIAcqData->GetScanNo()));
  RealtimeAcquisitionDataPtr ptrIRealtimeAcqData;
  // The TOF arguments are left to their defaults, because the branch for whole spectra does not
  // read them.
  ZERN_TRY(m_pImpl->CreateAcquisitionDataExtract(ptrIRealtimeAcqData, ptrIAcqData, segmentNo));
  ZERN_TRY(m_pImpl->m_ptrSWAcqDataConverter->ConvertAcqData(ptrISWAcqData, ptrIRealtimeAcqData));
  return S_OK;
}

// Registers the spectrum under its SW event and channel, and builds the SW acquisition once the
// converter reports the event as gathered. If that happens at the third spectrum, the first two
// calls return S_FALSE and the third returns S_OK.
HRESULT CZERNRawDataLibMain::GatherChannel(RealtimeAcquisitionDataPtr& ptrISWAcqData,
                                           const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                           int16_t segmentNo, const CZERNSpectrumExtendData& extendData) {
  Tof targetTof;
  TofRange integratingRange;
  // Runs before the converter is touched, so a failed lookup or calibration leaves the spectra
  // gathered so far as they were. The callee has its own log lines under the caller's name.
  ZERN_RETURN_IF_FAILED(m_pImpl->GetChannelTofsForRunning(targetTof, integratingRange, *ptrIAcqData, extendData));

  const auto [swEventNo, channelNo] = m_pImpl->Controller().GetSWEventInfoForRunning(ptrIAcqData->GetEventNo());
  // Channels of different loops must not end up in one SW spectrum. If the event still holds two
  // channels of loop 7 when one of loop 8 arrives, those two are dropped and gathering starts
  // again with loop 8. The loop is compared only when something is held.
  if (m_pImpl->m_ptrSWAcqDataConverter->HasFWAcqData(swEventNo) &&
      !m_pImpl->m_ptrSWAcqDataConverter->IsSameLoopNo(swEventNo, ptrIAcqData->GetLoopNo()))
    ZERN_TRY_FOR(kMakeSWAcquisitionData, "m_pImpl->m_ptrSWAcqDataConverter->ClearFWAcqData(swEventNo)",
                 m_pImpl->m_ptrSWAcqDataConverter->ClearFWAcqData(swEventNo));

  RealtimeAcquisitionDataPtr ptrIRealtimeAcqData;
  ZERN_TRY_FOR(
      kMakeSWAcquisitionData,
      "m_pImpl->CreateAcquisitionDataExtract(ptrIRealtimeAcqData, ptrIAcqData, segmentNo, targetTof, integratingRange)",
      m_pImpl->CreateAcquisitionDataExtract(ptrIRealtimeAcqData, ptrIAcqData, segmentNo, targetTof, integratingRange));
  ZERN_TRY_FOR(kMakeSWAcquisitionData,
               "m_pImpl->m_ptrSWAcqDataConverter->RegistFWAcqData(swEventNo, channelNo, ptrIRealtimeAcqData)",
               m_pImpl->m_ptrSWAcqDataConverter->RegistFWAcqData(swEventNo, channelNo, ptrIRealtimeAcqData));
  if (!m_pImpl->m_ptrSWAcqDataConverter->IsGatherAcqData(swEventNo)) return S_FALSE;

  // Counted only once the event is gathered, so a loop dropped halfway uses up no SW scan number.
  ZERN_TRY_FOR(kMakeSWAcquisitionData, "m_pImpl->m_ptrSWAcqDataConverter->IncrementSWScanNoForMRM(swEventNo)",
               m_pImpl->m_ptrSWAcqDataConverter->IncrementSWScanNoForMRM(swEventNo));
  ZERN_TRY_FOR(kMakeSWAcquisitionData, "m_pImpl->m_ptrSWAcqDataConverter->AggregateAcqData(ptrISWAcqData, swEventNo)",
               m_pImpl->m_ptrSWAcqDataConverter->AggregateAcqData(ptrISWAcqData, swEventNo));
  return S_OK;
}

// The method settings are in m/z but the spectra are in TOF, so the target and both window ends
// are converted here. Polarity and pulser frequency come from extendData, not from the spectrum,
// and have to match it. On failure some outputs may already be set.
HRESULT CZERNRawDataLibMain::Impl::GetChannelTofsForRunning(Tof& targetTof, TofRange& integratingRange,
                                                            const IZERNDeviceAcquisitionData& acqData,
                                                            const CZERNSpectrumExtendData& extendData) const {
  const int16_t fwEventNo = acqData.GetEventNo();
  Nmz precursorMz, productMz, integStartMz, integEndMz;
  ZERN_TRY_FOR(kMakeSWAcquisitionData, "m_controller.GetTransitionForRunning(precursorMz, productMz, fwEventNo)",
               m_controller.GetTransitionForRunning(precursorMz, productMz, fwEventNo));
  ZERN_TRY_FOR(kMakeSWAcquisitionData,
               "m_controller.GetIntegratingRangeForRunning(integStartMz, integEndMz, fwEventNo)",
               m_controller.GetIntegratingRangeForRunning(integStartMz, integEndMz, fwEventNo));

  const CMassCalibrationController* ptrMassCalibrationController = &m_calibration;
  const ZERNPolarity polarity = extendData.GetPolarity();
  const ZERNPulseFrequency pulseFrequency = extendData.GetPulserFrequency();
  // In MRM the detector sees the product ion. In SIM nothing is fragmented, so the precursor is
  // itself the ion measured.
  if (acqData.IsMRMMode())
    ZERN_TRY_FOR(kMakeSWAcquisitionData,
                 "ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, productMz, targetTof)",
                 ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, productMz, targetTof));
  else
    ZERN_TRY_FOR(kMakeSWAcquisitionData,
                 "ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, precursorMz, targetTof)",
                 ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, precursorMz, targetTof));
  ZERN_TRY_FOR(kMakeSWAcquisitionData,
               "ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, integStartMz, integratingRange.first)",
               ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, integStartMz, integratingRange.first));
  ZERN_TRY_FOR(kMakeSWAcquisitionData,
               "ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, integEndMz, integratingRange.second)",
               ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, integEndMz, integratingRange.second));
  return S_OK;
}

// For a profile spectrum the extract carries default mass spectrum data, and only the device data
// behind ptrIAcqData has content.
HRESULT CZERNRawDataLibMain::Impl::CreateAcquisitionDataExtract(
    RealtimeAcquisitionDataPtr& ptrIRealtimeAcqData, const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
    int16_t segmentNo, Tof targetTof, TofRange integratingRange) const {
  CZERNMassSpecData massSpecData;
  if (!ptrIAcqData->IsDataTypeProfile())
    ZERN_TRY(CreateMassSpecDataForRealtime(massSpecData, ptrIAcqData, segmentNo, targetTof, integratingRange));
  ptrIRealtimeAcqData = std::make_shared<CZERNAcquisitionDataExtract>(ptrIAcqData, std::move(massSpecData));
  return S_OK;
}

// Expects fresh massSpecData, because points are appended to whatever it holds. Event numbers are
// translated to SW here, while the points stay in TOF.
HRESULT CZERNRawDataLibMain::Impl::CreateMassSpecDataForRealtime(
    CZERNMassSpecData& massSpecData, const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData, int16_t segmentNo,
    Tof targetTof, TofRange integratingRange) const {
  using namespace ZERNSpecChromData;
  massSpecData.m_segmentNo = segmentNo;
  massSpecData.m_kind = SpectrumKind_Single;
  massSpecData.m_eventNo = m_controller.GetSWEventInfoForRunning(ptrIAcqData->GetEventNo()).first;
  massSpecData.m_extendedValue = ptrIAcqData->GetExtendedValue();
  massSpecData.m_retentionTime = ZERN::Msec(ptrIAcqData->GetRetentionTime()).value();

  std::vector<Tof> tofs;
  std::vector<uint32_t> intensities;
  bool isSaturated = false;
  uint32_t scanNo = 0;
  // The two vectors run in parallel: the loops below use one index for both and take the length
  // from tofs.
  ZERN_TRY(ptrIAcqData->GetSpectrumData(tofs, intensities, isSaturated, scanNo, 0));

  const AnalysisMode mode = ZERN::AnalysisModeFromFirmware(ptrIAcqData->GetAcqMode());
  massSpecData.m_centroidSaturated = isSaturated;
  massSpecData.m_polarity = static_cast<Polarity>(ptrIAcqData->GetPolarity());
  massSpecData.m_ionMode = ZERN::IonModeFromFirmware(ptrIAcqData->GetIonMode());
  massSpecData.m_acquisitionMode = mode == AnalysisMode_OtherScan ? AnalysisMode_None : mode;

  // Both window ends count. With a window of 100 to 200, TOFs 90, 100, 150, 210 and intensities 5,
  // 7, 8, 9, the sum is 7 + 8 = 15.
  if (IsChannel(*ptrIAcqData)) {
    uint64_t sum = 0;
    for (size_t i = 0; i < tofs.size(); ++i)
      if (integratingRange.first <= tofs[i] && tofs[i] <= integratingRange.second) sum += intensities[i];
    // The point is placed at the target TOF, not at a measured peak, and is added even when
    // nothing fell into the window. A silent channel thus still yields one point, built from a sum
    // of 0.
    massSpecData.AddCentroidData({.tof = targetTof.value(), .intensity = ClampIntensity(sum)});
    massSpecData.UpdateBasePeakIntensity(ClampIntensity(sum));
    massSpecData.m_basePeakTof = targetTof.value();
  } else {
    ZERN_TRY(massSpecData.ReserveCentroid(tofs.size()));
    for (size_t i = 0; i < tofs.size(); ++i)
      massSpecData.AddCentroidData({.tof = tofs[i].value(), .intensity = ClampIntensity(intensities[i])});
    // The base peak is taken from the device data instead of being searched for among the points
    // just added.
    massSpecData.UpdateBasePeakIntensity(ClampIntensity(ptrIAcqData->GetBasePeakIntensity()));
    massSpecData.m_basePeakTof = ptrIAcqData->GetBasePeakTof().value();
  }
  return S_OK;
}
