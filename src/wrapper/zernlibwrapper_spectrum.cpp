// Single, averaged and background-subtracted spectra: from the host's request to its record.

#include "ZERNParameters.pb.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "reader/zernspectrumcondition.h"
#include "wrapper/methodlookup.h"
#include "wrapper/spectrumconversion.h"
#include "wrapper/spectrumpostprocessing.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {

// Turns the time into a scan number and goes on as for a request by number. A scan number of 0
// means that no scan was found, and the host gets an empty record with S_FALSE.
HRESULT ZERNLibWrapper::ZERNRawData_GetSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, int32_t retTime, int16_t eventNo,
                                                uint16_t polarity, bool profile) {
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo));
  ZERN_CHECK_ARG(IsValid(ZERNPolarity{polarity}));

  uint32_t scanNo = 0;
  ZERN_TRY(ZERNRawData_RTimeToScan(scanNo, retTime, eventNo));
  if (scanNo == 0) return HandOutEmptySpectrum(massSpec, eventNo, __PRETTY_FUNCTION__);
  return HandOutScan(massSpec, scanNo, eventNo, polarity, profile, __PRETTY_FUNCTION__);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetSpectrumByScanNo(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint32_t scanNo,
                                                        uint16_t polarity, bool profile) {
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_CHECK_ARG(IsValid(ZERNPolarity{polarity}));

  // The event is not known from a scan number alone, so 0 is passed, and an empty record then
  // names no event and no segment.
  return HandOutScan(massSpec, scanNo, 0, polarity, profile, __PRETTY_FUNCTION__);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetSpcListSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                       const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                       uint16_t polarity, int16_t nSubtractInfoNum,
                                                       const ZERNLIB_S_SPEC_SUBTRACT_INFO* pSubtractInfo,
                                                       bool profile) {
  ZERN_CHECK_ARG(IsValid(ZERNPolarity{polarity}));
  // A count of 0 allows a null pointer, a positive count needs a real one, and a negative count is
  // refused before it becomes the size of the span.
  ZERN_CHECK_ARG(nSubtractInfoNum == 0 || (nSubtractInfoNum > 0 && pSubtractInfo));

  const SubtractInfos subtractInfos(pSubtractInfo, nSubtractInfoNum);
  std::optional<CZERNSpectrumCondition> condition;
  ZERN_TRY(ZERNRawData_ConvertToSpectrumCondition(condition, massSpecList, subtractInfos));
  // No scan was found at the requested place, so there is nothing to read. The empty record still
  // carries the requested event.
  if (!condition) return HandOutEmptySpectrum(massSpec, massSpecList.event_no, __PRETTY_FUNCTION__);
  if (!profile) condition->NotUseProfile();

  const HRESULT hr = ReadSpectrum(massSpec, polarity, *condition, subtractInfos, __PRETTY_FUNCTION__);
  // ReadSpectrum leaves massSpec alone when it returns S_FALSE, so the empty record has to be made
  // here.
  return hr == S_FALSE ? HandOutEmptySpectrum(massSpec, massSpecList.event_no, __PRETTY_FUNCTION__) : hr;
}

// Tries the short road if it is bound and takes the long road through ReadSpectrum otherwise. The
// first scan goes the long way in either case, because binding happens only after a long read that
// succeeded.
HRESULT ZERNLibWrapper::HandOutScan(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint32_t scanNo, int16_t eventNoIfEmpty,
                                    uint16_t polarity, bool profile, const char* operation) {
  ZERN_TRY_FOR(operation, "ZERNRawData_GetDefaultSpectrumInterpretationParameter()",
               ZERNRawData_GetDefaultSpectrumInterpretationParameter());
  if (m_spectrumRoad == SpectrumRoad::kShort && m_ptrSingleScans) {
    bool handedOut = false;
    ZERN_TRY_FOR(operation, "HandOutScanOnShortRoad(handedOut, massSpec, scanNo, polarity, profile, operation)",
                 HandOutScanOnShortRoad(handedOut, massSpec, scanNo, polarity, profile, operation));
    // If the flag is still false, the short road has declined this scan without an error, and the
    // long road answers it.
    if (handedOut) return S_OK;
  }
  CZERNSpectrumCondition condition(CZERNSpectrumCondition::SpectrumType_Single, SpectrumScanNo(scanNo),
                                   m_interpretParam);
  if (!profile) condition.NotUseProfile();

  const HRESULT hr = ReadSpectrum(massSpec, polarity, condition, {}, operation);
  // Only now, so that the preparations fail, once or always, as they would without the short road.
  if (m_spectrumRoad == SpectrumRoad::kShort && SUCCEEDED(hr)) static_cast<void>(BindSingleScans(operation));
  return hr == S_FALSE ? HandOutEmptySpectrum(massSpec, eventNoIfEmpty, operation) : hr;
}

// Prepares the reader of the short road, at most once successfully. HandOutScan ignores the
// result, so a failure here does not spoil the spectrum already read: later scans keep to the long
// road and try to bind again.
HRESULT ZERNLibWrapper::BindSingleScans(const char* operation) {
  if (m_ptrSingleScans) return S_FALSE;
  CZERNSpectrumExtendData extendData;
  // The polarity has no influence here, because only the pulse frequency is taken from extendData.
  ZERN_RETURN_IF_FAILED(PrepareRequest(extendData, ZERN_POLARITY_POSI, operation));
  // HandOutScanOnShortRoad uses the method and m_spcForm without loading them. Both must therefore
  // be in place before the reader is bound.
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetZERNParameters());
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetMassSpcFormStream());
  return m_ptrRawDataLibMain->BindSingleScanReader(m_ptrSingleScans, m_streamMap, m_interpretParam,
                                                   extendData.GetPulserFrequency());
}

// Must run only after BindSingleScans has succeeded. It sets handedOut only once massSpec is
// filled, and S_OK with handedOut false asks the caller to take the long road.
HRESULT ZERNLibWrapper::HandOutScanOnShortRoad(bool& handedOut, ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint32_t scanNo,
                                               uint16_t polarity, bool profile, const char* operation) {
  handedOut = false;
  CZERNRawDataLibMain::StoredSingleScan scan;
  const HRESULT hr = m_ptrSingleScans->Read(scan, scanNo, static_cast<ZERNPolarity>(polarity), profile);
  // Failures go back to the caller, but S_FALSE only means that this reader has no answer, so it
  // becomes a decline.
  if (hr != S_OK) return FAILED(hr) ? hr : S_OK;
  // The long road asks the method about the event of the index, and cuts the record to the range of its own.
  const SpectrumEvent indexEvent = FindSpectrumEvent(scan.indexEventNo);
  const SpectrumEvent recordEvent = FindSpectrumEvent(scan.description.m_eventNo);
  // A dependent event needs its precursor m/z, which the long road adds in
  // ZERNRawData_GetSpectrumDataByCondition. An event that is unknown or has no mass range is left
  // to the long road too, which reports the error.
  if (!indexEvent.isKnown || indexEvent.isDependent || !recordEvent.range) return S_OK;

  OwnedMassSpec record;
  ZERN_TRY_FOR(operation,
               "ZERNRawData_ConvertStoredScan(*record, scan, HydrogenCompensation(m_spcForm), *recordEvent.range)",
               ZERNRawData_ConvertStoredScan(*record, scan, HydrogenCompensation(m_spcForm), *recordEvent.range));
  // The hydrogen compensation and the mass range went into the conversion above, so only the last
  // two steps of ZERNRawData_AdjustMassSpectrum remain, in the same order.
  ZERNRawData_AdjustMassSpectrumIntensity(*record);
  ZERNRawData_ConvertMassSpectrumBySpectrumFormat(*record, m_spcForm);
  massSpec = record.Release();
  handedOut = true;
  return S_OK;
}

// Looks up what the short road needs to know of an event and keeps the answer, so that scans of
// the same event do not search the method again. Failed lookups are kept as well, so the method
// must be loaded before the first call.
ZERNLibWrapper::SpectrumEvent ZERNLibWrapper::FindSpectrumEvent(int16_t eventNo) {
  // Only numbers from 1 to kKeptSpectrumEvents are kept. Others are looked up anew, so an odd
  // event number can neither index below the vector nor make it grow without bound.
  const bool isKept = eventNo > 0 && eventNo <= kKeptSpectrumEvents;
  if (isKept && std::cmp_less(eventNo, m_spectrumEvents.size()) && m_spectrumEvents[eventNo])
    return *m_spectrumEvents[eventNo];

  SpectrumEvent event;
  const ZERN::EventParam* pEventParam = nullptr;
  event.isKnown = SUCCEEDED(ZERNRawData_GetEventParam(pEventParam, *m_ptrZernParameters, eventNo));
  // pEventParam is set only if the lookup succeeded, so isKnown has to be tested first.
  event.isDependent = event.isKnown && pEventParam->dda_parent_keyid() != 0;
  int32_t startMass = 0;
  int32_t endMass = 0;
  if (SUCCEEDED(ZERNRawData_GetMassRange(startMass, endMass, *m_ptrZernParameters, eventNo)))
    event.range = ZERN::MzRange(MassToNmz(startMass), MassToNmz(endMass));
  if (!isKept) return event;

  // The event number is the index itself: event 5 in an empty vector makes six entries, of which 0
  // to 4 stay empty until they are looked up.
  if (std::cmp_greater_equal(eventNo, m_spectrumEvents.size())) m_spectrumEvents.resize(eventNo + 1);
  m_spectrumEvents[eventNo] = event;
  return event;
}

// Builds the record in a local, so massSpec is unchanged if the segment cannot be found. Success
// is S_FALSE, which tells the host that the record holds no spectrum.
HRESULT ZERNLibWrapper::HandOutEmptySpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, int16_t eventNo,
                                             const char* operation) {
  ZERNLIB_S_ZERN_MASS_SPEC empty = {};
  ZERN_TRY_FOR(operation, "ZERNRawData_GetEmptyS_MASS_SPEC(empty, eventNo)",
               ZERNRawData_GetEmptyS_MASS_SPEC(empty, eventNo));
  massSpec = empty;
  return S_FALSE;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetEmptyS_MASS_SPEC(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, int16_t eventNo) {
  massSpec.event_no = eventNo;
  // An event number of 0 or less has no segment to look up, so the method is not needed and cannot
  // fail the request.
  if (eventNo > 0) {
    ZERN_TRY(ZERNRawData_GetZERNParameters());
    massSpec.segment_no = GetSegmentNoOfEvent(*m_ptrZernParameters, eventNo);
  }
  massSpec.state = ZERNLIB_SPEC_STATE_EMPTY;
  return S_OK;
}

// Reads, converts and adjusts one spectrum. massSpec is written only on S_OK; for S_FALSE the
// callers decide what to hand out.
HRESULT ZERNLibWrapper::ReadSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint16_t polarity,
                                     const CZERNSpectrumCondition& specCondition, SubtractInfos subtractInfos,
                                     const char* operation) {
  CZERNMassSpecData specData;
  const HRESULT hr = ZERNRawData_GetSpectrumDataByCondition(specData, polarity, specCondition);
  if (hr != S_OK) return ZERN_LOGGED_FOR(operation, "hr", hr);

  // Holds the record while it is converted and adjusted, so a step that fails does not pass a
  // half-finished spectrum to the host.
  OwnedMassSpec record;
  ZERN_TRY_FOR(operation, "ZERNRawData_ConvertMassSpec(*record, specData, subtractInfos)",
               ZERNRawData_ConvertMassSpec(*record, specData, subtractInfos));
  ZERN_TRY_FOR(operation, "ZERNRawData_AdjustMassSpectrum(*record)", ZERNRawData_AdjustMassSpectrum(*record));
  massSpec = record.Release();
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetSpectrumDataByCondition(CZERNMassSpecData& specData, uint16_t polarity,
                                                               const CZERNSpectrumCondition& specCondition) {
  CZERNSpectrumExtendData extendData;
  // Has to come first: it sets the calibration and the interpretation parameters, and it loads the
  // stream information that the queries below use.
  ZERN_TRY(PrepareRequest(extendData, polarity, __PRETTY_FUNCTION__));
  const HRESULT hr = m_ptrRawDataLibMain->GetMassSpectrumData(specData, m_streamMap, specCondition, extendData);
  if (hr != S_OK) return ZERN_LOGGED(hr);

  int16_t eventNo = 0;
  // The event is found from the single number that value() gives, even for an averaged spectrum,
  // whereas the precursor m/z below is asked for with multi_value().
  ZERN_TRY(m_ptrRawDataLibMain->ScanNoToEventNo(eventNo, m_streamMap, SpectrumDataType::CreateSpectrumDataType(),
                                                specCondition.ScanNo().value()));
  ZERN_TRY(ZERNRawData_GetZERNParameters());
  const ZERN::EventParam* pEventParam = nullptr;
  ZERN_TRY(ZERNRawData_GetEventParam(pEventParam, *m_ptrZernParameters, eventNo));
  // A parent key of 0 means that the event has no precursor, so the spectrum is complete.
  if (pEventParam->dda_parent_keyid() == 0) return S_OK;

  return ZERN_LOGGED(m_ptrRawDataLibMain->GetPrecursorMz(specData, m_streamMap, m_interpretParam,
                                                         specCondition.ScanNo().multi_value(),
                                                         specCondition.ExcludesSaturated()));
}

// Translates the host's request into a condition for the library. If no scan matches, it returns
// S_FALSE and leaves the optional empty, so callers must test the optional before they use it.
HRESULT ZERNLibWrapper::ZERNRawData_ConvertToSpectrumCondition(std::optional<CZERNSpectrumCondition>& condition,
                                                               const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                               SubtractInfos subtractInfos) {
  bool excludes = false;
  ZERN_TRY(ZERNRawData_IsExcludedSaturationSpectrum(excludes));
  ZERN_TRY(ZERNRawData_GetDefaultSpectrumInterpretationParameter());

  const ZERNLIB_S_ZERN_MASS_SPINFO& place = massSpecList.spectrum;
  const bool averages = massSpecList.kind == ZERNLIB_REQUEST_AVERAGED;
  // Only two kinds are known. Another value is refused here, before the choice below would treat
  // it as a single scan.
  if (!averages && massSpecList.kind != ZERNLIB_REQUEST_SINGLE) return ZERN_LOGGED(E_FAIL);
  std::vector<uint32_t> scanNos;
  // An averaged request reads the start and end time of the place, a single one only its retention
  // time.
  ZERN_TRY(averages ? FindScansToAverage(scanNos, place.start_time, place.end_time, massSpecList.event_no,
                                         __PRETTY_FUNCTION__)
                    : FindScanAt(scanNos, place.retention_time, massSpecList.event_no, __PRETTY_FUNCTION__));
  if (scanNos.empty()) return S_FALSE;

  condition.emplace(
      averages ? CZERNSpectrumCondition::SpectrumType_Average : CZERNSpectrumCondition::SpectrumType_Single,
      SpectrumScanNo(std::move(scanNos)), m_interpretParam);
  condition->SetExludeSaturated(excludes);
  // The backgrounds come last because they are added to a condition that must already exist.
  return AddBackgrounds(*condition, massSpecList, subtractInfos);
}

HRESULT ZERNLibWrapper::FindScanAt(std::vector<uint32_t>& scanNos, int32_t retTime, int16_t eventNo,
                                   const char* operation) {
  uint32_t scanNo = 0;
  ZERN_TRY_FOR(operation, "ZERNRawData_RTimeToScan(scanNo, retTime, eventNo)",
               ZERNRawData_RTimeToScan(scanNo, retTime, eventNo));
  // A scan number of 0 gives an empty list and 17 gives a list with just 17. Either way assign
  // drops what the vector held before.
  scanNos.assign(scanNo != 0 ? 1 : 0, scanNo);
  return scanNos.empty() ? S_FALSE : S_OK;
}

// Works in two steps: the scans of the event within the time range are collected first, and the
// library then reduces them according to their DDA information.
HRESULT ZERNLibWrapper::FindScansToAverage(std::vector<uint32_t>& scanNos, int32_t startRT, int32_t endRT,
                                           int16_t eventNo, const char* operation) {
  std::vector<uint32_t> scanNosInRange;
  ZERN_TRY_FOR(operation, "ZERNRawData_RTimesToScans(scanNosInRange, startRT, endRT, eventNo)",
               ZERNRawData_RTimesToScans(scanNosInRange, startRT, endRT, eventNo));
  return ZERN_LOGGED_FOR(operation, "ZERNRawData_ExtractScansAlongDDAInfo(scanNos, std::move(scanNosInRange))",
                         ZERNRawData_ExtractScansAlongDDAInfo(scanNos, std::move(scanNosInRange)));
}

HRESULT ZERNLibWrapper::ZERNRawData_ExtractScansAlongDDAInfo(std::vector<uint32_t>& vectorExtractScanNo,
                                                             std::vector<uint32_t> vectorScanNo) {
  // The library looks the scans up through m_streamMap, so the stream information must be loaded
  // before.
  ZERN_TRY(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->ExtractScansAlongDDAInfo(vectorExtractScanNo, m_streamMap, std::move(vectorScanNo));
}

// Takes the setting from the stored spectrum format. If none is stored, the value that m_spcForm
// already holds counts.
HRESULT ZERNLibWrapper::ZERNRawData_IsExcludedSaturationSpectrum(bool& excludes) {
  ZERN_TRY(ZERNRawData_GetMassSpcFormStream());
  excludes = m_spcForm.exclude_saturated != 0;
  return S_OK;
}

// Expects a converted record, because massSpec.event_no selects the mass range in the method. An
// event without a range fails the request before the record is changed.
HRESULT ZERNLibWrapper::ZERNRawData_AdjustMassSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec) {
  ZERN_TRY(ZERNRawData_GetMassSpcFormStream());
  ZERN_TRY(ZERNRawData_GetZERNParameters());
  int32_t startMass = 0;
  int32_t endMass = 0;
  ZERN_TRY(ZERNRawData_GetMassRange(startMass, endMass, *m_ptrZernParameters, massSpec.event_no));

  ZERNRawData_AdjustMassSpectrumHighPrecisionMZRange(massSpec, m_spcForm, {MassToNmz(startMass), MassToNmz(endMass)});
  ZERNRawData_AdjustMassSpectrumIntensity(massSpec);
  ZERNRawData_ConvertMassSpectrumBySpectrumFormat(massSpec, m_spcForm);
  return S_OK;
}

}  // namespace IOModuleZERN
