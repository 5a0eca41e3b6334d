// Spectra in software scans and m/z, read channel by channel.

#include <map>

#include "facade/zernrawdatalibmainimpl.h"
#include "reader/tofspectrumpairlist.h"
#include "spectrum/zernspectrumextenddata.h"

using ZERN::Nmz;
using FWScansByChannel = CRawDataStreamController::FWScansByChannel;

// The steps of CreateFWSpectrumCondition log under its name.
constexpr char kCreateFWSpectrumCondition[] = "CZERNRawDataLibMain::Impl::CreateFWSpectrumCondition";

// Reads the spectrum in TOF and then converts specData in place. The conversion is reached only
// after S_OK, so a request that finds no spectrum never gets to it. Polarity and pulser frequency
// select the calibration and must be those of the scans read.
HRESULT CZERNRawDataLibMain::GetMassSpectrumData(CZERNMassSpecData& specData, const MapStreamInfo& mapStreamInfo,
                                                 const CZERNSpectrumCondition& specCondition,
                                                 const CZERNSpectrumExtendData& extendData) {
  ZERN_REQUIRE_OK_AS("hr", GetTofSpectrumData(specData, mapStreamInfo, specCondition, extendData));
  ZERN_TRY_AS("hr", TOFs2MZs(extendData.GetPolarity(), extendData.GetPulserFrequency(), specData));
  return S_OK;
}

// Splits the SW request into one condition per channel, reads each as an FW spectrum, joins the
// results and puts SW numbers back. specData is first written in the last step, so a request that
// ends earlier leaves it unchanged.
HRESULT CZERNRawDataLibMain::GetTofSpectrumData(CZERNMassSpecData& specData, const MapStreamInfo& mapStreamInfo,
                                                const CZERNSpectrumCondition& specCondition,
                                                const CZERNSpectrumExtendData& extendData) {
  CRawDataStreamController* ptrStreamController = &m_pImpl->Controller();
  std::shared_ptr<ZERN::TofSpectrumPairList> specList;
  ZERN_TRY(ptrStreamController->GetSpectrumList(mapStreamInfo, specList));
  std::vector<CZERNSpectrumCondition> vectorFWSpecCondition;
  ZERN_TRY(m_pImpl->CreateFWSpectrumCondition(vectorFWSpecCondition, mapStreamInfo, specCondition, extendData));

  std::vector<CZERNMassSpecData> vectorFWSpecData;
  for (const CZERNSpectrumCondition& fwSpecCondition : vectorFWSpecCondition) {
    // The element is created first so that the reader fills it in place. S_FALSE passes the check
    // as a success, and the element is then removed: if the second of three channels has no data,
    // two spectra go on to be joined.
    const HRESULT hr = specList->GetTofSpectrumPair(fwSpecCondition, vectorFWSpecData.emplace_back());
    ZERN_TRY(hr);
    if (hr == S_FALSE) vectorFWSpecData.pop_back();
  }

  CZERNMassSpecData aggregateSpecData;
  // When no channel had data the list is empty and this gives S_FALSE, which ends the request
  // before the renumbering.
  ZERN_REQUIRE_OK_AS("m_pImpl->AggregateSpectrumData(aggregateSpecData, vectorFWSpecData)",
                     Impl::AggregateSpectrumData(aggregateSpecData, std::move(vectorFWSpecData)));
  return ZERN_LOGGED_AS("m_pImpl->ConvertSWSpectrumData(specData, mapStreamInfo, aggregateSpecData)",
                        m_pImpl->ConvertSWSpectrumData(specData, mapStreamInfo, std::move(aggregateSpecData)));
}

// Prepares what Read needs for many single scans, so that streams and calibrations are looked up
// once. The reader is assembled in a local pointer and handed over at the end, so a failure leaves
// ptrReader as it was. The calibrations hold for the given pulser frequency only.
HRESULT CZERNRawDataLibMain::BindSingleScanReader(std::unique_ptr<SingleScanReader>& ptrReader,
                                                  const MapStreamInfo& mapStreamInfo,
                                                  const ZERN::SpectrumInterpretationParameter& interpretParam,
                                                  ZERNPulseFrequency pulserFrequency) {
  CRawDataStreamController& controller = m_pImpl->Controller();
  auto ptrBound = std::make_unique<SingleScanReader>();
  std::shared_ptr<ZERN::TofSpectrumPairList> specList;
  ZERN_TRY(controller.GetSpectrumList(mapStreamInfo, specList));
  ZERN::BoundStreams& run = ptrBound->m_run;
  // Read relies on these streams: both indexes for finding a scan by data type, and the event
  // information for SW event numbers. The SW centroid index goes to the scan converter, which can
  // therefore be set up only after this call.
  ZERN_TRY(controller.BindStreams(run, mapStreamInfo,
                                  ZERN::BoundStreams::kScanConverter | ZERN::BoundStreams::kBothIndexes |
                                      ZERN::BoundStreams::kEventInfo | ZERN::BoundStreams::kCentroidIndexSW,
                                  __PRETTY_FUNCTION__));

  ptrBound->m_ptrCentroids = specList->GetCentroidList();
  ptrBound->m_scanConverter.emplace(run.ptrStmRT, run.ptrStmCentroidIdxSW);
  ptrBound->m_interpretParam = interpretParam;
  const CZERNTofCalibrationEngine& engine = m_pImpl->Calibration().GetCalibrationEngine();
  // A polarity without a table fails only its requests, which then take the long road.
  for (const ZERNPolarity polarity : {ZERN_POLARITY_POSI, ZERN_POLARITY_NEGA})
    engine.GetFormula(polarity, pulserFrequency, ptrBound->m_calibrations[polarity]);
  ptrReader = std::move(ptrBound);
  return S_OK;
}

// Short path for an SW scan that is exactly one FW scan outside channel events. S_FALSE means that
// the request does not fit and has to be answered the long way. The scan may be partly filled by
// then, so its content counts only after S_OK.
HRESULT CZERNRawDataLibMain::SingleScanReader::Read(StoredSingleScan& scan, uint32_t swScanNo, ZERNPolarity polarity,
                                                    bool withProfile) {
  // The checks of CreateFWSpectrumCondition, of ScanNoToEventNo and of ConvertSWSpectrumData.
  const auto [first, last] = m_run.GetFWScanSpan(swScanNo);
  // A span of 12 to 12 is one FW scan and passes, while 12 to 14 would need several scans
  // combined. A first number of 0 means that no FW scan was found.
  if (first == 0 || first != last) return S_FALSE;
  const std::optional<ScanIndex> scanIndex = m_run.GetScanIndex(first, SpectrumDataType_Centroid);
  if (!scanIndex || scanIndex->GetEventNo() <= 0) return S_FALSE;
  const CRawDataStreamEventInformation& events = *m_run.ptrStmEventInfo;
  scan.indexEventNo = events.GetSWEventNo(scanIndex->GetEventNo());
  // Channel events need an integrating window and the joining of channels, neither of which is
  // done here.
  if (events.HasChannel(scan.indexEventNo)) return S_FALSE;
  // Only centroids are read here. A request with profile can still be served if the scan has no
  // profile stored.
  if (withProfile && m_run.GetScanIndex(first, SpectrumDataType_Profile)) return S_FALSE;
  // Keeps the index below inside the table.
  if (polarity >= m_calibrations.size()) return S_FALSE;
  // The scan only borrows this pointer from the reader's table, so the reader has to stay alive
  // and bound while the scan is in use.
  scan.pCalibration = m_calibrations[polarity].get();
  if (!scan.pCalibration) return S_FALSE;

  const HRESULT hr =
      m_ptrCentroids->GetStoredCentroidScan(first, m_interpretParam, m_window, scan.stored, scan.description);
  if (hr != S_OK) return ZERN_LOGGED(hr);
  CZERNMassSpecData& description = scan.description;
  if (description.m_eventNo <= 0) return S_FALSE;
  // The description arrives with FW numbers. The event and then the scan number are replaced by
  // their SW counterparts, each looked up from the FW value it overwrites.
  description.m_eventNo = events.GetSWEventNo(description.m_eventNo);
  SWScanInfo swScanInfo;
  m_scanConverter->Convert(swScanInfo, description.m_scanNo);
  description.m_scanNo = swScanInfo.first;
  return S_OK;
}

// Translates the SW range and event to FW numbers, searches there, and translates the hits back.
// The search is given one FW event, the top one of the SW event. The list is cleared once the
// spectrum list is at hand, so a later S_FALSE leaves it empty.
HRESULT CZERNRawDataLibMain::GetSaturateScanList(std::vector<uint32_t>& scanNoList, const MapStreamInfo& mapStreamInfo,
                                                 SpectrumDataType spectrumDataType, uint32_t startScanNo,
                                                 uint32_t endScanNo, int16_t eventNo) {
  CRawDataStreamController* ptrStreamController = &m_pImpl->Controller();
  std::shared_ptr<ZERN::TofSpectrumPairList> specList;
  ZERN_TRY(ptrStreamController->GetSpectrumList(mapStreamInfo, specList));
  scanNoList.clear();

  uint32_t topStartFWScanNo = 0;
  uint32_t topEndFWScanNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topStartFWScanNo, mapStreamInfo, startScanNo));
  ZERN_TRY(m_pImpl->GetTopFWScanNo(topEndFWScanNo, mapStreamInfo, endScanNo));
  // A 0 at either end means that the SW scan has no FW scan, so there is no range to search. This
  // counts as no result, whereas a missing event below is an error.
  if (topStartFWScanNo == 0 || topEndFWScanNo == 0) return S_FALSE;

  int16_t topFWEventNo = 0;
  ZERN_TRY(m_pImpl->GetTopFWEventNo(topFWEventNo, mapStreamInfo, eventNo));
  ZERN_CHECK_INVARIANT(topFWEventNo != 0);

  std::vector<uint32_t> vectorFWScanNoList;
  ZERN_TRY(specList->GetSaturateScanList(spectrumDataType, topStartFWScanNo, topEndFWScanNo, topFWEventNo,
                                         vectorFWScanNoList));
  return ZERN_LOGGED(m_pImpl->GetSWScanNoList(scanNoList, mapStreamInfo, vectorFWScanNoList));
}

// Turns one SW condition into one FW condition per channel. Scans outside channel events share the
// key kNoChannel and get a single condition without an integrating window. All other settings are
// copied unchanged from the request.
HRESULT CZERNRawDataLibMain::Impl::CreateFWSpectrumCondition(std::vector<CZERNSpectrumCondition>& vectorFWSpecCondition,
                                                             const MapStreamInfo& mapStreamInfo,
                                                             const CZERNSpectrumCondition& specCondition,
                                                             const CZERNSpectrumExtendData& extendData) {
  ZERN_CHECK_ARG(specCondition.ScanNo().IsValidScanNo());
  vectorFWSpecCondition.clear();

  FWScansByChannel mapForeFWScanNo;
  ZERN_TRY_AS("m_ptrRawDataStreamController->GetFWScansForSpectrum(mapForeFWScanNo, mapStreamInfo, foreSWScanNoList)",
              m_controller.GetFWScansForSpectrum(mapForeFWScanNo, mapStreamInfo, specCondition.ScanNo().multi_value()));

  // The pattern keeps only what holds for each channel. Scan numbers and backgrounds are removed
  // because they are still in SW numbers; left in, the backgrounds would sit beside the translated
  // ones added below.
  CZERNSpectrumCondition pattern = specCondition;
  pattern.SetScanNo(SpectrumScanNo(std::vector<uint32_t>()));
  pattern.ClearBackgroundSettings();

  ConditionsByChannel conditions;
  for (auto& [fwEventNo, fwScanNoList] : mapForeFWScanNo) {
    CZERNSpectrumCondition& condition = conditions.emplace(fwEventNo, pattern).first->second;
    condition.SetScanNo(SpectrumScanNo(std::move(fwScanNoList)));
    if (fwEventNo == CRawDataStreamController::kNoChannel) continue;

    ZERN::IntegrationConversionParams integration;
    ZERN_RETURN_IF_FAILED(GetChannelIntegration(integration, mapStreamInfo, fwEventNo, extendData));
    condition.SetIntegrationConversionParams(integration);
  }
  // Has to follow the loop above, since a background is attached only to a condition that already
  // exists.
  for (const ZERN::BackgroundSpectrum::Setting& setting : specCondition.GetBackgroundSettings())
    ZERN_RETURN_IF_FAILED(AddBackgroundByChannel(conditions, mapStreamInfo, setting));

  for (auto& [fwEventNo, condition] : conditions) vectorFWSpecCondition.push_back(std::move(condition));
  return S_OK;
}

// Finds the target TOF and window of one channel of a stored run, as GetChannelTofsForRunning does
// during acquisition. The mode is asked of the SW event here, so the FW event number is translated
// first.
HRESULT CZERNRawDataLibMain::Impl::GetChannelIntegration(ZERN::IntegrationConversionParams& integrationConversionParams,
                                                         const MapStreamInfo& mapStreamInfo, int16_t fwEventNo,
                                                         const CZERNSpectrumExtendData& extendData) {
  Nmz precursorMz;
  Nmz productMz;
  ZERN_TRY_FOR(kCreateFWSpectrumCondition,
               "m_ptrRawDataStreamController->GetTransition(precursorMz, productMz, mapStreamInfo, fwEventNo)",
               m_controller.GetTransition(precursorMz, productMz, mapStreamInfo, fwEventNo));
  Nmz integStartMz;
  Nmz integEndMz;
  ZERN_TRY_FOR(kCreateFWSpectrumCondition,
               "m_ptrRawDataStreamController->GetIntegratingRange(integStartMz, integEndMz, mapStreamInfo, fwEventNo)",
               m_controller.GetIntegratingRange(integStartMz, integEndMz, mapStreamInfo, fwEventNo));
  int16_t swEventNo = 0;
  ZERN_TRY_FOR(kCreateFWSpectrumCondition, "GetSWEventNo(swEventNo, mapStreamInfo, fwEventNo)",
               GetSWEventNo(swEventNo, mapStreamInfo, fwEventNo));

  const auto convert = [&](Nmz mz, ZERN::Tof& tof) {
    return m_calibration.MZ2TOF(extendData.GetPolarity(), extendData.GetPulserFrequency(), mz, tof);
  };
// A macro, because the log text is built from the argument names. It is used in an if/else without
// braces, so it must remain a single statement.
#define TRY_MZ2TOF(mz, tof)                                                                           \
  ZERN_TRY_FOR(kCreateFWSpectrumCondition,                                                            \
               "m_ptrMassCalibrationController->MZ2TOF(polarity, pulseFrequency, " #mz ", " #tof ")", \
               convert(mz, tof))
  if (IsMRM(mapStreamInfo, swEventNo))
    TRY_MZ2TOF(productMz, integrationConversionParams.targetTof);
  else if (IsSIM(mapStreamInfo, swEventNo))
    TRY_MZ2TOF(precursorMz, integrationConversionParams.targetTof);
  TRY_MZ2TOF(integStartMz, integrationConversionParams.integratingRange.first);
  TRY_MZ2TOF(integEndMz, integrationConversionParams.integratingRange.second);
#undef TRY_MZ2TOF
  // Set last, so that a failed lookup or conversion never marks half-filled parameters as valid.
  integrationConversionParams.valid = true;
  return S_OK;
}

// Splits a background setting by channel while keeping its blocks and weights. A block of weight
// 0.5 whose scans belong to channels 1 and 2 becomes one block of weight 0.5 in each, with that
// channel's FW scans.
HRESULT CZERNRawDataLibMain::Impl::AddBackgroundByChannel(ConditionsByChannel& conditions,
                                                          const MapStreamInfo& mapStreamInfo,
                                                          const ZERN::BackgroundSpectrum::Setting& setting) {
  // Collected over all blocks first, so that a channel receives one setting with several blocks
  // and not a separate setting for each block.
  std::map<int16_t, ZERN::BackgroundSpectrum::Setting> parts;
  for (const ZERN::BackgroundSpectrum::BlockParameter& block : setting.GetBlockParams()) {
    FWScansByChannel mapBackFWScanNo;
    ZERN_TRY_FOR(
        kCreateFWSpectrumCondition,
        "m_ptrRawDataStreamController->GetFWScansForSpectrum(mapBackFWScanNo, mapStreamInfo, backSWScanNoList)",
        m_controller.GetFWScansForSpectrum(mapBackFWScanNo, mapStreamInfo, block.GetScanNoList()));
    for (auto& [fwEventNo, fwScanNoList] : mapBackFWScanNo)
      parts[fwEventNo].AddBlockParameter(
          ZERN::BackgroundSpectrum::BlockParameter(std::move(fwScanNoList), block.GetWeight()));
  }

  // A channel found only in the background is left out, because it has no foreground spectrum to
  // apply it to.
  for (auto& [fwEventNo, part] : parts)
    if (const auto it = conditions.find(fwEventNo); it != conditions.end())
      it->second.AddBackgroundSetting(std::move(part));
  return S_OK;
}

// Joins the channels of one SW event. No spectra gives S_FALSE, and a single one is moved through
// unchanged, with its profile. From several, the centroid points are pooled, so three channels of
// one point each give three points, and the remaining fields come from the first.
HRESULT CZERNRawDataLibMain::Impl::AggregateSpectrumData(CZERNMassSpecData& aggregateSpecData,
                                                         std::vector<CZERNMassSpecData> vectorFWSpecData) {
  if (vectorFWSpecData.empty()) return S_FALSE;
  if (vectorFWSpecData.size() == 1) {
    aggregateSpecData = std::move(vectorFWSpecData.front());
    return S_OK;
  }

  std::vector<S_ZERN_SPEC_DATA> points;
  bool isSaturated = false;
  for (const CZERNMassSpecData& channel : vectorFWSpecData) {
    points.insert(points.end(), channel.m_centroidPoints.begin(), channel.m_centroidPoints.end());
    isSaturated |= channel.m_centroidSaturated != 0;
  }
  // Must come after the loop, because the move empties the first spectrum, whose points are needed
  // above. The saturation flag and the points are then replaced, as those taken over describe the
  // first channel alone.
  aggregateSpecData = std::move(vectorFWSpecData.front());
  aggregateSpecData.m_centroidSaturated = isSaturated;
  aggregateSpecData.SetChannelPoints(std::move(points));
  return S_OK;
}

// Hands the spectrum over with its event, scan and background numbers translated to SW. If a
// lookup fails, swSpecData already has the points but a mix of SW and FW numbers, so it is usable
// only on success.
HRESULT CZERNRawDataLibMain::Impl::ConvertSWSpectrumData(CZERNMassSpecData& swSpecData,
                                                         const MapStreamInfo& mapStreamInfo,
                                                         CZERNMassSpecData fwSpecData) {
  // The points move, and only the numbers are copied.
  auto centroidPoints = std::exchange(fwSpecData.m_centroidPoints, {});
  auto profilePoints = std::exchange(fwSpecData.m_profilePoints, {});
  // A copy and not a move, since the lookups below still read the FW numbers and lists from
  // fwSpecData. Taking the points out beforehand keeps the copy small.
  swSpecData = fwSpecData;
  swSpecData.m_centroidPoints = std::move(centroidPoints);
  swSpecData.m_profilePoints = std::move(profilePoints);

  ZERN_TRY(this->GetSWEventNo(swSpecData.m_eventNo, mapStreamInfo, fwSpecData.m_eventNo));
  ZERN_TRY(this->GetSWScanNo(swSpecData.m_scanNo, mapStreamInfo, fwSpecData.m_scanNo));
  ZERN_TRY(this->GetSWScanNoList(swSpecData.m_rawScanNoRange, mapStreamInfo, fwSpecData.m_rawScanNoRange));
  ZERN_TRY(
      this->GetSWScanNoList(swSpecData.m_rawCentroidScanNoRange, mapStreamInfo, fwSpecData.m_rawCentroidScanNoRange));
  ZERN_TRY(
      this->GetSWScanNoList(swSpecData.m_rawProfileScanNoRange, mapStreamInfo, fwSpecData.m_rawProfileScanNoRange));
  ZERN_TRY(this->GetSWScanNo(swSpecData.m_backScanNo, mapStreamInfo, fwSpecData.m_backScanNo));
  ZERN_TRY(this->GetSWScanNoList(swSpecData.m_backScanNoRange, mapStreamInfo, fwSpecData.m_backScanNoRange));
  return S_OK;
}
