#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "acquisition/swacqdataconverter.h"
#include "calibration/masscalibrationcontroller.h"
#include "controller/rawdatastreamcontroller.h"
#include "facade/zernrawdatalibmain.h"
#include "reader/zernspectrumcondition.h"

/// What the operations of the facade share: its two controllers, and the translation between software (SW) and firmware
/// (FW) numbers. The first FW event of a SW event is its top FW event, the first FW scan of a SW scan its top FW scan.
class CZERNRawDataLibMain::Impl {
 public:
  /// Both exist for as long as the facade does, so an operation that only forwards is a single call.
  CRawDataStreamController& Controller() { return m_controller; }
  CMassCalibrationController& Calibration() { return m_calibration; }

  // ---- Events. One that the file does not know is an ordinary event without scans. ----

  HRESULT GetFWEventInfo(std::vector<int16_t>& vectorFWEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
    return m_controller.GetFWEventInfo(vectorFWEventNo, mapStreamInfo, swEventNo);
  }
  HRESULT GetSWEventInfo(SWEventInfo& pairSWEventInfo, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo) {
    return m_controller.GetSWEventInfo(pairSWEventInfo, mapStreamInfo, fwEventNo);
  }
  bool HasChannel(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
    return m_controller.HasChannel(mapStreamInfo, swEventNo);
  }
  HRESULT GetTopFWEventNo(int16_t& topFWEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo);
  HRESULT GetSWEventNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo);

  // ---- Scans. One that has no counterpart becomes 0, with S_OK. ----

  HRESULT GetFWScanInfo(std::vector<uint32_t>& vectorFWScanNo, const MapStreamInfo& mapStreamInfo, uint32_t swScanNo) {
    return m_controller.GetFWScanInfo(vectorFWScanNo, mapStreamInfo, swScanNo);
  }
  HRESULT GetSWScanInfo(SWScanInfo& pairSWScanInfo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo) {
    return m_controller.GetSWScanInfo(pairSWScanInfo, mapStreamInfo, fwScanNo);
  }
  HRESULT GetSWScanTotalCount(uint32_t& count, const MapStreamInfo& mapStreamInfo) {
    return m_controller.GetSWScanTotalCount(count, mapStreamInfo);
  }
  HRESULT GetTopFWScanNo(uint32_t& topFWScanNo, const MapStreamInfo& mapStreamInfo, uint32_t swScanNo);
  HRESULT GetSWScanNo(uint32_t& swScanNo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo);
  /// One FW scan per SW scan, zeros included. The two lists must be different objects.
  HRESULT GetTopFWScanNoList(std::vector<uint32_t>& topFWScanNoList, const MapStreamInfo& mapStreamInfo,
                             std::span<const uint32_t> swScanNoList);
  /// Leaves the zeros out, and repeats a SW scan for each of its FW scans.
  HRESULT GetSWScanNoList(std::vector<uint32_t>& swScanNoList, const MapStreamInfo& mapStreamInfo,
                          std::vector<uint32_t> fwScanNoList);
  // A helper that serves several operations logs under `operation`, the caller's __PRETTY_FUNCTION__.

  /// GetSWScanNo for the result of a query: S_FALSE when it is 0.
  HRESULT AnswerWithSWScanNo(uint32_t& swScanNo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo,
                             const char* operation);

  // ---- Chromatograms ----

  /// The FW events behind the chromatogram of a SW event.
  struct ChromatogramEvents {
    std::vector<int16_t> vectorFWEventNo;  ///< Never empty.
    int16_t topChannelFWEventNo = 0;       ///< Channel 1, which gives the time axis. 0 in an event without channels.

    bool HasChannel() const { return topChannelFWEventNo != 0; }
  };

  HRESULT GetChromatogramEvents(ChromatogramEvents& events, const MapStreamInfo& mapStreamInfo, int16_t eventNo,
                                const char* operation);
  /// The range (0, 0) stays as it is, and needs no calibration.
  HRESULT AppendTofRange(std::vector<ZERN::TofRange>& vectorTofRange, const ZERN::MzRange& mzRange,
                         const CZERNSpectrumExtendData& extendData, const char* operation);
  /// Gives a chromatogram its SW event and scans.
  HRESULT ConvertSWChromData(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo, const char* operation);

  // ---- Spectra ----

  bool IsMRM(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
    return m_controller.IsMRM(mapStreamInfo, swEventNo);
  }
  bool IsSIM(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
    return m_controller.IsSIM(mapStreamInfo, swEventNo);
  }

  /// One request for all scans of events without channels, and then one for each channel, with its own backgrounds.
  HRESULT CreateFWSpectrumCondition(std::vector<CZERNSpectrumCondition>& vectorFWSpecCondition,
                                    const MapStreamInfo& mapStreamInfo, const CZERNSpectrumCondition& specCondition,
                                    const CZERNSpectrumExtendData& extendData);
  /// The first record, with the centroid points of all. S_FALSE when there is none.
  static HRESULT AggregateSpectrumData(CZERNMassSpecData& aggregateSpecData,
                                       std::vector<CZERNMassSpecData> vectorFWSpecData);
  HRESULT ConvertSWSpectrumData(CZERNMassSpecData& swSpecData, const MapStreamInfo& mapStreamInfo,
                                CZERNMassSpecData fwSpecData);

  // ---- DDA ----

  /// These two move the results out of their last argument.
  HRESULT ConvertSWDDAData(CZERNDDAResultDataManager& swDDADataManager, const MapStreamInfo& mapStreamInfo,
                           CZERNDDAResultDataManager& fwDDADataManager);
  HRESULT CorrectDDAData(CZERNDDAResultDataManager& ddaDataManager, const MapStreamInfo& mapStreamInfo,
                         const ZERN::SpectrumInterpretationParameter& interpretParam,
                         CZERNDDAResultDataManager& swDDADataManager);
  /// Takes each m/z to TOF, corrects it there and takes it back. S_FALSE for an empty list.
  HRESULT CorrectDDAPrecursorMz(std::vector<ZERN::Nmz>& vectorPrecursorMz, const MapStreamInfo& mapStreamInfo,
                                const ZERN::SpectrumInterpretationParameter& interpretParam,
                                ZERNSpecChromData::Polarity polarity, uint32_t swScanNo);

  // ---- Mass correction ----

  /// A SW scan takes the result of its top FW scan. A failure leaves `cache` as it was.
  HRESULT ConvertSWCorrectionCache(Mass::MassCorrection::InternalStandardCorrectionCache& cache,
                                   const MapStreamInfo& mapStreamInfo,
                                   const Mass::MassCorrection::InternalStandardCorrectionCache& fwCache);

  // ---- Acquisition ----

  /// Where the one point of an MRM or SIM channel lies, and which peaks it sums.
  HRESULT GetChannelTofsForRunning(ZERN::Tof& targetTof, ZERN::TofRange& integratingRange,
                                   const IZERNDeviceAcquisitionData& acqData,
                                   const CZERNSpectrumExtendData& extendData) const;
  /// These two take a spectrum that is not null, the second only a centroid one. The TOFs matter only for a channel.
  HRESULT CreateAcquisitionDataExtract(RealtimeAcquisitionDataPtr& ptrIRealtimeAcqData,
                                       const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                       int16_t segmentNo, ZERN::Tof targetTof = {},
                                       ZERN::TofRange integratingRange = {}) const;
  HRESULT CreateMassSpecDataForRealtime(CZERNMassSpecData& massSpecData,
                                        const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                        int16_t segmentNo, ZERN::Tof targetTof, ZERN::TofRange integratingRange) const;

  std::unique_ptr<CSWAcqDataConverter> m_ptrSWAcqDataConverter;  ///< Null unless the caller has created one.

 private:
  using ConditionsByChannel = std::map<int16_t, CZERNSpectrumCondition>;

  HRESULT GetChannelIntegration(ZERN::IntegrationConversionParams& integrationConversionParams,
                                const MapStreamInfo& mapStreamInfo, int16_t fwEventNo,
                                const CZERNSpectrumExtendData& extendData);
  HRESULT AddBackgroundByChannel(ConditionsByChannel& conditions, const MapStreamInfo& mapStreamInfo,
                                 const ZERN::BackgroundSpectrum::Setting& setting);

  CRawDataStreamController m_controller;
  CMassCalibrationController m_calibration;
};
