#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "facade/zernrawdatalibmain.h"
#include "iomodulezern/iomodulezern.h"
#include "platform/storage.h"
#include "reader/zernspectrumcondition.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "spectrum/zernspectrumextenddata.h"
#include "streams/mapstreaminfo.h"
#include "units/enums.h"
#include "units/quantity.h"
#include "wrapper/precursorsettings.h"
#include "wrapper/spectrumformat.h"

class CZERNMassSpecData;
struct S_MASS_MIC_TABLE;
struct S_ZERN_MASS_MIC_LIST;

namespace ZERN {
class ZERNParameters;
}

namespace IOModuleZERN {

struct S_ZERN_DECIMATION_PARAM;

/// The time of a peak at which a block of background scans starts, and the way that it goes from there.
enum class PEAKMODE_STANDARD_RT { kPeakTop = 0, kPeakStart = 1, kPeakEnd = 2 };
enum class BackgroundDirection : int16_t { kEarlier = ZERNLIB_BACKGROUND_BEFORE, kLater = ZERNLIB_BACKGROUND_AFTER };

constexpr bool IsPositiveValue(int16_t value) { return value > 0; }

/// One open measurement: the operations behind the C exports, which include/iomodulezern describes. Each setting is
/// read when it is first needed and then kept. An instance serves one thread at a time.
class ZERNLibWrapper {
 public:
  /// Reads nothing. An operation that needs a storage that is null gives E_UNEXPECTED.
  ZERNLibWrapper(CComPtr<IStorage> ptrStorage, CComPtr<IStorage> ptrStorageTuning, CComPtr<IStorage> ptrStorageFormat);
  ZERNLibWrapper(const ZERNLibWrapper&) = delete;
  ZERNLibWrapper& operator=(const ZERNLibWrapper&) = delete;
  ~ZERNLibWrapper();

  bool HasRawDataStorage() const { return m_ptrStorage != nullptr; }

  /// How a single scan becomes the host's record. Both roads give the same bytes. The short one reads a centroid scan
  /// of an event without channels from its stored block to the host's points in one pass, with the streams, the events
  /// and the calibration bound once; every other request takes the long one, through the records of each layer.
  enum class SpectrumRoad { kShort, kLayered };
  void SetSpectrumRoad(SpectrumRoad road) { m_spectrumRoad = road; }

  // Scans, times and events: zernlibwrapper_navigation.cpp.

  HRESULT ZERNRawData_GetTotalSegment(int16_t& totalSegment);
  HRESULT ZERNRawData_GetTotalScan(uint32_t& totalScan);
  HRESULT ZERNRawData_GetTotalTime(int32_t& totalTime);
  HRESULT ZERNRawData_GetEventCountInSegment(int16_t& eventCount, int16_t segmentNo);
  HRESULT ZERNRawData_GetEventCountInScan(int16_t& eventCount, int32_t scanNo);
  HRESULT ZERNRawData_GetEventNo(int16_t& eventNo, int16_t segmentNo, int16_t eventIndex);
  HRESULT ZERNRawData_ScanToEventNo(int16_t& eventNo, uint32_t scanNo);
  HRESULT ZERNRawData_ScanToRTime(int32_t& retTime, uint32_t scanNo);
  HRESULT ZERNRawData_RTimeToScan(uint32_t& scanNo, int32_t retTime, int16_t eventNo);
  HRESULT ZERNRawData_GetStartEndRTScanNo(int16_t eventNo, int32_t* pStartRT, int32_t* pEndRT, uint32_t* pStartScanNo,
                                          uint32_t* pEndScanNo);
  HRESULT ZERNRawData_GetLoopTopScanNo(uint32_t& scanNo, int32_t fromRTime);
  HRESULT ZERNRawData_ScanNoToSameLoopScanNo(uint32_t& scanNo, uint32_t srcScanNo, int16_t eventNo);
  HRESULT ZERNRawData_GetPreNextScanNoInSameEventWrapper(uint32_t& targetScanNo, uint32_t startScanNo,
                                                         bool previousSearch);
  uint32_t ZERNRawData_GetNextScanNo(uint32_t scanNo, int16_t direction, int16_t eventNo);

  // Chromatograms: zernlibwrapper_chromatogram.cpp.

  HRESULT ZERNRawData_GetTIC(ZERNLIB_S_ZERN_MASS_CHROM& massChrom, int32_t startRT, int32_t endRT, int16_t eventNo,
                             uint16_t polarity);
  HRESULT ZERNRawData_GetBPC(ZERNLIB_S_ZERN_MASS_CHROM& massChrom, int32_t startRT, int32_t endRT, int16_t eventNo,
                             uint16_t polarity);
  HRESULT ZERNRawData_GetMC(ZERNLIB_S_ZERN_MASS_CHROM& massChrom, int32_t startRT, int32_t endRT, int32_t startMass,
                            int32_t endMass, int16_t eventNo, uint16_t polarity, int16_t channel);
  HRESULT ZERNRawData_GetMultiMC(ZERNLIB_S_CHROM_ARRAY& massChromArry, int16_t mcCount, int32_t startRT, int32_t endRT,
                                 const int32_t* pStartMassList, const int32_t* pEndMassList, int16_t segmentNo,
                                 int16_t eventNo, uint16_t polarity);
  HRESULT ZERNRawData_GetMIC(ZERNLIB_S_ZERN_MASS_CHROM& massChrom, int32_t startRT, int32_t endRT, int32_t micPageId,
                             int16_t eventNo, uint16_t polarity);

  // Precursor lists: zernlibwrapper_precursor.cpp.

  HRESULT ZERNRawData_GetPrecursorList(bool isFiltering, ZERNLIB_S_DDA_PRECURSOR_FILTER& filter,
                                       const ZERNLIB_S_SEGMENT_ARRAY& hostSegments, int16_t ifType, double startRt,
                                       double endRt, ZERNLIB_S_PRECURSOR_RESULT& result);

  // Spectra: zernlibwrapper_spectrum.cpp, _scanlist.cpp and _referenceion.cpp.

  HRESULT ZERNRawData_GetSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, int32_t retTime, int16_t eventNo,
                                  uint16_t polarity, bool profile);
  HRESULT ZERNRawData_GetSpectrumByScanNo(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint32_t scanNo, uint16_t polarity,
                                          bool profile);
  HRESULT ZERNRawData_GetSpcListSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                         const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList, uint16_t polarity,
                                         int16_t nSubtractInfoNum, const ZERNLIB_S_SPEC_SUBTRACT_INFO* pSubtractInfo,
                                         bool profile);
  HRESULT ZERNRawData_GetAveragedScanData(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                          const ZERNLIB_S_MS_AVERAGED_SCANLIST& averagedScanList,
                                          ZERNLIB_S_RETENSION_TIMELIST*& pRetTimeList,
                                          ZERNLIB_S_LOOP_TIMELIST*& pLoopTimeList, uint16_t polarity, bool profile);
  HRESULT ZERNRawData_GetParentScanList(ZERNLIB_S_MS_AVERAGED_SCANLIST*& pParentAveragedScanList,
                                        const ZERNLIB_S_MS_AVERAGED_SCANLIST& averagedScanList);
  HRESULT ZERNRawData_GetReferenceIonIntensityBySpectrum(const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                         int32_t targetMass, int32_t targetEndMass,
                                                         const ZERNLIB_S_IDENT_MASS_LIST& identMassList,
                                                         int32_t identMassListSize, uint16_t polarity,
                                                         ZERNLIB_S_ACT_INT*& pIntensity);

 private:
  static constexpr bool CheckArgEventNo(int16_t eventNo) { return IsPositiveValue(eventNo); }

  // Streams: zernlibwrapper.cpp.

  /// Fills m_streamMap, creating the streams that are missing. It is tried once: later calls give S_OK.
  HRESULT ZERNRawData_GetAllStreamInfo();
  /// S_FALSE when the stream is in the map already, and when it exists but cannot be opened.
  HRESULT ZERNRawData_GetOneStreamInfo(std::u16string_view streamName);
  /// Reads a stream that holds a message, from the storage that it belongs to, as ReadSettingsStream does.
  HRESULT ZERNRawData_GetStream(std::vector<uint8_t>& buf, std::u16string_view streamName) const;

  // What an operation on m/z values prepares: zernlibwrapper_settings.cpp.

  /// Everything at once: the stream map, the calibration, m_interpretParam, and the request's extension data, which an
  /// invalid polarity leaves not valid. It costs little after the first time.
  HRESULT PrepareRequest(CZERNSpectrumExtendData& extendData, uint16_t polarity, const char* operation);
  /// Fills the stream map and hands the calibration for the run's pulser frequency to the facade.
  HRESULT PrepareCalibration(ZERNPulseFrequency& pulseFrequency, const char* operation);

  /// Fills m_ptrZernParameters, the acquisition method.
  HRESULT ZERNRawData_GetZERNParameters();
  /// Frequency 0 for a run whose method is absent or damaged. Fails only where the file cannot be read.
  HRESULT ZERNRawData_GetPulseFrequency(ZERNPulseFrequency& pulseFrequency);
  HRESULT ZERNRawData_SetTOFCalibrationTableToObject(ZERNPulseFrequency pulseFrequency);
  /// Fills m_interpretParam.
  HRESULT ZERNRawData_GetDefaultSpectrumInterpretationParameter();
  HRESULT ZERNRawData_GetProfileDecimationSetting(S_ZERN_DECIMATION_PARAM& decimationParam) const;
  /// Fills m_spcForm. What the stream lacks is 0, and all of it when the stream is absent.
  HRESULT ZERNRawData_GetMassSpcFormStream();
  HRESULT ParseMethod(const std::vector<uint8_t>& content);
  HRESULT ReadMassCorrectionCache(std::shared_ptr<const Mass::MassCorrection::Cache>& ptrCache) const;

  // The steps of the scan, time and event operations.

  HRESULT ZERNRawData_GetPreNextScanNoInSameEvent(uint32_t& targetScanNo, uint32_t startScanNo, bool previousSearch);
  /// Of one data type, and of either. False after a failure.
  bool ZERNRawData_ExistsSpectrumDataInEvent(int16_t eventNo, ZERNSpectrumDataType eSpectrumDataType);
  bool ZERNRawData_ExistsSpectrumDataInEvent(int16_t eventNo);
  /// The event's centroid scans in a window that includes its ends.
  HRESULT ZERNRawData_RTimesToScans(std::vector<uint32_t>& scanNoList, int32_t startRT, int32_t endRT, int16_t eventNo);
  /// These two append one time per scan.
  HRESULT ZERNRawData_GetRetentionTimesByScanNos(const MapStreamInfo& streamMap, std::vector<ZERN::Msec>& vectorRT,
                                                 const std::vector<uint32_t>& vectorScanNo);
  HRESULT ZERNRawData_GetLoopTimesByScanNos(const MapStreamInfo& streamMap, std::vector<ZERN::Msec>& vectorLoopTime,
                                            const std::vector<uint32_t>& vectorScanNo);

  // The steps of the chromatogram operations, and the MIC table.

  /// The user's mass range of m_spcForm, cut to the event's. Without one, the outputs stay as they are.
  HRESULT ZERNRawData_GetBPCMassRange(bool& isSpecifiedMassRange, int32_t& startMass, int32_t& endMass,
                                      int16_t eventNo);
  /// Page `page`, from 1. An absent stream has empty pages.
  HRESULT ZERNRawData_GetMICTableStream(S_MASS_MIC_TABLE& micTable, int16_t page);
  /// The chromatogram of one list of a MIC page.
  HRESULT ZERNRawData_GetMICProc(ZERNLIB_S_ZERN_MASS_CHROM& massChrom, int32_t startRT, int32_t endRT,
                                 int32_t micPageId, int16_t eventNo, uint16_t polarity,
                                 std::span<const S_ZERN_MASS_MIC_LIST> micList);

  // The steps of the precursor list, and its filter settings.

  /// Fills m_sortFilter and m_ddaFilter, and the settings from them. Only the DDA filter may be absent.
  HRESULT ZERNRawData_LoadPrecursorSortFilterFromStream(PrecursorSettings& settings);

  // The steps of the spectrum operations. None writes the host's record before that is complete.

  using SubtractInfos = std::span<const ZERNLIB_S_SPEC_SUBTRACT_INFO>;

  // The helpers that take an `operation` log under it: the "Class::Method" text (or __PRETTY_FUNCTION__) of the host's
  // operation that they serve.

  HRESULT HandOutScan(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint32_t scanNo, int16_t eventNoIfEmpty, uint16_t polarity,
                      bool profile, const char* operation);
  /// S_FALSE, as the result of a request without data.
  HRESULT HandOutEmptySpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, int16_t eventNo, const char* operation);
  /// Describes the event in a record of zeros.
  HRESULT ZERNRawData_GetEmptyS_MASS_SPEC(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, int16_t eventNo);
  /// Reads, converts and post-processes. S_FALSE, with the record untouched, when there is no data.
  HRESULT ReadSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint16_t polarity,
                       const CZERNSpectrumCondition& specCondition, SubtractInfos subtractInfos, const char* operation);
  /// The native record, with its precursor where the event is a dependent one. S_OK also means that the method is read.
  HRESULT ZERNRawData_GetSpectrumDataByCondition(CZERNMassSpecData& specData, uint16_t polarity,
                                                 const CZERNSpectrumCondition& specCondition);
  /// Cuts the record to its event's mass range and applies the spectrum format.
  HRESULT ZERNRawData_AdjustMassSpectrum(ZERNLIB_S_ZERN_MASS_SPEC& massSpec);
  HRESULT ZERNRawData_IsExcludedSaturationSpectrum(bool& excludes);

  /// S_FALSE, with no condition, when the request has no scan.
  HRESULT ZERNRawData_ConvertToSpectrumCondition(std::optional<CZERNSpectrumCondition>& condition,
                                                 const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                 SubtractInfos subtractInfos);
  /// These two give S_FALSE when there is no scan. An average ends with the DDA result in which it starts.
  HRESULT FindScanAt(std::vector<uint32_t>& scanNos, int32_t retTime, int16_t eventNo, const char* operation);
  HRESULT FindScansToAverage(std::vector<uint32_t>& scanNos, int32_t startRT, int32_t endRT, int16_t eventNo,
                             const char* operation);
  HRESULT ZERNRawData_ExtractScansAlongDDAInfo(std::vector<uint32_t>& vectorExtractScanNo,
                                               std::vector<uint32_t> vectorScanNo);

  /// The survey event of dependent scans. S_FALSE when one is not a dependent scan, E_FAIL when they do not agree.
  HRESULT FindParentEvent(int16_t& parentEventNo, std::span<const uint32_t> scanNos);
  /// The intensity of one range of a reference ion. One that does not suit the kind of the spectrum has none.
  HRESULT MeasureRange(double& intensity, const CZERNMassSpecData& specData, int16_t eventNo, int32_t startMass,
                       int32_t endMass) const;

  // Single scans on the short road.

  /// What the method says of an event for its single spectra.
  struct SpectrumEvent {
    bool isKnown = false;      ///< ZERNRawData_GetEventParam finds it.
    bool isDependent = false;  ///< Its scans have a precursor.
    std::optional<ZERN::MzRange> range;
  };
  static constexpr int16_t kKeptSpectrumEvents = 512;

  /// Binds the reader, after a request has succeeded on the long road. S_FALSE when it is bound already.
  HRESULT BindSingleScans(const char* operation);
  /// Leaves `handedOut` false, and the record alone, where the scan takes the long road. Needs the reader.
  HRESULT HandOutScanOnShortRoad(bool& handedOut, ZERNLIB_S_ZERN_MASS_SPEC& massSpec, uint32_t scanNo,
                                 uint16_t polarity, bool profile, const char* operation);
  /// Kept for the events from 1 to kKeptSpectrumEvents.
  SpectrumEvent FindSpectrumEvent(int16_t eventNo);

  // Backgrounds: zernlibwrapper_background.cpp. Where there is no scan to subtract, the setting is left empty.

  HRESULT AddBackgrounds(CZERNSpectrumCondition& condition, const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                         SubtractInfos subtractInfos);
  HRESULT ZERNRawData_GetBackGroundSpectrumSetting(ZERN::BackgroundSpectrum::Setting& setting,
                                                   const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList);
  HRESULT ZERNRawData_GetBackGroundSpectrumSettingModePeakStartEnd(ZERN::BackgroundSpectrum::Setting& setting,
                                                                   const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                                   BackgroundDirection subMode,
                                                                   PEAKMODE_STANDARD_RT eStdPeakRt);
  HRESULT ZERNRawData_GetBackGroundSpectrumSettingModeAverage(ZERN::BackgroundSpectrum::Setting& setting,
                                                              int32_t startRT, int32_t endRT, int16_t eventNo);
  /// The blocks before and after the peak, weighted so as to interpolate the background at its top.
  HRESULT ZERNRawData_GetBackGroundSpectrumSettingModePeakTop(ZERN::BackgroundSpectrum::Setting& setting,
                                                              const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList);
  HRESULT ZERNRawData_GetBackGroundSpectrumSettingModeOther(ZERN::BackgroundSpectrum::Setting& setting, int32_t retTime,
                                                            int16_t eventNo);
  /// The scan at one of the peak's times and its neighbours on one side, up to the request's count.
  HRESULT ZERNRawData_GetBackGroundSpectrumBlockParam(ZERN::BackgroundSpectrum::BlockParameter& block,
                                                      const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                      BackgroundDirection subMode, PEAKMODE_STANDARD_RT eStdPeakRt);

  CComPtr<IStorage> m_ptrStorage;
  CComPtr<IStorage> m_ptrStorageTuning;
  CComPtr<IStorage> m_ptrStorageFormat;

  MapStreamInfo m_streamMap;
  bool m_getStreamMap = false;

  std::unique_ptr<ZERN::ZERNParameters> m_ptrZernParameters;
  bool m_getZernParameters = false;

  bool m_setTofCalibrationTable = false;

  std::vector<uint8_t> m_massMicTable;  // the pages as they are stored
  bool m_getMassMicTable = false;

  ZERN::SpectrumInterpretationParameter m_interpretParam;
  bool m_getInterpretParam = false;

  S_MASS_SPC_FORM m_spcForm;
  bool m_getSpcForm = false;

  std::optional<StoredSortFilter> m_sortFilter;
  std::optional<S_DDA_FILTER_PARAM> m_ddaFilter;

  SpectrumRoad m_spectrumRoad = SpectrumRoad::kShort;
  std::unique_ptr<CZERNRawDataLibMain::SingleScanReader> m_ptrSingleScans;
  std::vector<std::optional<SpectrumEvent>> m_spectrumEvents;  // by event, from 1

  std::unique_ptr<CZERNRawDataLibMain> m_ptrRawDataLibMain;  // last, so that it goes before the streams that it reads
};

}  // namespace IOModuleZERN
