#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "controller/boundstreams.h"
#include "platform/check.h"
#include "reader/rawdatafwswconverter.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "streams/mapstreaminfo.h"
#include "streams/rawdatastreamcollection.h"
#include "units/enums.h"
#include "units/quantity.h"

class CZERNMassChromData;
class CZERNRORefTempVacLogData;

namespace ZERN {
class TofSpectrumList;
class TofSpectrumPairList;
}  // namespace ZERN

class CZERNDDAResultDataManager;
class CZERNDDAResultProgressData;
class CZERNRORefAcqStatusData;
class IZERNDeviceAcquisitionData;
struct StreamSettingData;

/// Answers the queries that span the streams of one raw-data file, and writes an acquisition into them.
///
/// It speaks in TOF, and in firmware (FW) events and scans unless a name says SW; they count from 1, and 0 means none.
/// A time that does not exist is -1. Each stream is read from `mapStreamInfo` when it is first needed, and then
/// answers from memory until Initialize. Queries take no lock: whoever shares a controller between threads holds Lock.
class CRawDataStreamController {
 public:
  CRawDataStreamController();

  // ---- Streams and their loading ----

  /// Forgets all stream data.
  HRESULT Initialize();
  /// Enters (true) or leaves (false) the lock that the streams of the file share.
  bool Lock(bool lock);
  HRESULT GetAllStreamNames(std::vector<std::u16string>& names) const;

  /// E_INVALIDARG, without a log line, when the map lacks the name.
  static HRESULT FindStreamInfo(MapStreamInfo::const_iterator& itStreamInfo, const MapStreamInfo& mapStreamInfo,
                                std::u16string_view streamName);

  /// Gives the stream object of a class, loaded: S_FALSE when it was loaded before. `sources` are the other streams
  /// that its Load takes.
  template <class Stream, class... Sources>
  HRESULT GetAndLoad(std::shared_ptr<Stream>& ptrStream, const MapStreamInfo& mapStreamInfo,
                     const std::shared_ptr<Sources>&... sources) {
    return LoadStreamObject(ptrStream, m_ptrCollection->Get<Stream>(), mapStreamInfo, sources...);
  }

  /// The same for the index, TIC and BPC classes, which serve a centroid and a profile stream.
  template <class Stream>
  HRESULT GetAndLoad(std::shared_ptr<Stream>& ptrStream, const MapStreamInfo& mapStreamInfo,
                     ZERNSpectrumDataType eSpectrumDataType,
                     const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
    ZERN_CHECK_ARG_PTR(ptrStmStatus);
    ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));
    return LoadStreamObject(ptrStream, GetStreamObject<Stream>(eSpectrumDataType), mapStreamInfo, ptrStmStatus);
  }

  /// Loads "Status" and the streams that `needs` names (ZERN::BoundStreams::Need), for one query. `operation` is that
  /// query's "Class::Method" text (or __PRETTY_FUNCTION__), under which the loads and the look-ups of `run` log.
  HRESULT BindStreams(ZERN::BoundStreams& run, const MapStreamInfo& mapStreamInfo, unsigned needs,
                      const char* operation);

  // ---- Events and segments ----

  /// The FW events of a SW event, ascending. One that the file does not know has one, without scans.
  HRESULT GetFWEventInfo(std::vector<int16_t>& vectorFWEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo);
  /// S_FALSE, with the first FW event, when there is no such channel.
  HRESULT GetFWEventNo(int16_t& fwEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo, int16_t channelNo);
  /// Appends the channels with exactly this transition. S_FALSE, with the first FW event, when the list stays empty.
  HRESULT GetFWEventNo(std::vector<int16_t>& vectorFWEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo,
                       ZERN::Nmz precursorMz, ZERN::Nmz productMz);
  HRESULT GetSWEventInfo(SWEventInfo& pairSWEventInfo, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo);
  /// Whether the event is made of MRM or SIM channels. False after a failure.
  bool HasChannel(const MapStreamInfo& mapStreamInfo, int16_t swEventNo);

  HRESULT GetFWEventTotalCount(int16_t& count, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSWEventTotalCount(int16_t& count, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalEvent(int16_t& totalEvent, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalSegment(int16_t& totalSegment, const MapStreamInfo& mapStreamInfo);
  HRESULT GetEventCountInSegment(int16_t& eventCount, const MapStreamInfo& mapStreamInfo, int16_t segmentNo);
  HRESULT GetSWEventCountInSegment(int16_t& eventCount, const MapStreamInfo& mapStreamInfo, int16_t segmentNo);
  /// The segment's `index`-th event (from 1), or -1.
  HRESULT GetEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo, int16_t segmentNo, int16_t index);
  HRESULT GetSWEventNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo, int16_t segmentNo, int16_t index);

  HRESULT GetFWEventNoFromFWScanNo(int16_t& fwEventNo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo);
  HRESULT GetSWEventNoFromSWScanNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo, uint32_t swScanNo);
  /// S_FALSE when the scan has no spectrum of the types.
  HRESULT ScanNoToEventNo(int16_t& eventNo, const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                          uint32_t scanNo);

  HRESULT GetIntegratingRange(ZERN::Nmz& integStartMz, ZERN::Nmz& integEndMz, const MapStreamInfo& mapStreamInfo,
                              int16_t fwEventNo);
  HRESULT GetRepeatTime(uint32_t& repeatTime, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo);
  HRESULT GetPolarity(ZERNSpecChromData::Polarity& polarity, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo);
  /// For the calibration: positive unless the event is known to be negative.
  HRESULT GetPolarity(ZERNPolarity& polarity, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo);
  /// Both give frequency 2 when "Status" does not load.
  ZERNPulseFrequency GetPulseFrequency(const MapStreamInfo& mapStreamInfo);
  ZERNPulseFrequency GetPulseFrequencyForCompatibility(ZERN::Nmz maxMz, const MapStreamInfo& mapStreamInfo);

  // ---- FW and SW scans ----

  /// S_FALSE for a scan without a centroid spectrum.
  HRESULT GetSWScanInfo(SWScanInfo& pairSWScanInfo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo);
  /// The FW scans of a SW scan, ascending; it may have none. S_FALSE for SW scan 0.
  HRESULT GetFWScanInfo(std::vector<uint32_t>& vectorFWScanNo, const MapStreamInfo& mapStreamInfo, uint32_t swScanNo);
  /// See ZERN::BoundStreams. False after a failure.
  bool IsValidFWScan(uint32_t fwScanNo, const MapStreamInfo& mapStreamInfo);
  bool IsValidSWScan(uint32_t swScanNo, const MapStreamInfo& mapStreamInfo);
  HRESULT GetFWScanTotalCount(uint32_t& count, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSWScanTotalCount(uint32_t& count, const MapStreamInfo& mapStreamInfo);
  /// The last FW scan according to "Status".
  HRESULT GetTotalScan(uint32_t& totalScan, const MapStreamInfo& mapStreamInfo);

  // ---- Loops ----

  /// Moves to an earlier (`direction` < 0), the same (0) or a later loop, and gives its first scan or, with `EventNo`,
  /// the scan of that event. At an end of the run it stays in the loop. S_FALSE when `scanNo` is not valid.
  HRESULT GetNextScanNo(uint32_t& nextScanNo, const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                        uint32_t scanNo, int16_t direction, std::optional<int16_t> EventNo);
  /// The FW event and the channel of each scan in the loop after (`scanNo` > 0) or before (< 0) that of scan |scanNo|.
  HRESULT GetEventCountInScan(std::vector<std::pair<int32_t, int16_t>>& vectorFWEventInfo, int16_t& eventCount,
                              const MapStreamInfo& mapStreamInfo, int32_t scanNo);
  HRESULT GetLoopTopScanNo(uint32_t& loopTopScanNo, const MapStreamInfo& mapStreamInfo,
                           SpectrumDataType spectrumDataType, ZERN::Msec retentionTime);
  HRESULT GetPreNextScanNoInSameEvent(uint32_t& targetScanNo, const MapStreamInfo& mapStreamInfo, uint32_t startScanNo,
                                      bool previousSearch);
  HRESULT ScanNoToSameLoopScanNo(uint32_t& dstScanNo, const MapStreamInfo& mapStreamInfo,
                                 SpectrumDataType spectrumDataType, uint32_t srcScanNo, int16_t dstEventNo);
  /// Appends for each scan the time from its loop's top to the next one's or, in the last loop, from the previous
  /// one's.
  HRESULT ScanNoToLoopTime(std::vector<ZERN::Msec>& vectorLoopTime, const MapStreamInfo& mapStreamInfo,
                           std::span<const uint32_t> vectorScanNo);

  // ---- Retention times and totals ----

  /// The last scan at or before the time or, with `EventNo`, the scan of that event in the same loop. Times are clamped
  /// to the run. S_FALSE when there is none.
  HRESULT RetentionTimeToScanNo(uint32_t& scanNo, const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                                ZERN::Msec retentionTime, std::optional<int16_t> EventNo);
  /// The event's scans in a window that includes its ends and is clamped to the run. S_FALSE when there are none.
  HRESULT GetRangeScanNoInEvent(std::vector<uint32_t>& fwScanNoList, const MapStreamInfo& mapStreamInfo,
                                SpectrumDataType spectrumDataType, ZERN::Msec startRt, ZERN::Msec endRt,
                                int16_t eventNo);
  /// The same over streams that are bound already, the indexes of the types among them.
  static HRESULT GetRangeScanNoInEvent(std::vector<uint32_t>& fwScanNoList, const ZERN::BoundStreams& run,
                                       SpectrumDataType spectrumDataType, ZERN::Msec startRt, ZERN::Msec endRt,
                                       int16_t eventNo);
  /// A scan beyond the run stands for the last one.
  HRESULT ScanNoToRetentionTime(ZERN::Msec& retentionTime, const MapStreamInfo& mapStreamInfo, uint32_t scanNo);
  /// Appends the times. A scan beyond the run has none.
  HRESULT ScanNoToRetentionTime(std::vector<ZERN::Msec>& vectorRT, const MapStreamInfo& mapStreamInfo,
                                std::span<const uint32_t> vectorScanNo);
  /// Does nothing when either pointer is null.
  HRESULT GetRTFromSWScanNo(ZERN::Msec* pRT, const uint32_t* pSWScanNo, const MapStreamInfo& mapStreamInfo);
  /// Each output of these two may be null. S_FALSE, with nothing written, for an event without such spectra.
  HRESULT GetStartEndRTScanNo(ZERN::Msec* pStartRT, ZERN::Msec* pEndRT, uint32_t* pFirstScanNo, uint32_t* pLastScanNo,
                              const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType, int16_t eventNo);
  HRESULT GetSWStartEndRTScanNoCentroid(ZERN::Msec* pStartRT, ZERN::Msec* pEndRT, uint32_t* pFirstScanNo,
                                        uint32_t* pLastScanNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo);

  HRESULT GetTotalTime(ZERN::Msec& totalTime, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSWTotalTime(ZERN::Msec& totalTime, const MapStreamInfo& mapStreamInfo);
  HRESULT GetTotalSpectrum(uint32_t& total, const MapStreamInfo& mapStreamInfo, ZERNSpectrumDataType eSpectrumDataType);
  HRESULT GetSWTotalSpectrum(uint32_t& total, const MapStreamInfo& mapStreamInfo,
                             ZERNSpectrumDataType eSpectrumDataType);
  HRESULT GetTotalSpectrumInEvent(uint32_t& totalCentroid, uint32_t& totalProfile, const MapStreamInfo& mapStreamInfo,
                                  int16_t eventNo);
  HRESULT GetSWTotalSpectrumInEvent(uint32_t& swTotalCentroid, uint32_t& swTotalProfile,
                                    const MapStreamInfo& mapStreamInfo, int16_t swEventNo);

  // ---- Chromatograms ----

  // A time of 0 stands for the event's first or last scan. TOF ranges are true TOFs, which the mass correction takes
  // back to stored ones. A query over several events appends a chromatogram for each, and stops with S_FALSE at the
  // first that has no valid scan in the window.
  //
  // With `axisEventNo`, that event's scans in the window choose the loops and give the times of the points. The
  // channels of one SW event then have the same points, even where an edge of the window falls between them.

  /// The stored TIC or, with `hasChannel`, the sum in each event's own range.
  HRESULT GetTIC(std::vector<CZERNMassChromData>& vectorChromData, const MapStreamInfo& mapStreamInfo,
                 ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT,
                 const std::vector<int16_t>& vectorFWEventNo, uint32_t scalingRepeat, bool hasChannel,
                 const std::vector<ZERN::TofRange>& vectorTofRange,
                 const ZERN::SpectrumInterpretationParameter* pInterpretParam, int16_t axisEventNo = 0);
  /// The stored base peak or, with `isSpecifiedMassRange`, the highest peak in each event's own range.
  HRESULT GetBPC(std::vector<CZERNMassChromData>& vectorChromData, const MapStreamInfo& mapStreamInfo,
                 ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT,
                 const std::vector<int16_t>& vectorFWEventNo, bool isSpecifiedMassRange,
                 const std::vector<ZERN::TofRange>& vectorTofRange,
                 const ZERN::SpectrumInterpretationParameter& interpretParam, int16_t axisEventNo = 0);
  /// The sum over all ranges. A peak in two of them counts twice.
  HRESULT GetMIC(std::vector<CZERNMassChromData>& vectorChromData, const MapStreamInfo& mapStreamInfo,
                 ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT,
                 const std::vector<int16_t>& vectorFWEventNo, const std::vector<ZERN::TofRange>& vectorTofRange,
                 const ZERN::SpectrumInterpretationParameter* pInterpretParam, int16_t axisEventNo = 0);
  /// One chromatogram for each range, from one reading of the scans. Without `readsIntensity`, only their times.
  HRESULT GetMultiMC(const std::vector<CZERNMassChromData*>& vectorChromData, const MapStreamInfo& mapStreamInfo,
                     ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRT, ZERN::Msec endRT,
                     const std::vector<ZERN::TofRange>& vectorTofRange, int16_t eventNo,
                     const ZERN::SpectrumInterpretationParameter* pInterpretParam, bool readsIntensity = true,
                     int16_t axisEventNo = 0);
  /// The TIC of whole loops. Its window must have a length, and its flags mark clamped values.
  HRESULT GetSumTIC(CZERNMassChromData& chromData, const MapStreamInfo& mapStreamInfo, ZERN::Msec startRT,
                    ZERN::Msec endRT, uint32_t scalingRepeat);

  /// Both give S_FALSE when no scan is left. The first needs the index of the type, the second kScanValidity.
  static HRESULT GetRtRangeSacnNoInEvent(std::vector<uint32_t>& vectorRangeScanNo, const ZERN::BoundStreams& run,
                                         ZERNSpectrumDataType eSpectrumDataType, ZERN::Msec startRt, ZERN::Msec endRt,
                                         int16_t eventNo);
  static HRESULT RemoveInvalidFWScanNo(std::vector<uint32_t>& vectorScanNo, const ZERN::BoundStreams& run);
  /// The scans of the start scan's event, up to the end scan.
  static uint32_t CountChromatoDataPoint(uint32_t startScanNo, uint32_t endScanNo, const ZERN::BoundStreams& run,
                                         ZERNSpectrumDataType eSpectrumDataType);
  /// Where a chromatogram is 0 between two scans with missing loops between them: half a loop from each.
  static void CalculateRTofZeroPoint(int32_t& startZeroRT, int32_t& endZeroRT, const ScanIndex& scanIndex,
                                     const ScanIndex& prevScanIndex, const ZERN::BoundStreams& run);
  /// Sets the minimum step and the equal-steps flag of a chromatogram of three points or more.
  static void SetChromatoInterval(CZERNMassChromData& chromData);
  /// Sorts the ranges, and joins those that share a TOF.
  static void MergeTofRange(std::vector<ZERN::TofRange>& vectorRangeAfter,
                            std::vector<ZERN::TofRange> vectorRangeBefore);

  // ---- Spectra ----

  /// Ascending FW scans by the FW event of their channel. Those of all other events stand under kNoChannel.
  using FWScansByChannel = std::map<int16_t, std::vector<uint32_t>>;
  static constexpr int16_t kNoChannel = 0;

  HRESULT GetSpectrumList(const MapStreamInfo& mapStreamInfo, std::shared_ptr<ZERN::TofSpectrumPairList>& specList);
  HRESULT GetCentroidTofSpectrumList(const MapStreamInfo& mapStreamInfo, std::shared_ptr<ZERN::TofSpectrumList>& list);
  HRESULT GetProfileTofSpectrumList(const MapStreamInfo& mapStreamInfo, std::shared_ptr<ZERN::TofSpectrumList>& list);
  HRESULT GetFWScansForSpectrum(FWScansByChannel& mapFWScanNo, const MapStreamInfo& mapStreamInfo,
                                std::span<const uint32_t> swScanNoList);
  /// Zeros for an unknown event.
  HRESULT GetTransition(ZERN::Nmz& precursorMz, ZERN::Nmz& productMz, const MapStreamInfo& mapStreamInfo,
                        int16_t fwEventNo);
  /// Both are false after a failure.
  bool IsMRM(const MapStreamInfo& mapStreamInfo, int16_t swEventNo);
  bool IsSIM(const MapStreamInfo& mapStreamInfo, int16_t swEventNo);

  // ---- DDA ----

  /// Before an acquisition: element i is the survey event of FW event i + 1, or 0.
  HRESULT InitializeDDA(const std::vector<int16_t>& vectorSurveyEventNo);
  int16_t GetSurveyEventNo(int16_t dependentEventNo) const;
  /// The progress record of an acquired spectrum. S_FALSE, with the pointer kept, unless it is a dependent scan's.
  HRESULT CreateDDAData(std::shared_ptr<CZERNDDAResultProgressData>& ptrDDAData,
                        const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData) const;

  /// Replaces the manager's results. Their intensities are scaled from the repeat time of their survey event.
  HRESULT GetDDAList(CZERNDDAResultDataManager* pManager, const MapStreamInfo& mapStreamInfo, uint32_t scalingRepeat);
  /// These two give S_FALSE when no result holds the scan. See CRawDataStreamDDA.
  HRESULT GetAveragedScanList(std::vector<uint32_t>& scanNos, const MapStreamInfo& mapStreamInfo, uint32_t scanNo);
  HRESULT GetPrecursorInfo(std::vector<std::pair<ZERN::Nmz, uint64_t>>& precursors, int16_t& dependentEventNo,
                           const MapStreamInfo& mapStreamInfo, uint32_t scanNo, bool omittedSaturation);
  /// The scans in a window, ascending, of the event's results that have exactly this stored precursor.
  HRESULT GetDependentAveragedScanList(std::vector<uint32_t>& scanNos, const MapStreamInfo& mapStreamInfo,
                                       ZERN::Msec startRT, ZERN::Msec endRT, int16_t eventNo, ZERN::Nmz precursorMz);
  /// The survey event's scans in the loops of the given ones, ascending and distinct.
  HRESULT GetParentAveragedScanList(std::vector<uint32_t>& scanNos, const MapStreamInfo& mapStreamInfo,
                                    SpectrumDataType spectrumDataType, std::span<const uint32_t> vectorAveragedScan,
                                    int16_t surveyEventNo);
  /// Adds the first and the last scan of each stretch of one event's scans that skips no loop, and sorts the whole
  /// list.
  HRESULT GetAveragedScanListGroupData(std::vector<std::pair<uint32_t, uint32_t>>& vectorGroupingFWScan,
                                       const MapStreamInfo& mapStreamInfo, SpectrumDataType spectrumDataType,
                                       std::span<const uint32_t> vectorAveragedScan);
  /// Applies the internal and then the external standard, in place.
  static HRESULT CorrectTof(const ZERN::SpectrumInterpretationParameter& interpretParam, uint32_t swScanNo,
                            ZERNSpecChromData::Polarity polarity, std::span<ZERN::Tof> tofs);

  // ---- Status curves and instrument logs ----

  /// Appends one division of a status curve: an unbroken stretch of it, numbered from 1. S_FALSE for the last one, and,
  /// without points, beyond it. The kinds 1 to 36 are status reports at their retention times. The kinds 37 to 93 are
  /// logs, whose time counts back from 0 at their newest sample.
  HRESULT GetStatusCurve(CZERNMassChromData& curveData, const MapStreamInfo& mapStreamInfo, uint32_t statusCurveNum,
                         int32_t curveType);
  /// The values of the status reports from `dataStartIndex` to `dataEndIndex`, which count from 1.
  HRESULT GetAcquisitionStatusValue(const MapStreamInfo& mapStreamInfo, uint32_t dataStartIndex, uint32_t dataEndIndex,
                                    int32_t curveType, std::vector<uint32_t>& statusData);
  /// Both replace a log, and its sampling interval, in the run that is being acquired.
  HRESULT SetTemperatureLog(const CZERNRORefTempVacLogData& logData);
  HRESULT SetVacuumLog(const CZERNRORefTempVacLogData& logData);

  // ---- Acquisition ----

  /// One record per FW event, in their order.
  HRESULT InitializeEventInfo(std::span<const ZERNEventInformation> vectorEventInfo);
  /// Empties the streams for a new run. The last two are only estimates, of its DDA results and its spectra.
  HRESULT CreateStreamObjects(int16_t totalFWEvent, int16_t totalSWEvent, uint32_t ddaCount, uint32_t dataPointNum);
  HRESULT SetIntegratingRange(int16_t fwEventNo, ZERN::Nmz integStartMz, ZERN::Nmz integEndMz);
  HRESULT SetInterfaceType(uint16_t interfaceType);
  HRESULT SetPulseFrequency(uint16_t pulseFrequency);
  HRESULT SetSumTICRepeatTime(uint32_t repeatTime);

  /// Appends one spectrum. One that is rejected changes nothing, but a storage that fails leaves the run inconsistent.
  HRESULT AddAcquisitionData(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData, int16_t segmentNo,
                             const MapStreamInfo& mapStreamInfo);
  HRESULT AddAcquisitionStatus(const CZERNRORefAcqStatusData& acqStatusData, const MapStreamInfo& mapStreamInfo);
  HRESULT AppendAdditionalInfo(const char* pAddInfo, const MapStreamInfo& mapStreamInfo);
  HRESULT NotifyOverflow();

  /// These answer from what the acquisition has set, and load nothing.
  std::vector<int16_t> GetFWEventInfoForRunning(int16_t swEventNo) const;
  SWEventInfo GetSWEventInfoForRunning(int16_t fwEventNo) const;
  HRESULT GetTransitionForRunning(ZERN::Nmz& precursorMz, ZERN::Nmz& productMz, int16_t fwEventNo) const;
  HRESULT GetIntegratingRangeForRunning(ZERN::Nmz& integStartMz, ZERN::Nmz& integEndMz, int16_t fwEventNo) const;
  int16_t GetFWEventTotalCountForRunning() const;
  int16_t GetSWEventTotalCountForRunning() const;

  // ---- Tidy, commit, sizes and checksums ----

  /// After the last spectrum: decides the open DDA results and numbers the SW scans, which exist only from then on.
  HRESULT Tidy(const MapStreamInfo& mapStreamInfo);
  /// Saves every stream that the map holds. It remains for the caller to commit their storage.
  HRESULT Commit(const MapStreamInfo& mapStreamInfo);
  void ReleaseStreamData();

  /// Sums over the streams as they are stored.
  HRESULT CalculateAllStreamCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo) const;
  HRESULT CalculateAllStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo) const;
  /// Sums over the streams as Commit would leave them.
  HRESULT CalculateAllStreamCheckSum4Save(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo) const;
  HRESULT CalculateAllStreamSize4Save(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo) const;
  uint16_t GetAllStreamCheckSum(const MapStreamInfo& mapStreamInfo) const;
  uint64_t GetAllStreamSize(const MapStreamInfo& mapStreamInfo) const;
  /// Stores both in "Status" and saves it. The stored size counts in the checksum; the stored checksum does not.
  HRESULT UpdateStreamSizeAndCheckSum(uint64_t streamSize, uint16_t checkSum, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSavedCheckSum(uint16_t& checkSum, const MapStreamInfo& mapStreamInfo);
  HRESULT GetSavedStreamSize(uint64_t& streamSize, const MapStreamInfo& mapStreamInfo);

  HRESULT GetInterfaceType(uint16_t& interfaceType, const MapStreamInfo& mapStreamInfo);
  /// False after a failure.
  bool IsOverflow(const MapStreamInfo& mapStreamInfo);
  /// Takes the "Status" stream. STG_E_OLDDLL for a file of a later major version.
  static HRESULT IsSupportedVersion(IStream* pIStream);
  bool IsDirty() const;
  HRESULT GetStreamDirtyFlags(std::map<std::u16string, bool>& flags) const;
  void ClearStreamDirty();

  // ---- Export ----

  // The profile spectra of FW event 1 as they are stored, each without its block header. S_FALSE when there are none.

  HRESULT WOSKConvertGetStatus(const MapStreamInfo& mapStreamInfo, StatusHeader& exportHeader);
  /// S_FALSE, with only `swEventCount` written, unless that is 1. `acqMode` is written for MS, MS/MS and MRM only.
  HRESULT WOSKConvertGetProfileInformation(const MapStreamInfo& mapStreamInfo, uint16_t& swEventCount,
                                           uint32_t& totalProfileSpectrum, uint16_t& polarity, uint16_t& acqMode,
                                           uint16_t& ionMode, uint16_t& compressMode, uint8_t& dataTypeSize,
                                           uint32_t& profileDataPoint);
  /// Where each spectrum ends in the exported bytes.
  HRESULT WOSKConvertGetProfileIndex(const MapStreamInfo& mapStreamInfo, std::vector<uint64_t>& offsets);
  /// Fills two buffers, which the caller sizes from the offsets: the bytes, and 1 or 0 for each scan. The result is
  /// 0x80040001 when the scans take up 4 GiB or more in the file.
  HRESULT WOSKConvertGetProfileData(const MapStreamInfo& mapStreamInfo, uint32_t startScanNo, uint32_t endScanNo,
                                    uint8_t* const* ppProfileData, uint8_t* const* ppSaturated);

 private:
  template <class Stream>
  std::shared_ptr<Stream> GetStreamObject(ZERNSpectrumDataType eSpectrumDataType) const {
    if constexpr (std::is_same_v<Stream, CRawDataStreamTIC>)
      return m_ptrCollection->GetTICStreamObject(eSpectrumDataType);
    else if constexpr (std::is_same_v<Stream, CRawDataStreamBPC>)
      return m_ptrCollection->GetBPCStreamObject(eSpectrumDataType);
    else
      return m_ptrCollection->GetSpectrumIndexStreamObject(eSpectrumDataType);
  }

  /// The operation whose step LoadStreamObject is, for its log line.
  static constexpr const char* kGetAndLoad = "CRawDataStreamController::GetAndLoad";

  template <class Stream, class... Sources>
  static HRESULT LoadStreamObject(std::shared_ptr<Stream>& ptrStream, std::shared_ptr<Stream> ptrObject,
                                  const MapStreamInfo& mapStreamInfo, const Sources&... sources) {
    MapStreamInfo::const_iterator itStreamInfo;
    if (const HRESULT hr = FindStreamInfo(itStreamInfo, mapStreamInfo, ptrObject->GetStreamName()); FAILED(hr))
      return ZERN_LOGGED_FOR(kGetAndLoad, DescribeLookUp(ptrObject->GetStreamName()).c_str(), hr);
    ptrStream = std::move(ptrObject);
    return ptrStream->Load(itStreamInfo->second, sources...);
  }

  /// The look-up of a stream as the log quotes it.
  static std::string DescribeLookUp(std::u16string_view streamName);

  /// Over streams that are bound with kNavigation, and with arguments that are checked.
  static HRESULT ScanNoToSameLoopScanNo(uint32_t& dstScanNo, const ZERN::BoundStreams& run,
                                        SpectrumDataType spectrumDataType, uint32_t srcScanNo, int16_t dstEventNo);

  // The steps of AddAcquisitionData.
  static HRESULT CreateStreamSettingData(StreamSettingData& setData,
                                         const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                         int16_t segmentNo);
  static HRESULT CheckAcqDataConsistencyOfValues(const StreamSettingData& setData);
  HRESULT CheckAcqDataConsistencyWithStream(const StreamSettingData& setData,
                                            ZERNSpectrumDataType eSpectrumDataType) const;
  HRESULT AddAcqDataToStatus(const StreamSettingData& setData, ZERNSpectrumDataType eSpectrumDataType);
  HRESULT AddAcqDataToRetentionTime(uint32_t& indexNo, const StreamSettingData& setData,
                                    ZERNSpectrumDataType eSpectrumDataType);
  HRESULT AddAcqDataToSpectrumIndex(const StreamSettingData& setData, uint32_t indexNo, uint64_t seekPos,
                                    ZERNSpectrumDataType eSpectrumDataType);
  HRESULT AddAcqDataToSpectrumData(uint64_t& seekPos, const StreamSettingData& setData, IStream* pDataStream,
                                   ZERNSpectrumDataType eSpectrumDataType);
  HRESULT AddAcqDataToTIC(const StreamSettingData& setData, uint32_t indexNo, ZERNSpectrumDataType eSpectrumDataType);
  HRESULT AddAcqDataToBPC(const StreamSettingData& setData, uint32_t indexNo, ZERNSpectrumDataType eSpectrumDataType);
  HRESULT AddAcqDataToCentroidSumTIC(const StreamSettingData& setData, IStream* pSumTICStream);
  HRESULT AddAcqDataToDDA(const StreamSettingData& setData,
                          const std::shared_ptr<CZERNDDAResultProgressData>& ptrDDAData,
                          ZERNSpectrumDataType eSpectrumDataType);

  // The steps of Tidy. The first builds "Centroid Index SW" and "Scan Converter", or gives S_FALSE for lack of spectra.
  HRESULT CreateIntegratingStreamsData();
  HRESULT CreateStatusSWStreamData();

  const std::shared_ptr<CRawDataStreamCollection> m_ptrCollection;
  std::vector<int16_t> m_vectorSurveyEventNo;  // the survey event of each FW event, or 0
};
