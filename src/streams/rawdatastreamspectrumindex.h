#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "streams/rawdatastreamrecords.h"
#include "units/enums.h"

class CRawDataStreamRetentionTime;
class CRawDataStreamStatus;

/// The stored record of one spectrum. Its loop and scan count from 0; the getters give their numbers.
struct ScanIndex {
  uint64_t seek_pos = 0;  ///< Of the spectrum's header in the data stream.
  uint32_t loop_no = 0;
  uint32_t next_index = 0;  ///< The next spectrum of the event, or 0. Follow it through GetNextIndexInfo only.
  uint32_t scan_no = 0;
  uint16_t event_no = 0;  ///< 0: this record stands for no spectrum.
  uint16_t reserved = 0;

  uint32_t GetLoopNo() const { return loop_no + 1; }
  uint32_t GetScanNo() const { return scan_no + 1; }
  int16_t GetEventNo() const { return static_cast<int16_t>(event_no); }
};
static_assert(sizeof(ScanIndex) == 24);

/// "Centroid Index" or "Profile Index": for each spectrum, by its index number from 1, where it is stored and to which
/// firmware loop, scan and event it belongs. A number without a spectrum gives nothing, or 0.
class CRawDataStreamSpectrumIndex : public CRawDataStreamRecords<ScanIndex> {
 public:
  ZERNSpectrumDataType GetSpectrumDataType() const { return m_eSpectrumDataType; }
  uint32_t GetTotalSpectrumCount(const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) const;

  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);

  /// Appends a record and links the event's previous one to it. A rejected record changes nothing.
  HRESULT AddSpectrumIndex(uint32_t indexNo, const ScanIndex& scanIndex);

  /// The scan of the last spectrum that was added for an event, or 0.
  uint32_t GetLastAddedScanNo(int16_t eventNo) const;

  /// The scans of an event's spectra, ascending, until the next change.
  std::span<const uint32_t> GetScanNosInEvent(int16_t eventNo) const {
    const auto it = m_mapScanNos.find(eventNo);
    return it == m_mapScanNos.end() ? std::span<const uint32_t>() : it->second;
  }

  uint32_t GetIndexCount() const { return GetRecordCount(); }

  std::optional<ScanIndex> GetIndexInfo(uint32_t indexNo) const {
    const ScanIndex record = GetRecord(indexNo);
    return record.event_no == 0 ? std::nullopt : std::optional(record);
  }
  std::optional<ScanIndex> GetIndexInfoFromScanNo(uint32_t scanNo,
                                                  const std::shared_ptr<CRawDataStreamRetentionTime>& ptrStmRT) const;
  int16_t GetEventNo(uint32_t indexNo) const { return GetRecord(indexNo).GetEventNo(); }
  uint32_t GetLoopNo(uint32_t indexNo) const;
  uint32_t GetScanNo(uint32_t indexNo) const;

  /// A link that does not lead to a later scan counts as none, so every walk along an event ends.
  std::optional<ScanIndex> GetNextIndexInfo(const ScanIndex& scanIndex) const {
    const std::optional<ScanIndex> next = GetIndexInfo(scanIndex.next_index);
    return next && next->scan_no > scanIndex.scan_no ? next : std::nullopt;
  }

  /// The last of the spectra that follow this one in its event.
  std::optional<ScanIndex> GetLastIndexInfoInEvent(const ScanIndex& scanIndex) const;

  /// Whether the second spectrum lies in the loop right after the first one's.
  static bool IsContinuityLoop(const ScanIndex& scanIndex1, const ScanIndex& scanIndex2);

 protected:
  CRawDataStreamSpectrumIndex(std::u16string_view name, std::shared_ptr<std::recursive_mutex> ptrLock,
                              ZERNSpectrumDataType eSpectrumDataType)
      : CRawDataStreamRecords(name, std::move(ptrLock)), m_eSpectrumDataType(eSpectrumDataType) {}

 private:
  void ReleaseData() override;
  void ListScansByEvent();
  uint32_t GetLastAddedIndexNo(uint16_t eventNo) const;

  ZERNSpectrumDataType m_eSpectrumDataType;
  std::unordered_map<uint16_t, uint32_t> m_mapLastIndexNo;          // by event, while acquiring
  std::unordered_map<int16_t, std::vector<uint32_t>> m_mapScanNos;  // by event
};

class CRawDataStreamCentroidIndex final : public CRawDataStreamSpectrumIndex {
 public:
  explicit CRawDataStreamCentroidIndex(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamSpectrumIndex(STMN_ZERNRAWDATA_CENTROIDINDEX, std::move(ptrLock), SpectrumDataType_Centroid) {}
};

class CRawDataStreamProfileIndex final : public CRawDataStreamSpectrumIndex {
 public:
  explicit CRawDataStreamProfileIndex(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamSpectrumIndex(STMN_ZERNRAWDATA_PROFILEINDEX, std::move(ptrLock), SpectrumDataType_Profile) {}
};
