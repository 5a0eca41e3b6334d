#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calibration/toflinearcalibrationformula.h"
#include "controller/boundstreams.h"
#include "platform/hresult.h"
#include "reader/rawdatafwswconverter.h"
#include "reader/tofspectrumlist.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "spectrum/zernmassspecdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "streams/mapstreaminfo.h"
#include "streams/rawdatastreamspectrumdata.h"
#include "units/enums.h"
#include "units/quantity.h"

class CZERNMassChromData;
class CZERNRORefTempVacLogData;
class CZERNMassSpecData;
class CZERNRORefAcqStatusData;
class CZERNSpectrumCondition;
class CZERNSpectrumExtendData;
class IZERNDeviceAcquisitionData;
class IZERNRealtimeAcquisitionData;
struct StatusHeader;
struct ZERNEventInformation;

namespace ZERN {
struct SpectrumInterpretationParameter;
}

class CZERNDDAResultDataManager;

namespace Mass::MassCorrection {
class CorrectionPointTable;
class ExternalStandardResult;
class ExternalStandardSpectrum;
class InternalStandardCorrectionCache;
class Parameter;
}  // namespace Mass::MassCorrection

/// The native face of the library for one raw-data file, whose streams every query is given in `mapStreamInfo`.
///
/// It speaks as the user does: in m/z, and in software (SW) events and scans, where the channels of an MRM or SIM event
/// are one event and their scans of one loop are one scan. Events, segments and scans count from 1. A query that finds
/// nothing gives S_FALSE and scan 0; a time that does not exist is -1. It serves one thread at a time.
class CZERNRawDataLibMain {
 public:
  CZERNRawDataLibMain();
  CZERNRawDataLibMain(const CZERNRawDataLibMain&) = delete;
  CZERNRawDataLibMain& operator=(const CZERNRawDataLibMain&) = delete;
  virtual ~CZERNRawDataLibMain();

  /// Forgets all stream data, so that the next query reads it again.
  HRESULT Initialize();
  /// Enters (true) or leaves (false) the lock that the streams of the file share.
  bool Lock(bool lock);
  /// The streams that `mapStreamInfo` is to hold.
  HRESULT GetAllStreamNames(std::vector<std::u16string>& names);

  // ---- Navigation ----

  HRESULT GetTotalSegment(int16_t& totalSegment, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalEvent(int16_t& totalEvent, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalScan(uint32_t& totalScan, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalTime(ZERN::Msec& totalTime, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalSpectrum(uint32_t& total, const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType);
  /// The stored frequency or, in an old file, the one that goes with the method's largest m/z. Frequency 2 when
  /// "Status" does not load.
  ZERNPulseFrequency GetPulseFrequencyForCompatibility(ZERN::Nmz maxMz, const MapStreamInfo& mapStreamInfo);

  HRESULT GetEventCountInSegment(int16_t& eventCount, const MapStreamInfo& mapStreamInfo, int16_t segmentNo);
  /// The segment's `index`-th event (from 1), or -1.
  HRESULT GetEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo, int16_t segmentNo, int16_t index);
  /// The events in the loop after (`scanNo` > 0) or before (< 0) that of scan |scanNo|; at an end of the run, its own.
  HRESULT GetEventCountInScan(int16_t& eventCount, const MapStreamInfo& mapStreamInfo, int32_t scanNo);
  /// S_FALSE leaves `eventNo` as it is.
  HRESULT ScanNoToEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                          uint32_t scanNo);
  /// False after a failure.
  bool ExistsSpectrumDataInEvent(const MapStreamInfo& mapStreamInfo, int16_t eventNo,
                                 ZERNSpectrumDataType eSpectrumDataType);
  /// Each output may be null. S_FALSE, with nothing written, for an event without centroid spectra.
  HRESULT GetStartEndRTScanNoCentroid(ZERN::Msec* pStartRT, ZERN::Msec* pEndRT, uint32_t* pFirstScanNo,
                                      uint32_t* pLastScanNo, const MapStreamInfo& mapStreamInfo, int16_t eventNo);

  /// The last scan at or before the time or, with `EventNo`, the scan of that event in the same loop.
  HRESULT RetentionTimeToScanNo(uint32_t& scanNo, const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                                ZERN::Msec retentionTime, std::optional<int16_t> EventNo);
  /// The event's scans in a window that includes its ends and is clamped to the run.
  HRESULT RetentionTimeRangeToScanNoList(std::vector<uint32_t>& scanNoList, const MapStreamInfo& mapStreamInfo,
                                         SpectrumDataType spectrumDataType, ZERN::Msec startRt, ZERN::Msec endRt,
                                         int16_t eventNo);
  HRESULT ScanNoToRetentionTime(ZERN::Msec& retentionTime, const MapStreamInfo& mapStreamInfo, uint32_t scanNo);
  /// These two append one time per scan.
  HRESULT ScanNoToRetentionTime(std::vector<ZERN::Msec>& vectorRT, const MapStreamInfo& mapStreamInfo,
                                std::span<const uint32_t> vectorScanNo);
  HRESULT ScanNoToLoopTime(std::vector<ZERN::Msec>& vectorLoopTime, const MapStreamInfo& mapStreamInfo,
                           std::span<const uint32_t> vectorScanNo);

  HRESULT GetLoopTopScanNo(uint32_t& loopTopScanNo, const MapStreamInfo& mapStreamInfo,
                           SpectrumDataType spectrumDataType, ZERN::Msec retentionTime);
  /// The first scan of an earlier (`direction` < 0), the same (0) or a later loop or, with `EventNo`, the scan of that
  /// event in it. 0 for none and after a failure, and E_UNEXPECTED as a number for an event without FW events.
  uint32_t GetNextScanNo(const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType, uint32_t scanNo,
                         int16_t direction, std::optional<int16_t> EventNo);
  HRESULT GetPreNextScanNoInSameEvent(uint32_t& targetScanNo, const MapStreamInfo& mapStreamInfo, uint32_t startScanNo,
                                      bool previousSearch);
  HRESULT ScanNoToSameLoopScanNo(uint32_t& dstScanNo, const MapStreamInfo& mapStreamInfo,
                                 SpectrumDataType spectrumDataType, uint32_t srcScanNo, int16_t dstEventNo);

  // ---- Chromatograms ----

  // A time of 0 stands for the event's first or last scan. S_FALSE, with the record untouched, when the window holds no
  // scan. All channels of an event are shown over the loops, and at the times, of channel 1's scans in the window.

  enum ChromDataAggregateMethod : int32_t { ChromDataAggregateMethod_Sum = 1, ChromDataAggregateMethod_Max = 2 };

  /// For an event with channels, the sum of their integrating ranges. Only that needs the two pointers.
  HRESULT GetTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                 ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT, int16_t eventNo,
                 uint32_t scalingRepeat, const CZERNSpectrumExtendData* pExtendData,
                 const ZERN::SpectrumInterpretationParameter* pInterpretParam);
  /// For an event with channels, the highest peak of their integrating ranges, whatever the mass range.
  HRESULT GetBPC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                 ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT, int16_t eventNo,
                 bool isSpecifiedMassRange, ZERN::Nmz startMz, ZERN::Nmz endMz,
                 const ZERN::SpectrumInterpretationParameter& interpretParam,
                 const CZERNSpectrumExtendData& extendData);
  /// The TIC of whole loops. Its window is taken as it is, and must have a length.
  HRESULT GetSumTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo, ZERN::Msec startRT,
                    ZERN::Msec endRT, uint32_t scalingRepeat);
  /// The sum over the ranges or, for a SIM event, over the channels inside them. All 0 for an MRM event.
  HRESULT GetMIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                 ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT,
                 std::vector<ZERN::MzRange> vectorMzRange, int16_t eventNo,
                 const ZERN::SpectrumInterpretationParameter& interpretParam,
                 const CZERNSpectrumExtendData& extendData);
  /// One chromatogram for each range. An event with channels takes channel numbers instead or, without any, ranges of
  /// the form (precursor, -product) for MRM and (m/z, 0) for SIM, and gives S_FALSE for another form. A channel that
  /// the event lacks is all 0.
  HRESULT GetMultiMC(const std::vector<CZERNMassChromData*>& vectorChromData, const MapStreamInfo& mapStreamInfo,
                     ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT,
                     std::vector<ZERN::MzRange> vectorMzRange, int16_t eventNo,
                     const ZERN::SpectrumInterpretationParameter& interpretParam,
                     const CZERNSpectrumExtendData& extendData, const std::vector<int16_t>& vectorChannelNo);
  /// GetMultiMC for one range, or for one channel unless `channelNo` is 0.
  HRESULT GetMC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo,
                ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT, ZERN::Nmz startMz,
                ZERN::Nmz endMz, int16_t eventNo, const ZERN::SpectrumInterpretationParameter& interpretParam,
                const CZERNSpectrumExtendData& extendData, int16_t channelNo);

  /// Appends a range for each firmware event: (0, 0) for one that has none.
  HRESULT GetTOFRangeByIntegratingRange(std::vector<ZERN::TofRange>& vectorTofRange, const MapStreamInfo& mapStreamInfo,
                                        std::span<const int16_t> vectorFWEventNo,
                                        const CZERNSpectrumExtendData* pExtendData);
  /// An end of 0 makes 20 ppm to each side of the start, a negative end makes (0, 0), and a reversed range is turned.
  static void AdjustMzRangeForMC(ZERN::MzRange& mzRange);
  static void AdjustMzRangeForMC(std::vector<ZERN::MzRange>& vectorMzRange);
  /// The first chromatogram, with the points of the others folded into it by position and their flags joined.
  static void AggregateChromData(CZERNMassChromData& chromData, std::vector<CZERNMassChromData> vectorChromData,
                                 ChromDataAggregateMethod method);

  // ---- Spectra ----

  /// Each channel of an MRM or SIM event gives one point, at its product or precursor. S_FALSE, with the record
  /// untouched, when no scan has a spectrum.
  HRESULT GetMassSpectrumData(CZERNMassSpecData& specData, const MapStreamInfo& mapStreamInfo,
                              const CZERNSpectrumCondition& specCondition, const CZERNSpectrumExtendData& extendData);
  /// The same with every m/z left 0.
  HRESULT GetTofSpectrumData(CZERNMassSpecData& specData, const MapStreamInfo& mapStreamInfo,
                             const CZERNSpectrumCondition& specCondition, const CZERNSpectrumExtendData& extendData);
  /// Of an event with channels, only the first counts. S_FALSE when the start or the end scan does not exist.
  HRESULT GetSaturateScanList(std::vector<uint32_t>& scanNoList, const MapStreamInfo& mapStreamInfo,
                              SpectrumDataType spectrumDataType, uint32_t startScanNo, uint32_t endScanNo,
                              int16_t eventNo);

  // ---- Single scans in one pass ----

  /// A centroid scan of an event without channels, in SW numbers, whose peaks are still as they are stored: what
  /// GetMassSpectrumData gives for a single scan, but for its points, their total, its base peak and every m/z.
  struct StoredSingleScan {
    CZERNMassSpecData description;
    ZERN::TofSpectrumList::StoredCentroidScan stored;
    const ZERN::TofLinearCalibrationFormula* pCalibration = nullptr;  ///< Of the request's polarity.
    /// The event that the index gives the scan. That of the record comes from the stored header.
    int16_t indexEventNo = 0;
  };

  /// Reads one single scan after another with what they need found once: the streams, the centroid list and the
  /// calibration. The streams stay loaded until Initialize, after which it must be bound again. One thread at a time.
  class SingleScanReader {
   public:
    /// S_FALSE where GetMassSpectrumData would do more than read the scan, or would fail before that: for a SW scan
    /// of several FW scans, of channels, with a profile that is asked for, or with numbers that a damaged file gives.
    HRESULT Read(StoredSingleScan& scan, uint32_t swScanNo, ZERNPolarity polarity, bool withProfile);

   private:
    friend class CZERNRawDataLibMain;

    ZERN::BoundStreams m_run;
    std::shared_ptr<ZERN::TofSpectrumList> m_ptrCentroids;
    std::optional<ZERN::CRawDataFWSWConverter> m_scanConverter;
    ZERN::SpectrumInterpretationParameter m_interpretParam;
    std::array<ZERN::TofLinearCalibrationFormula::Ptr, 2> m_calibrations;  ///< By polarity; null without a table.
    SpectrumBlockWindow m_window;                                          ///< Of the centroid data.
  };

  /// Loads what GetMassSpectrumData loads for a single scan. A failure leaves `ptrReader` as it was.
  HRESULT BindSingleScanReader(std::unique_ptr<SingleScanReader>& ptrReader, const MapStreamInfo& mapStreamInfo,
                               const ZERN::SpectrumInterpretationParameter& interpretParam,
                               ZERNPulseFrequency pulserFrequency);

  // ---- Calibration and mass correction ----

  /// A polarity and pulser frequency need their table before anything is converted for them: E_UNEXPECTED otherwise.
  HRESULT SetTofCalibrationTable(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency,
                                 const std::vector<PairTofCalibrationTableElement>& vectorTable);
  HRESULT TOF2MZ(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, ZERN::Tof tof, ZERN::Nmz& mz);
  /// An empty list leaves `mzs` as it is.
  HRESULT TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, const std::vector<ZERN::Tof>& tofs,
                   std::vector<ZERN::Nmz>& mzs);
  /// Fills the m/z of every point and, where there are centroids, that of the base peak.
  HRESULT TOFs2MZs(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency, CZERNMassSpecData& specData);
  /// Appends one TOF range per m/z range, of which there must be at least one.
  HRESULT MZs2TOFs(const std::vector<ZERN::MzRange>& vectorMzRange, std::vector<ZERN::TofRange>& vectorTofRange,
                   const CZERNSpectrumExtendData& extendData);

  HRESULT CalculateMassCorrectionExternalStandardResult(
      const MapStreamInfo& mapStreamInfo, const Mass::MassCorrection::CorrectionPointTable& table,
      const Mass::MassCorrection::ExternalStandardSpectrum& stdSpectrum, ZERNPolarity polarity,
      Mass::MassCorrection::ExternalStandardResult& result);
  /// Result i is that of scan i, and result 0 is empty. The scans are read with the corrections that `interpretParam`
  /// holds already. Both polarities need a calibration table.
  HRESULT CalculateMassCorectionInternalStandardCorrectionCache(
      Mass::MassCorrection::InternalStandardCorrectionCache& cache, const MapStreamInfo& mapStreamInfo,
      const Mass::MassCorrection::Parameter& param, const ZERN::SpectrumInterpretationParameter& interpretParam);

  // ---- DDA ----

  /// Replaces the manager's results, and leaves its settings alone. The precursors are mass-corrected.
  HRESULT GetDDAList(CZERNDDAResultDataManager* pManager, const MapStreamInfo& mapStreamInfo,
                     const ZERN::SpectrumInterpretationParameter& interpretParam);
  /// Sets the record's precursor m/z and intensity to the means over the corrected precursors of the scans.
  HRESULT GetPrecursorMz(CZERNMassSpecData& specData, const MapStreamInfo& mapStreamInfo,
                         const ZERN::SpectrumInterpretationParameter& interpretParam,
                         std::span<const uint32_t> vectorAveragedScan, bool omittedSaturation);
  /// Sorts the scans and, where a DDA result holds the one given first, drops those after that result's last.
  HRESULT ExtractScansAlongDDAInfo(std::vector<uint32_t>& scanNos, const MapStreamInfo& mapStreamInfo,
                                   std::vector<uint32_t> vectorScanNo);
  /// The scans in a window of the event's results that have exactly this precursor, as it is stored.
  HRESULT GetDependentAveragedScanList(std::vector<uint32_t>& scanNos, const MapStreamInfo& mapStreamInfo,
                                       ZERN::Msec startRT, ZERN::Msec endRT, int16_t eventNo, ZERN::Nmz precursorMz);
  /// The survey event's scans in the loops of the given ones.
  HRESULT GetParentAveragedScanList(std::vector<uint32_t>& vectorParentAveragedScan, const MapStreamInfo& mapStreamInfo,
                                    SpectrumDataType spectrumDataType, std::span<const uint32_t> vectorAveragedScan,
                                    int16_t surveyEventNo);
  /// The first and the last scan of each stretch of one event's scans that skips no loop.
  HRESULT GetAveragedScanListGroupData(std::vector<std::pair<uint32_t, uint32_t>>& groups,
                                       const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                                       std::span<const uint32_t> vectorAveragedScan);

  // ---- Status curves and instrument logs ----

  /// Appends one division of a status curve: an unbroken stretch of it, numbered from 1. S_FALSE for the last one, and,
  /// without points, beyond it. The kinds 1 to 36 are status reports at their retention times. The kinds 37 to 93 are
  /// logs, whose time counts back from 0 at their newest sample.
  HRESULT GetStatusCurve(CZERNMassChromData& curveData, const MapStreamInfo& mapStreamInfo, uint32_t statusCurveNum,
                         int32_t curveType);
  /// Both replace a log, and its sampling interval, in the run that is being acquired.
  HRESULT SetTemperatureLog(const CZERNRORefTempVacLogData& logData);
  HRESULT SetVacuumLog(const CZERNRORefTempVacLogData& logData);

  // ---- Acquisition and stream management ----

  /// A run starts with these three, in this order. The first takes one record per firmware (FW) event.
  HRESULT InitializeEventInfo(const std::vector<ZERNEventInformation>& vectorEventInfo);
  /// The last two are only estimates, of the run's DDA results and its spectra.
  HRESULT CreateStreamObjects(int16_t totalSWEvent, uint32_t ddaCount, uint32_t dataPointNum);
  /// For each SW event the survey event that triggers it, or 0.
  HRESULT InitializeDDA(const std::vector<int16_t>& vectorSurveyEventNo);

  /// The m/z range whose peaks make up the intensity of an MRM or SIM channel.
  HRESULT SetIntegratingRange(int16_t fwEventNo, ZERN::Nmz integStartMz, ZERN::Nmz integEndMz);
  HRESULT SetInterfaceType(uint16_t interfaceType);
  HRESULT SetPulseFrequency(uint16_t pulseFrequency);
  /// The repeat time to which the summed TIC is normalised. Set it before the first spectrum.
  HRESULT SetSumTICRepeatTime(uint32_t repeatTime);

  /// Appends one spectrum. One that is rejected changes nothing.
  HRESULT AddAcquisitionData(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData, int16_t segmentNo,
                             const MapStreamInfo& mapStreamInfo);
  HRESULT AddAcquisitionStatus(const CZERNRORefAcqStatusData& acqStatusData, const MapStreamInfo& mapStreamInfo);
  HRESULT AppendAdditionalInfo(const char* pAddInfo, const MapStreamInfo& mapStreamInfo);
  HRESULT NotifyOverflow();

  /// A run ends with TidyStream, which numbers its SW scans, then CommitStream, and then the commit of the storage.
  HRESULT TidyStream(const MapStreamInfo& mapStreamInfo);
  HRESULT CommitStream(const MapStreamInfo& mapStreamInfo);
  /// Sums over the streams as CommitStream would leave them.
  uint64_t GetAllStreamSize(const MapStreamInfo& mapStreamInfo);
  uint16_t GetAllStreamCheckSum(const MapStreamInfo& mapStreamInfo);
  /// The stored size counts in the checksum: store the size, take the checksum, and then store both.
  HRESULT UpdateStreamSizeAndCheckSum(uint64_t streamSize, uint16_t checkSum, const MapStreamInfo& mapStreamInfo);

  /// Initialize, unless the "Status" stream, which may be null, is of a later major version: STG_E_OLDDLL.
  HRESULT LoadStream(IStream* pIStream);
  void ReleaseStreamData();
  /// Sums over the streams as they are stored. In an intact file they equal the saved ones.
  HRESULT CalculateAllStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo);
  HRESULT CalculateAllStreamCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSavedStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSavedCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo);
  HRESULT GetInterfaceType(uint16_t& interfaceType, const MapStreamInfo& mapStreamInfo);
  /// False after a failure.
  bool IsOverflow(const MapStreamInfo& mapStreamInfo);
  bool IsStreamDirty();
  HRESULT GetStreamDirtyFlags(std::map<std::u16string, bool>& flags);
  void ClearStreamDirty();

  // ---- The real-time view of a run ----

  /// Takes the number and the channel count (1 without channels) of each SW event, and counts SW scans from the start.
  HRESULT CreateSWAcqDataConverter(const std::vector<std::pair<int16_t, int16_t>>& swEventChannelInfos);
  HRESULT DestroySWAcqDataConverter();
  /// Takes every spectrum in turn. S_FALSE, with `ptrISWAcqData` unchanged, while an MRM or SIM event still lacks
  /// channels in this loop, and for the profile spectra of such an event.
  HRESULT MakeSWAcquisitionData(std::shared_ptr<IZERNRealtimeAcquisitionData>& ptrISWAcqData,
                                const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData, int16_t segmentNo,
                                const CZERNSpectrumExtendData& extendData);
  /// The SW event of a spectrum, or 0 for null.
  int16_t GetEventNoFromAcqData(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData);

  // ---- Export ----

  // These are the controller's operations of the same names, in firmware scans.

  HRESULT WOSKConvertGetStatus(const MapStreamInfo& mapStreamInfo, StatusHeader& exportHeader);
  HRESULT WOSKConvertGetProfileInformation(const MapStreamInfo& mapStreamInfo, uint16_t& swEventCount,
                                           uint32_t& totalProfileSpectrum, uint16_t& polarity, uint16_t& acqMode,
                                           uint16_t& ionMode, uint16_t& compressMode, uint8_t& dataTypeSize,
                                           uint32_t& profileDataPoint);
  HRESULT WOSKConvertGetProfileIndex(const MapStreamInfo& mapStreamInfo, std::vector<uint64_t>& offsets);
  HRESULT WOSKConvertGetProfileData(const MapStreamInfo& mapStreamInfo, uint32_t startScanNo, uint32_t endScanNo,
                                    uint8_t* const* ppProfileData, uint8_t* const* ppSaturated);

 private:
  class Impl;

  /// MakeSWAcquisitionData for the centroid spectrum of one MRM or SIM channel.
  HRESULT GatherChannel(std::shared_ptr<IZERNRealtimeAcquisitionData>& ptrISWAcqData,
                        const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData, int16_t segmentNo,
                        const CZERNSpectrumExtendData& extendData);

  const std::unique_ptr<Impl> m_pImpl;
};
