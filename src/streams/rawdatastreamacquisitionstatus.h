#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "streams/rawdatastream.h"
#include "streams/statusdivisions.h"
#include "units/quantity.h"

class CRawDataStreamStatus;
class CZERNRORefAcqStatusData;

constexpr int32_t ZERN_ACQUISITIONSTATUS_KIND_NONE = 0;

/// The stored record of one status sample. The values are the firmware's, and are known by their kinds of curve.
struct AcqStatusRecord {
  static AcqStatusRecord FromFirmware(const CZERNRORefAcqStatusData& acqStatusData);

  uint32_t retention_time_msec = 0;
  uint32_t kinds_1_to_4[4] = {};
  uint32_t reserved = 0;
  uint32_t kinds_5_to_14[10] = {};
  uint32_t polarity_flags = 0;      ///< Bit 0 positive, bit 1 negative.
  uint32_t pairs[6][2] = {};        ///< The kinds 16 to 21 for positive polarity, and 22 to 27 for negative.
  uint32_t state_code = 0;          ///< Kind 15.
  uint32_t kinds_28_to_36[9] = {};  ///< Before format version 64 the record ends behind kind 33.
};
static_assert(sizeof(AcqStatusRecord) == 156);

/// "Acquisition Status": the status samples of a run, numbered from 1, from which the curves of the kinds 1 to 36 are
/// drawn. Added records go straight into the stream. The queries take no lock.
class CRawDataStreamAcquisitionStatus final : public CRawDataStream {
 public:
  explicit CRawDataStreamAcquisitionStatus(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStream(STMN_ZERNRAWDATA_ACQUISITIONSTATUS, std::move(ptrLock)) {}

  static constexpr bool IsAcquisitionStatusKind(int32_t kind) { return kind >= 1 && kind <= 36; }

  /// Reads the whole records of the stream, once. S_FALSE when there are none.
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);
  /// Writes only records that were loaded from the older layout.
  HRESULT Save(IStream* ptrIStream) override;

  /// Of the records that were added through this object.
  uint16_t GetCheckSum4Save() const override { return m_addedCheckSum; }
  uint64_t GetStreamSize4Save() const override { return m_addedSize; }

  HRESULT AddAcquisitionStatus(IStream* ptrIStream, const AcqStatusRecord* pRecord);

  /// A kind of one polarity has a division for each run of records of that polarity. Any other has one for all records.
  uint32_t GetStatusDivisionCount(int32_t kind) const;
  /// `divisionIndex` counts from 1. S_FALSE beyond the last.
  HRESULT GetStatusDivisionPos(StatusCurvePosInfo& posInfo, int32_t kind, uint32_t divisionIndex) const;

  /// Both take the records from `first` to `last`, which must exist. A kind that is not of this stream has no values.
  HRESULT GetStatusData(std::vector<uint32_t>& values, uint32_t first, uint32_t last, int32_t kind) const;
  HRESULT GetAcquisitionStatusRetTime(uint32_t first, uint32_t last, std::vector<int32_t>& retentionTimesMsec) const;

  std::optional<ZERN::UMsec> GetAcquisitionStatusRetTimeAt(uint32_t dataIndex) const;
  std::optional<uint32_t> GetPolarityFlagsAt(uint32_t dataIndex) const;
  /// Whether the record belongs to the polarity: 0 positive, 1 negative.
  bool IsValidPolarity(uint32_t dataIndex, uint16_t polarity) const;

 private:
  HRESULT Allocate(uint32_t count) override;
  void ReleaseData() override;
  void ResetHeader() override;

  void Keep(const AcqStatusRecord& record);
  bool ExistsAcqStatusData(uint32_t dataIndex) const { return dataIndex > 0 && dataIndex <= m_records.size(); }
  bool ExistsRange(uint32_t first, uint32_t last) const {
    return first > 0 && first <= last && last <= m_records.size();
  }
  /// Null before the stream is loaded, and for a kind that is not of this stream.
  const ZERN::StatusDivisions* FindDivisions(int32_t kind) const;

  uint64_t m_addedSize = 0;
  uint16_t m_addedCheckSum = 0;
  bool m_isStoredInOldLayout = false;
  std::vector<AcqStatusRecord> m_records;
  ZERN::StatusDivisions m_allDivisions;
  std::array<ZERN::StatusDivisions, 2> m_polarityDivisions;
};
