// The results of data-dependent acquisition.

#include <algorithm>
#include <map>

#include "controller/rawdatastreamcontroller.h"
#include "dda/zernddaresultdatamanager.h"
#include "firmware/zerndeviceacquisitiondata.h"
#include "reader/tofcorrection.h"
#include "streams/rawdatastreamdda.h"

using ZERN::BoundStreams;
using ZERN::UMsec;

// Builds the result of a dependent scan from acquisition data, and answers queries on the stored
// results: lists with their scaling, precursors, and the scans that were averaged. InitializeDDA
// must run before CreateDDAData, since it supplies the survey event list from which each result
// gets its survey event. The queries load the DDA stream, or bind the scan indexes, from the given
// map before they read. Scan numbers start at 1, and 0 means that there is none.
HRESULT CRawDataStreamController::InitializeDDA(const std::vector<int16_t>& vectorSurveyEventNo) {
  m_vectorSurveyEventNo = vectorSurveyEventNo;
  const auto& ptrStmDDA = m_ptrCollection->Get<CRawDataStreamDDA>();
  return ZERN_LOGGED(ptrStmDDA->InitializeDDA());
}

int16_t CRawDataStreamController::GetSurveyEventNo(int16_t dependentEventNo) const {
  ZERN_CHECK_ARG_OR(dependentEventNo > 0, 0);
  // The list is indexed by event number less one. With {0, 1, 1}, event 3 gives 1, while event 4
  // lies past the end and gives 0.
  return dependentEventNo <= std::ssize(m_vectorSurveyEventNo) ? m_vectorSurveyEventNo[dependentEventNo - 1] : 0;
}

HRESULT CRawDataStreamController::CreateDDAData(std::shared_ptr<CZERNDDAResultProgressData>& ptrDDAData,
                                                const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData) const {
  ZERN_CHECK_ARG_PTR(ptrIAcqData);
  const IZERNDeviceAcquisitionData& scan = *ptrIAcqData;
  // Scans that are not dependent ones are no error: S_FALSE is returned and ptrDDAData is left
  // untouched.
  if (scan.GetAutoMsmsEvent() != IZERNDeviceAcquisitionData::kAutoMsmsDependent) return S_FALSE;

  const ZERN_DDAData_SelectMethod selectMethod{scan.GetSelectMethod()};
  ptrDDAData = std::make_shared<CZERNDDAResultProgressData>();
  ptrDDAData->SetSurveyEventNo(GetSurveyEventNo(scan.GetEventNo()));
  ptrDDAData->SetChargeState(static_cast<uint8_t>(scan.GetChargeState()));
  ptrDDAData->SetMonoIsotopic(scan.IsMonoIsotopic() ? DDAMonoIsotopic_On : DDAMonoIsotopic_Off);
  // Values beyond the last method accepted here are stored as "none" and not passed on as they
  // came.
  ptrDDAData->SetSelectMethod(selectMethod <= DDASelectMethod_Intensity ? selectMethod : DDASelectMethod_None);
  ptrDDAData->SetSelectIndex(scan.GetSelectIndex());

  std::vector<int64_t> mzs;
  std::vector<uint64_t> intensities;
  scan.GetPrecursorMzList(mzs);
  scan.GetPrecursorIntensityList(intensities);
  // The acquisition data counts scans from 0 and the results from 1, so device scan 41 is stored
  // as 42.
  ptrDDAData->SetScanData(scan.GetEventNo(), scan.GetRetentionTime(), scan.GetScanNo() + 1, scan.GetLoopNo(),
                          scan.IsSaturated(), scan.GetBasePeakIntensity(),
                          std::vector<ZERN::Nmz>(mzs.begin(), mzs.end()), intensities);
  ptrDDAData->SetProgressCount(scan.GetProgressCount());
  return S_OK;
}

HRESULT CRawDataStreamController::GetDDAList(CZERNDDAResultDataManager* pManager, const MapStreamInfo& mapStreamInfo,
                                             uint32_t scalingRepeat) {
  ZERN_CHECK_ARG_PTR(pManager);

  std::shared_ptr<CRawDataStreamDDA> ptrStmDDA;
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmDDA, mapStreamInfo));
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));

  // Emptied only after both streams have loaded, so a failed load leaves the manager's earlier
  // results in place.
  pManager->RemoveAllResultData();
  // Each result is copied on purpose: the scaling set below belongs to this request and must not
  // change the list held by the stream. The copy is then moved into the manager.
  for (CZERNDDAResultData result : ptrStmDDA->GetDDAList()) {
    result.m_numerator = scalingRepeat;
    // The denominator is looked up for each result, because the repeat time depends on its survey
    // event.
    result.m_denominator = ptrStmStatus->GetRepeatTime(result.GetSurveyEventNo());
    pManager->AddResultData(std::move(result));
  }
  return S_OK;
}

HRESULT CRawDataStreamController::GetAveragedScanList(std::vector<uint32_t>& scanNos,
                                                      const MapStreamInfo& mapStreamInfo, uint32_t scanNo) {
  std::shared_ptr<CRawDataStreamDDA> ptrStmDDA;
  ZERN_TRY(GetAndLoad(ptrStmDDA, mapStreamInfo));
  return ptrStmDDA->GetAveragedScanList(scanNos, scanNo);
}

HRESULT CRawDataStreamController::GetPrecursorInfo(std::vector<std::pair<ZERN::Nmz, uint64_t>>& precursors,
                                                   int16_t& dependentEventNo, const MapStreamInfo& mapStreamInfo,
                                                   uint32_t scanNo, bool omittedSaturation) {
  std::shared_ptr<CRawDataStreamDDA> ptrStmDDA;
  ZERN_TRY(GetAndLoad(ptrStmDDA, mapStreamInfo));
  return ptrStmDDA->GetPrecursorInfo(precursors, dependentEventNo, scanNo, omittedSaturation);
}

HRESULT CRawDataStreamController::GetDependentAveragedScanList(std::vector<uint32_t>& scanNos,
                                                               const MapStreamInfo& mapStreamInfo, ZERN::Msec startRT,
                                                               ZERN::Msec endRT, int16_t eventNo,
                                                               ZERN::Nmz precursorMz) {
  ZERN_CHECK_ARG(startRT <= endRT);
  ZERN_CHECK_ARG(eventNo > 0);

  scanNos.clear();
  std::shared_ptr<CRawDataStreamDDA> ptrStmDDA;
  ZERN_TRY(GetAndLoad(ptrStmDDA, mapStreamInfo));

  // The limits are converted to the finer unit of the scan times, so that the comparisons below
  // are made in one unit.
  const UMsec start(startRT);
  const UMsec end(endRT);
  // Taken after the stream has loaded and held until the method returns, so the whole walk over
  // the results runs under it.
  const std::scoped_lock settingsLock(ZERN::DDASettings::Mutex);
  // One buffer serves all results and is not cleared here, so GetScanNoAndRetentionTimeList has to
  // replace its contents.
  std::vector<std::pair<uint32_t, UMsec>> scans;
  for (const CZERNDDAResultData& result : ptrStmDDA->GetDDAList()) {
    // Overlap is a test on the result as a whole, so its scans are checked again one by one. For a
    // range of 15 to 30, a result spanning 10 to 20 passes, but its scan at 12 is dropped. Both
    // limits are inclusive.
    if (!result.IsRetentionTimeOverlapped(start, end) || result.GetCommonDependentEventNo() != eventNo ||
        result.GetPrecursorMz() != precursorMz)
      continue;
    result.GetScanNoAndRetentionTimeList(scans);
    for (const auto& [scanNo, retentionTime] : scans)
      if (start <= retentionTime && retentionTime <= end) scanNos.push_back(scanNo);
  }
  std::ranges::sort(scanNos);
  return S_OK;
}

HRESULT CRawDataStreamController::GetParentAveragedScanList(std::vector<uint32_t>& scanNos,
                                                            const MapStreamInfo& mapStreamInfo,
                                                            SpectrumDataType spectrumDataType,
                                                            std::span<const uint32_t> vectorAveragedScan,
                                                            int16_t surveyEventNo) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  ZERN_CHECK_ARG(vectorAveragedScan.size() > 0);
  ZERN_CHECK_ARG(surveyEventNo > 0);

  scanNos.clear();
  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kNavigation, __PRETTY_FUNCTION__));
  for (const uint32_t srcScanNo : vectorAveragedScan) {
    // Checked inside the loop, so a zero further down the list fails the call when scanNos may
    // already hold scans found before it.
    ZERN_CHECK_ARG(srcScanNo > 0);
    uint32_t dstScanNo = 0;
    ZERN_TRY_AS("ScanNoToSameLoopScanNo(dstScanNo, mapStreamInfo, spectrumDataType, srcScanNo, surveyEventNo)",
                ScanNoToSameLoopScanNo(dstScanNo, run, spectrumDataType, srcScanNo, surveyEventNo));
    // A result of 0 means that the loop has no scan of the survey event; such a source scan is
    // skipped without an error.
    if (dstScanNo != 0) scanNos.push_back(dstScanNo);
  }
  std::ranges::sort(scanNos);
  // Several dependent scans of one loop lead to the same survey scan. If 12, 13 and 22 map to 11,
  // 11 and 21, the caller gets 11 and 21. The sort has to come first, as unique only drops
  // neighbours that are equal.
  scanNos.erase(std::unique(scanNos.begin(), scanNos.end()), scanNos.end());
  return S_OK;
}

HRESULT CRawDataStreamController::GetAveragedScanListGroupData(
    std::vector<std::pair<uint32_t, uint32_t>>& vectorGroupingFWScan, const MapStreamInfo& mapStreamInfo,
    SpectrumDataType spectrumDataType, std::span<const uint32_t> vectorAveragedScan) {
  ZERN_CHECK_ARG(IsValidSpectrumDataType(spectrumDataType));
  ZERN_CHECK_ARG(vectorAveragedScan.size() > 0);

  BoundStreams run;
  ZERN_TRY(BindStreams(run, mapStreamInfo, BoundStreams::kBothIndexes, __PRETTY_FUNCTION__));
  // Grouped by event first, because loops can only be compared for continuity within one event.
  // Zero scan numbers are skipped here, not rejected.
  std::map<int16_t, std::vector<uint32_t>> scansByEvent;
  for (const uint32_t scanNo : vectorAveragedScan)
    if (scanNo != 0) scansByEvent[run.GetEventNo(scanNo)].push_back(scanNo);

  for (auto& [eventNo, scanNos] : scansByEvent) {
    std::ranges::sort(scanNos);
    // Reset for each event, so that a group cannot run on from one event into the next. 0 can
    // serve as "no previous scan" because the check below rejects a loop number of 0.
    uint32_t prevLoopNo = 0;
    for (const uint32_t scanNo : scanNos) {
      const uint32_t scanLoopNo = run.GetLoopNoOfScan(scanNo, spectrumDataType);
      ZERN_CHECK_INVARIANT(scanLoopNo != 0);
      // A scan extends the current group if it lies in the same loop or the next one. Scans 10, 12
      // and 18 in loops 3, 4 and 6 give the pairs (10, 12) and (18, 18). A nonzero prevLoopNo also
      // guarantees that back() has a pair to extend.
      if (prevLoopNo != 0 && (scanLoopNo == prevLoopNo || scanLoopNo == prevLoopNo + 1))
        vectorGroupingFWScan.back().second = scanNo;
      else
        vectorGroupingFWScan.emplace_back(scanNo, scanNo);
      prevLoopNo = scanLoopNo;
    }
  }
  // The pairs were added event by event; sorting puts them in order of their first scan across
  // events.
  std::ranges::sort(vectorGroupingFWScan);
  return S_OK;
}

HRESULT CRawDataStreamController::CorrectTof(const ZERN::SpectrumInterpretationParameter& interpretParam,
                                             uint32_t swScanNo, ZERNSpecChromData::Polarity polarity,
                                             std::span<ZERN::Tof> tofs) {
  // Both corrections work in place on the same values, so the external one starts from what the
  // internal one left, and swapping them could change the result. Only the internal one depends on
  // the scan, and only the external one on the polarity.
  ZERN::MassCorrection::CorrectTofsByInternalStandard(tofs, interpretParam, swScanNo);
  ZERN::MassCorrection::CorrectTofsByExternalStandard(tofs, interpretParam, polarity);
  return S_OK;
}
