#pragma once

#include <cstdint>
#include <optional>

#include "streams/perdatatype.h"
#include "streams/rawdatastreamtable.h"
#include "units/quantity.h"

class CRawDataStreamStatus;

namespace ZERN {

/// The retention time of a scan that does not exist.
constexpr UMsec kNoRetentionTime(0xFFFFFFFF);

/// A stored time as the queries report it: kNoRetentionTime becomes -1.
constexpr Msec ToSignedTime(UMsec time) { return Msec(static_cast<int32_t>(time.value())); }

}  // namespace ZERN

/// The stored record of one firmware scan.
struct RetentionTimeInfo {
  uint32_t retention_time_msec;  ///< Interpolated for a scan without spectra.
  ZERN::PerDataType index_no;    ///< The scan's records in "Centroid Index" and "Profile Index", from 1.

  constexpr bool HasSpectrum(SpectrumDataType types = {true, true}) const { return index_no.Highest(types) != 0; }
};
static_assert(sizeof(RetentionTimeInfo) == 12);

/// "Retention Time": the bridge between firmware scan numbers (from 1), retention times and spectrum index numbers.
/// The queries take no lock.
class CRawDataStreamRetentionTime final : public CRawDataStreamTable<RetentionTimeInfo> {
 public:
  explicit CRawDataStreamRetentionTime(std::shared_ptr<std::recursive_mutex> ptrLock);

  /// Reads, once, the whole records that the stream has, up to the last scan of "Status".
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);

  /// E_FAIL when the scan has such a spectrum already, or the time does not lie between those of its neighbours.
  HRESULT CheckAcqDataConsistency(uint32_t scanNo, ZERN::UMsec retentionTime,
                                  ZERNSpectrumDataType eSpectrumDataType) const;
  /// Gives the spectrum the next index number of its type, and spaces the scans without spectra around it evenly.
  HRESULT AddRetentionTime(uint32_t scanNo, ZERN::UMsec retentionTime, ZERNSpectrumDataType eSpectrumDataType);

  uint32_t GetScanCount() const { return static_cast<uint32_t>(m_records.size()); }

  std::optional<RetentionTimeInfo> GetRtInfo(uint32_t scanNo) const {
    if (!ExistsScanNo(scanNo)) return std::nullopt;
    return m_records[scanNo - 1];
  }

  ZERN::UMsec GetRetentionTime(uint32_t scanNo) const {
    if (!ExistsScanNo(scanNo)) return ZERN::kNoRetentionTime;
    return ZERN::UMsec(m_records[scanNo - 1].retention_time_msec);
  }

  /// 0 when there is no such spectrum.
  uint32_t GetIndexNo(uint32_t scanNo, ZERNSpectrumDataType eSpectrumDataType) const {
    return ExistsScanNo(scanNo) ? m_records[scanNo - 1].index_no.Get(eSpectrumDataType) : 0;
  }
  uint32_t GetLastIndexNo(ZERNSpectrumDataType eSpectrumDataType) const {
    return GetIndexNo(m_lastScanNo.Get(eSpectrumDataType), eSpectrumDataType);
  }

  // These look only at the scans that have a spectrum of one of the types. Scan 0 means that there is none.

  bool HasSpectrum(SpectrumDataType types) const { return GetFirstScanNo(types) != 0; }
  uint32_t GetFirstScanNo(SpectrumDataType types) const { return m_firstScanNo.LowestNonZero(types); }
  uint32_t GetLastScanNo(SpectrumDataType types) const { return m_lastScanNo.Highest(types); }
  std::optional<ZERN::UMsec> GetFirstRetentionTime(SpectrumDataType types) const;
  std::optional<ZERN::UMsec> GetLastRetentionTime(SpectrumDataType types) const;

  /// The last scan at or before, and the first scan at or after, a time that is first clamped to the run.
  uint32_t ScanNoLowerRT(ZERN::Msec retentionTime, SpectrumDataType spectrumDataType) const;
  uint32_t ScanNoUpperRT(ZERN::Msec retentionTime, SpectrumDataType spectrumDataType) const;

 private:
  void ResetHeader() override;
  bool ExistsScanNo(uint32_t scanNo) const { return FindRecord(scanNo) != nullptr; }

  /// The nearest scan with a spectrum at or before, and at or after, `scanNo`. 0 when there is none.
  uint32_t FindBackward(uint32_t scanNo, SpectrumDataType types = {true, true}) const;
  uint32_t FindForward(uint32_t scanNo, SpectrumDataType types = {true, true}) const;

  ZERN::UMsec ClampToRun(ZERN::Msec retentionTime, SpectrumDataType types) const;
  /// Its line belongs to `operation`, the search that asks.
  uint32_t FindFirstScanNotBefore(ZERN::UMsec time, const char* operation) const;
  void InterpolateBetween(uint32_t earlierScanNo, uint32_t laterScanNo);
  void NoteSpectrum(uint32_t scanNo, ZERNSpectrumDataType eSpectrumDataType);

  ZERN::PerDataType m_addedCount{};
  ZERN::PerDataType m_firstScanNo{};
  ZERN::PerDataType m_lastScanNo{};
};
