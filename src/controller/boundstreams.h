#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "streams/rawdatastreamcentroidindexsw.h"
#include "streams/rawdatastreameventinformation.h"
#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamscanconverter.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatus.h"
#include "streams/rawdatastreamstatussw.h"

namespace ZERN {

/// The loaded streams that one query works on, and the look-ups that combine them. A query binds them once, with
/// CRawDataStreamController::BindStreams; after that no look-up touches the file or can fail. A look-up that refuses
/// its arguments logs under the query that bound the streams.
///
/// Scans and events are firmware numbers unless a name says SW. They and the loops count from 1, and 0 means none.
/// Each group of look-ups names the streams that it needs; "the indexes" are those of the data types asked for.
struct BoundStreams {
  /// The streams to bind, joined with |. Each includes those that it is loaded from.
  enum Need : unsigned {
    kStatus = 0,
    kStatusSW = 1 << 0,
    kEventInfo = 1 << 1,
    kRetentionTime = 1 << 2,
    kCentroidIndex = 1 << 3 | kRetentionTime,
    kProfileIndex = 1 << 4 | kRetentionTime,
    kCentroidIndexSW = 1 << 5 | kCentroidIndex,
    kScanConverter = 1 << 6 | kStatusSW | kRetentionTime,

    kBothIndexes = kCentroidIndex | kProfileIndex,
    kScanValidity = kCentroidIndexSW | kScanConverter,
    kNavigation = kBothIndexes | kScanValidity,
  };

  static constexpr Need IndexOf(ZERNSpectrumDataType type) {
    return type == SpectrumDataType_Centroid ? kCentroidIndex : kProfileIndex;
  }

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  std::shared_ptr<CRawDataStreamStatusSW> ptrStmStatusSW;
  std::shared_ptr<CRawDataStreamEventInformation> ptrStmEventInfo;
  std::shared_ptr<CRawDataStreamRetentionTime> ptrStmRT;
  std::shared_ptr<CRawDataStreamSpectrumIndex> ptrStmCentroidIdx;
  std::shared_ptr<CRawDataStreamSpectrumIndex> ptrStmProfileIdx;
  std::shared_ptr<CRawDataStreamCentroidIndexSW> ptrStmCentroidIdxSW;
  std::shared_ptr<CRawDataStreamScanConverter> ptrStmScanConverter;
  /// The "Class::Method" text (or __PRETTY_FUNCTION__) of the query that bound the streams.
  const char* operation = "CRawDataStreamController::BindStreams";

  /// -1 for a scan that the run does not have. Needs kRetentionTime.
  Msec TimeOfScan(uint32_t scanNo) const { return ToSignedTime(ptrStmRT->GetRetentionTime(scanNo)); }

  // One scan. These need the indexes; of two types, the centroid record counts where there is one.

  const CRawDataStreamSpectrumIndex& SpectrumIndex(ZERNSpectrumDataType type) const {
    return type == SpectrumDataType_Centroid ? *ptrStmCentroidIdx : *ptrStmProfileIdx;
  }
  std::optional<ScanIndex> GetScanIndex(uint32_t scanNo, ZERNSpectrumDataType type) const {
    return SpectrumIndex(type).GetIndexInfo(ptrStmRT->GetIndexNo(scanNo, type));
  }
  std::optional<ScanIndex> GetScanIndexOfDataType(uint32_t scanNo, SpectrumDataType types) const;
  int16_t GetEventNo(uint32_t scanNo, ZERNSpectrumDataType type) const;
  int16_t GetEventNo(uint32_t scanNo) const;
  uint32_t GetLoopNo(uint32_t scanNo, ZERNSpectrumDataType type) const;
  uint32_t GetLoopNoOfScan(uint32_t scanNo, SpectrumDataType types) const;

  // The scans of one event that have a spectrum of one of the types. These need the indexes, and none of them walks
  // over the scans of other events.

  /// The scan that the record's index records name, if one of them belongs to the event.
  uint32_t GetDataValidScanNo(SpectrumDataType types, int16_t eventNo, const RetentionTimeInfo& rtInfo) const;
  /// The nearest one after, and before, `scanNo`, which may belong to any event.
  uint32_t FindScanAfter(uint32_t scanNo, SpectrumDataType types, int16_t eventNo) const;
  uint32_t FindScanBefore(uint32_t scanNo, SpectrumDataType types, int16_t eventNo) const;
  uint32_t GetFirstScanNoInEvent(ZERNSpectrumDataType type, int16_t eventNo) const;
  uint32_t GetLastScanNoInEvent(ZERNSpectrumDataType type, int16_t eventNo) const;
  uint32_t GetLastScanNoInEvent(SpectrumDataType types, int16_t eventNo) const;
  /// The successor that the scan's index record links to: 0 at the end, and nothing without a record.
  std::optional<uint32_t> GetNextScanNoInSameEvent(uint32_t scanNo, ZERNSpectrumDataType type) const;
  /// The centroid successor or, where the centroid spectra end, the profile one.
  std::optional<uint32_t> GetNextScanNoInSameEvent(uint32_t scanNo) const;

  // FW and SW scans.

  /// Needs kCentroidIndexSW.
  uint32_t GetSWScanNo(uint32_t fwScanNo) const {
    return ptrStmCentroidIdxSW->GetSWScanNo(ptrStmRT->GetIndexNo(fwScanNo, SpectrumDataType_Centroid));
  }
  /// The first and the last FW scan; (0, 0) also for a span that leaves the run. These three need kScanConverter.
  std::pair<uint32_t, uint32_t> GetFWScanSpan(uint32_t swScanNo) const;
  uint32_t GetTopFWScanNo(uint32_t swScanNo) const { return GetFWScanSpan(swScanNo).first; }
  bool IsValidSWScan(uint32_t swScanNo) const { return GetTopFWScanNo(swScanNo) != 0; }
  /// Whether the scan belongs to a SW scan: one of an incomplete set of channels does not. Needs kScanValidity.
  bool IsValidFWScan(uint32_t fwScanNo) const { return IsValidSWScan(GetSWScanNo(fwScanNo)); }

  // These need kScanValidity and the indexes.

  /// 0 when the event's first scan is not valid.
  uint32_t GetLastValidScanNoInEvent(ZERNSpectrumDataType type, int16_t eventNo) const;
  /// The first scan of the scan's loop; 0 unless all scans from there to this one are valid.
  uint32_t GetLoopTopScanNoOfScan(uint32_t scanNo, SpectrumDataType types) const;
};

/// The one type as a selection of types.
constexpr SpectrumDataType OnlyDataType(ZERNSpectrumDataType type) {
  return {type == SpectrumDataType_Centroid, type == SpectrumDataType_Profile};
}

}  // namespace ZERN
