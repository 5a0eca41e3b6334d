/*
 * Holds the temperature and vacuum logs as a table of points, one row per sample and one column
 * per log ID. A constant definition for each log lists its sensors, and the shared class does the
 * rest. Rows come from a stream through Load or from an acquisition through SetLog, and both
 * finish with CreateStatusCurvePosInfo, which builds the divisions of each column. Queries turn a
 * kind into a log ID and then into a column, so they find nothing until those divisions exist.
 * Allocate must have set the number of IDs before rows are read or set.
 */
#include "streams/rawdatastreaminstrumentlog.h"

#include <cstddef>
#include <functional>
#include <numeric>

#include "firmware/tempvaclogviews.h"
#include "streams/rawdatastreamstatus.h"

namespace {

using Unit = CZERNRORefTempVacLogUnit;

constexpr uint32_t kMaxSamples = CZERNRORefTempVacLogData::GetMaxTempVacLogCount();

/// What the kinds of one sensor show, in their order.
constexpr uint32_t LogPointInfo::*kValueOfKind[] = {&LogPointInfo::average, &LogPointInfo::maximum,
                                                    &LogPointInfo::minimum};

// The accessor is a template argument, so that each sensor gets a plain function which the
// constant tables can hold.
template <auto kGetItem>
LogPointInfo Temperature(const Unit& unit) {
  const CZERNRORefTempLogItem item = (unit.*kGetItem)();
  return {item.GetMaxTemp(), item.GetMinTemp(), item.GetAveTemp(), item.IsDataValid()};
}

template <auto kGetItem>
LogPointInfo Vacuum(const Unit& unit) {
  const CZERNRORefVacLogItem item = (unit.*kGetItem)();
  return {item.GetMaxVac(), item.GetMinVac(), item.GetAveVac(), item.IsDataValid()};
}

// Each number is the kind of the sensor's average; the next two are its maximum and minimum, so
// 49, 50 and 51 belong to the first entry. The position in the table, counted from 1, is the log
// ID that streams store. Moving an entry would therefore change the meaning of stored logs, and a
// new one belongs at the end.
constexpr CRawDataStreamInstrumentLog::Sensor kTemperatureSensors[] = {
    {49, Temperature<&Unit::GetTofUpTemp>},        {52, Temperature<&Unit::GetTofDownTemp>},
    {55, Temperature<&Unit::GetFlightTubeHvTemp>}, {58, Temperature<&Unit::GetPulserSwTemp>},
    {61, Temperature<&Unit::GetRef1HvTemp>},       {64, Temperature<&Unit::GetRfTemp>},
    {73, Temperature<&Unit::GetInstrumentTemp>},   {70, Temperature<&Unit::GetFlightTubeTemp>},
    {67, Temperature<&Unit::GetAmbientTofTemp>},   {37, Temperature<&Unit::GetAssistgasTemp>},
    {40, Temperature<&Unit::GetApciTemp>},         {43, Temperature<&Unit::GetDlTemp>},
    {46, Temperature<&Unit::GetHeatBlockTemp>},    {85, Temperature<&Unit::GetTofBaseTemp>},
    {88, Temperature<&Unit::GetTofBaseFrontTemp>}, {91, Temperature<&Unit::GetTofBaseRearTemp>},
};

constexpr CRawDataStreamInstrumentLog::Sensor kVacuumSensors[] = {
    {76, Vacuum<&Unit::GetPgVacuum>},
    {79, Vacuum<&Unit::GetIgVacuum>},
    {82, Vacuum<&Unit::GetBaVacuum>},
};

constexpr CRawDataStreamInstrumentLog::Definition kTemperatureLog = {
    .name = STMN_ZERNRAWDATA_TEMPERATURELOG,
    .sensors = kTemperatureSensors,
    .get_channel_count = &CRawDataStreamStatus::GetTemperatureLogChannelCount,
    .has_log_id_text = "logID != ZERN_TEMPERATURELOG_ID_NONE",
    .fits_text = "logPointMax <= m_vectorTemperatureData.size()",
};

constexpr CRawDataStreamInstrumentLog::Definition kVacuumLog = {
    .name = STMN_ZERNRAWDATA_VACUUMLOG,
    .sensors = kVacuumSensors,
    .get_channel_count = &CRawDataStreamStatus::GetVacuumLogChannelCount,
    .has_log_id_text = "logID != ZERN_VACUUMLOG_ID_NONE",
    .fits_text = "logPointMax <= m_vectorVacuumData.size()",
};

// A point whose `valid` is not 1 is passed over by the divisions and by GetLogValue, so points
// stored without that field need it set.
HRESULT ConvertLogPointVer01(LogPointInfo& point, uint32_t, const CRawDataStream*) {
  point.valid = 1;
  return S_OK;
}

constexpr uint16_t kThresholds[] = {0, 63};
// Struct version n is entry n - 1, and its size serves to work out the number of samples. Points
// of version 1 end just before `valid`.
constexpr CRawDataStream::VersionInfo<LogPointInfo> kVersions[] = {{offsetof(LogPointInfo, valid)},
                                                                   {sizeof(LogPointInfo), ConvertLogPointVer01}};

}  // namespace

CRawDataStreamTemperatureLog::CRawDataStreamTemperatureLog(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStreamInstrumentLog(kTemperatureLog, std::move(ptrLock)) {}

CRawDataStreamVacuumLog::CRawDataStreamVacuumLog(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStreamInstrumentLog(kVacuumLog, std::move(ptrLock)) {}

CRawDataStreamInstrumentLog::CRawDataStreamInstrumentLog(const Definition& definition,
                                                         std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStream(definition.name, std::move(ptrLock)),
      m_definition(definition),
      m_logIDs(definition.sensors.size()) {}

HRESULT CRawDataStreamInstrumentLog::Load(IStream* ptrIStream,
                                          const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  return LoadOnce([&] {
    HRESULT hr = Allocate(std::invoke(m_definition.get_channel_count, ptrStmStatus));
    // With no log channels, Allocate gives S_FALSE; the stream is then not read and that code is
    // returned.
    if (hr == S_OK) hr = ReadSamples(ptrIStream, ptrStmStatus->GetFormatVersion(), __PRETTY_FUNCTION__);
    if (FAILED(hr)) Initialize();
    return hr;
  });
}

// Expects the IDs first and then the rows, as Save writes them. Needs m_idCount above 0, which
// sets the size of the table and divides the rest into rows.
HRESULT CRawDataStreamInstrumentLog::ReadSamples(IStream* ptrIStream, uint16_t formatVersion, const char* operation) {
  const uint16_t structVer = GetStructVersion(kThresholds, formatVersion);
  const uint64_t tableSize = GetTableBytes().size();
  uint64_t size = 0;
  ZERN_RETURN_IF_FAILED(GetStreamSizeInStream(size, ptrIStream));
  // The division drops an incomplete last row: with 3 IDs, 7 stored points make 2 samples. A
  // stream shorter than the table counts as an empty log, not as an error.
  const uint64_t sampleCount =
      size < tableSize ? 0 : (size - tableSize) / (uint64_t{m_idCount} * kVersions[structVer - 1].size);
  // Checked before the contents are read, so that an oversized stream is refused without loading
  // it.
  ZERN_CHECK_INVARIANT_FOR(operation, m_definition.fits_text, sampleCount <= kMaxSamples);

  std::vector<uint8_t> bytes;
  ZERN_RETURN_IF_FAILED(Read(bytes, ptrIStream));
  if (bytes.size() >= tableSize) {
    std::memcpy(m_logIDs.data(), bytes.data(), tableSize);
    ZERN::ByteSpan stored = ZERN::ByteSpan(bytes).subspan(tableSize);
    m_points.resize(sampleCount * m_idCount);
    for (uint32_t i = 0; i < m_points.size(); ++i)
      ZERN_RETURN_IF_FAILED(ReadAccordingVersion(m_points[i], structVer, kVersions, stored, i));
    m_validPoints = static_cast<uint32_t>(sampleCount);
  }
  return CreateStatusCurvePosInfo();
}

HRESULT CRawDataStreamInstrumentLog::Save(IStream* ptrIStream) {
  const auto lock = LockStream();
  // The points go out in the full current layout, whichever version they were read from.
  return SaveBytes(ptrIStream, __PRETTY_FUNCTION__, {GetTableBytes(), ZERN::ArrayBytes(m_points)});
}

uint16_t CRawDataStreamInstrumentLog::GetCheckSum4Save() const {
  // The sum wraps at 16 bits: 65530 and 10 give 4.
  return static_cast<uint16_t>(CalculateCheckSum(GetTableBytes()) + CalculateCheckSum(ZERN::ArrayBytes(m_points)));
}

uint64_t CRawDataStreamInstrumentLog::GetStreamSize4Save() const {
  return GetTableBytes().size() + ZERN::ArrayBytes(m_points).size();
}

// Replaces the whole log. Every sensor adds a point to each row, so the number of IDs must equal
// the number of sensors, or the points would fall into the wrong columns. Samples beyond
// kMaxSamples are left out.
HRESULT CRawDataStreamInstrumentLog::SetLog(const CZERNRORefTempVacLogData& logData, const char* operation) {
  ZERN_CHECK_INVARIANT_FOR(operation, "m_idCount > 0", m_idCount > 0);
  ZERN_CHECK_INVARIANT_FOR(operation, "m_idCount == m_definition.sensors.size()",
                           m_idCount == m_definition.sensors.size());

  const uint32_t sampleCount = std::min(logData.GetTempVacLogCount(), kMaxSamples);
  m_points.reserve(size_t{sampleCount} * m_idCount);
  m_points.clear();
  for (uint32_t i = 0; i < sampleCount; ++i)
    for (const Sensor& sensor : m_definition.sensors) m_points.push_back(sensor.read(logData.GetTempVacLog(i)));
  // Column 0 holds log ID 1 and so on, in the order in which the loop above reads the sensors.
  std::iota(m_logIDs.begin(), m_logIDs.end(), 1);
  m_validPoints = sampleCount;
  return ZERN_LOGGED_FOR(operation, "CreateStatusCurvePosInfo()", CreateStatusCurvePosInfo());
}

HRESULT CRawDataStreamInstrumentLog::CreateStatusCurvePosInfo() {
  ZERN_CHECK_INVARIANT(m_idCount > 0);
  m_divisions.assign(m_idCount, {});
  // Splits the flat index into column and sample number. With 3 IDs, point 7 is in column 1 and
  // belongs to sample 3, as samples count from 1.
  for (uint32_t i = 0; i < m_points.size(); ++i)
    if (m_points[i].valid == 1) m_divisions[i % m_idCount].AddSample(i / m_idCount + 1);
  return S_OK;
}

// For the vacuum log, kind 80 lies in 79 to 81 and gives ID 2. The result 0 means that no sensor
// has this kind.
uint32_t CRawDataStreamInstrumentLog::KindToLogID(int32_t kind) const {
  uint32_t logID = 0;
  for (const Sensor& sensor : m_definition.sensors) {
    ++logID;
    if (kind >= sensor.average_kind && kind < sensor.average_kind + std::ssize(kValueOfKind)) return logID;
  }
  return 0;
}

std::optional<uint32_t> CRawDataStreamInstrumentLog::GetLogValue(uint32_t dataIndex, int32_t kind) const {
  ZERN_CHECK_INVARIANT_OR(m_idCount > 0, std::nullopt);
  ZERN_CHECK_ARG_OR(dataIndex > 0 && dataIndex <= m_validPoints, std::nullopt);
  const std::optional<size_t> column = FindColumn(kind);
  if (!column) return std::nullopt;

  // With 3 IDs, sample 3 in column 1 is point 7, the reverse of the split in
  // CreateStatusCurvePosInfo.
  const LogPointInfo& point = m_points[size_t{dataIndex - 1} * m_idCount + *column];
  if (point.valid != 1) return std::nullopt;
  // FindColumn matched this ID with one from KindToLogID, so it is a valid position in the sensor
  // table even though it may come from a stream.
  const Sensor& sensor = m_definition.sensors[m_logIDs[*column] - 1];
  return point.*kValueOfKind[kind - sensor.average_kind];
}

// A kind that no sensor has fails the argument check, whereas a known sensor that this log does
// not contain just has 0 divisions.
uint32_t CRawDataStreamInstrumentLog::GetStatusDivisionCount(int32_t kind) const {
  ZERN_CHECK_INVARIANT_OR(m_idCount > 0, 0);
  ZERN_CHECK_ARG_OR_AS(m_definition.has_log_id_text, KindToLogID(kind) != 0, 0);
  const std::optional<size_t> column = FindColumn(kind);
  return column ? m_divisions[*column].GetCount() : 0;
}

HRESULT CRawDataStreamInstrumentLog::GetStatusDivisionPos(StatusCurvePosInfo& posInfo, int32_t kind,
                                                          uint32_t divisionIndex) const {
  ZERN_CHECK_INVARIANT(m_idCount > 0);
  ZERN_CHECK_ARG(divisionIndex > 0);
  ZERN_CHECK_ARG_AS(m_definition.has_log_id_text, KindToLogID(kind) != 0);
  const std::optional<size_t> column = FindColumn(kind);
  // S_FALSE says that the sensor exists but has no column in this log.
  return column ? m_divisions[*column].Get(posInfo, divisionIndex) : S_FALSE;
}

// Sets just the number of IDs; the points get their memory when rows arrive. On S_FALSE or an
// error the previous number stays.
HRESULT CRawDataStreamInstrumentLog::Allocate(uint32_t idCount) {
  ReleaseData();
  if (idCount < 1) return S_FALSE;
  if (idCount > m_definition.sensors.size()) return E_INVALIDARG;
  m_idCount = idCount;
  return S_OK;
}

// Leaves the IDs and their number, which ResetHeader clears.
void CRawDataStreamInstrumentLog::ReleaseData() {
  m_points = std::vector<LogPointInfo>();
  m_divisions.clear();
  m_validPoints = 0;
}

void CRawDataStreamInstrumentLog::ResetHeader() {
  m_idCount = 0;
  // The slots are zeroed and not removed, because ReadSamples and SetLog write into them in place.
  std::ranges::fill(m_logIDs, 0);
}

// With no IDs in use it covers every slot, 16 for the temperature log and 3 for the vacuum log.
ZERN::ByteSpan CRawDataStreamInstrumentLog::GetTableBytes() const {
  // The reader finds the points behind the IDs in use, so a log of fewer IDs must not store more.
  return ZERN::ArrayBytes(std::span(m_logIDs).first(m_idCount > 0 ? m_idCount : m_logIDs.size()));
}

// Searches because a stream may hold its IDs in another order than the sensor table. The bound is
// the number of divisions, which leaves out unused slots, and ID 0 is excluded since cleared slots
// hold it.
std::optional<size_t> CRawDataStreamInstrumentLog::FindColumn(int32_t kind) const {
  const uint32_t logID = KindToLogID(kind);
  for (size_t column = 0; logID != 0 && column < m_divisions.size(); ++column)
    if (m_logIDs[column] == logID) return column;
  return std::nullopt;
}
