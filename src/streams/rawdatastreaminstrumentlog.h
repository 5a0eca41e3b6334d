#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "streams/rawdatastream.h"
#include "streams/statusdivisions.h"

class CRawDataStreamStatus;
class CZERNRORefTempVacLogData;
class CZERNRORefTempVacLogUnit;

/// The stored record of one sensor over one sampling interval, in the firmware's unit.
struct LogPointInfo {
  uint32_t maximum = 0;
  uint32_t minimum = 0;
  uint32_t average = 0;
  uint32_t valid = 0;  ///< Only 1 is valid.
};
static_assert(sizeof(LogPointInfo) == 16);

/// The log of a group of sensors: a table of their log IDs, then for each of up to 1440 samples one point per ID.
///
/// Each sensor has three consecutive kinds of status curve: its average, maximum and minimum. Samples and divisions are
/// numbered from 1. The queries take no lock.
class CRawDataStreamInstrumentLog : public CRawDataStream {
 public:
  /// Its log ID is its position in the table of sensors, from 1.
  struct Sensor {
    int32_t average_kind;
    LogPointInfo (*read)(const CZERNRORefTempVacLogUnit& unit);
  };

  /// What tells one log from the other.
  struct Definition {
    std::u16string_view name;
    std::span<const Sensor> sensors;
    uint8_t (CRawDataStreamStatus::*get_channel_count)() const;
    const char* has_log_id_text;  ///< This and the next are quoted in the debug log.
    const char* fits_text;
  };

  /// A stream too short for its table has no samples, and one with more than 1440 is E_UNEXPECTED.
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);
  HRESULT Save(IStream* ptrIStream) override;
  /// The count is that of the log IDs.
  HRESULT InitialAllocate(uint32_t count) override { return InitializeAndAllocate(count); }
  uint16_t GetCheckSum4Save() const override;
  uint64_t GetStreamSize4Save() const override;

  /// 0 for a kind that is not of this log.
  uint32_t KindToLogID(int32_t kind) const;
  bool ExistsLogID(int32_t kind) const { return FindColumn(kind).has_value(); }

  /// The number of samples, whether their points are valid or not.
  uint32_t GetValidPoints() const { return m_validPoints; }

  /// Nothing for a point that is not valid.
  std::optional<uint32_t> GetLogValue(uint32_t dataIndex, int32_t kind) const;

  /// A division is a run of valid points. One that does not exist is S_FALSE.
  uint32_t GetStatusDivisionCount(int32_t kind) const;
  HRESULT GetStatusDivisionPos(StatusCurvePosInfo& posInfo, int32_t kind, uint32_t divisionIndex) const;
  HRESULT CreateStatusCurvePosInfo();

 protected:
  CRawDataStreamInstrumentLog(const Definition& definition, std::shared_ptr<std::recursive_mutex> ptrLock);

  /// Replaces the samples. The object must have been allocated for all of its sensors. Its lines belong to
  /// `operation`, the setter of the log.
  HRESULT SetLog(const CZERNRORefTempVacLogData& logData, const char* operation);

 private:
  HRESULT Allocate(uint32_t idCount) override;
  void ReleaseData() override;
  void ResetHeader() override;

  /// Its lines belong to Load.
  HRESULT ReadSamples(IStream* ptrIStream, uint16_t formatVersion, const char* operation);
  ZERN::ByteSpan GetTableBytes() const;
  /// The position, from 0, of a kind's point within each sample.
  std::optional<size_t> FindColumn(int32_t kind) const;

  const Definition& m_definition;
  std::vector<uint32_t> m_logIDs;  ///< Has room for every sensor, of which m_idCount are in use.
  uint32_t m_idCount = 0;
  uint32_t m_validPoints = 0;
  std::vector<LogPointInfo> m_points;
  std::vector<ZERN::StatusDivisions> m_divisions;  ///< By column.
};

/// "Temperature Log": 16 sensors, with the kinds 37 to 75 and 85 to 93.
class CRawDataStreamTemperatureLog final : public CRawDataStreamInstrumentLog {
 public:
  explicit CRawDataStreamTemperatureLog(std::shared_ptr<std::recursive_mutex> ptrLock);

  HRESULT SetTemperatureLog(const CZERNRORefTempVacLogData& logData) { return SetLog(logData, __PRETTY_FUNCTION__); }
  std::optional<uint32_t> GetTemperatureLog(uint32_t dataIndex, int32_t kind) const {
    return GetLogValue(dataIndex, kind);
  }
};

/// "Vacuum Log": 3 gauges, with the kinds 76 to 84.
class CRawDataStreamVacuumLog final : public CRawDataStreamInstrumentLog {
 public:
  explicit CRawDataStreamVacuumLog(std::shared_ptr<std::recursive_mutex> ptrLock);

  HRESULT SetVacuumLog(const CZERNRORefTempVacLogData& logData) { return SetLog(logData, __PRETTY_FUNCTION__); }
  std::optional<uint32_t> GetVacuumLog(uint32_t dataIndex, int32_t kind) const { return GetLogValue(dataIndex, kind); }
};
