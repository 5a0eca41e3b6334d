#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/hresult.h"
#include "streams/mapstreaminfo.h"
#include "units/enums.h"
#include "units/quantity.h"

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

  // ---- Spectra ----

  // ---- Calibration and mass correction ----

  // ---- DDA ----

  // ---- Status curves and instrument logs ----

  // ---- Acquisition and stream management ----

  // ---- Export ----

 private:
  class Impl;
  const std::unique_ptr<Impl> m_pImpl;
};
