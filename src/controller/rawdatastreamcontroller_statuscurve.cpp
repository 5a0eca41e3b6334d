// The state of the instrument during a run: its status reports, and its temperature and vacuum logs.

#include <chrono>
#include <string>

#include "controller/rawdatastreamcontroller.h"
#include "firmware/tempvaclogviews.h"
#include "spectrum/zernmasschromdata.h"
#include "streams/rawdatastreamacquisitionstatus.h"
#include "streams/rawdatastreaminstrumentlog.h"

namespace {

constexpr int64_t kMsecPerSecond = 1000;

/// The operation that the helpers below serve, for their log lines.
constexpr const char* kGetStatusCurve = "CRawDataStreamController::GetStatusCurve";

/// The decimal exponent of a kind's unit.
int16_t GetStatusCurveScaleCode(int32_t kind) {
  static constexpr struct {
    int32_t last_kind;
    int16_t exponent;
  } kScales[] = {{0, 0},   {6, -2},  {11, -3}, {14, -6}, {15, 0}, {18, -3},
                 {21, -2}, {24, -3}, {75, -2}, {84, -6}, {93, -2}};
  for (const auto& scale : kScales)
    if (kind <= scale.last_kind) return scale.exponent;
  return 0;
}

uint16_t GetIntervalInSeconds(const CZERNRORefTempVacLogData& logData) {
  return ZERN::SaturatingCast<uint16_t>(std::chrono::seconds(logData.GetSampleInt()).count());
}

HRESULT AddReportPoints(CZERNMassChromData& curveData, const CRawDataStreamAcquisitionStatus& acqStatus,
                        const StatusCurvePosInfo& posInfo, int32_t curveType) {
  const auto [dataStartIndex, dataEndIndex] = posInfo;
  std::vector<int32_t> vecRT;
  std::vector<uint32_t> vecStatus;
  ZERN_TRY_FOR(kGetStatusCurve, "ptrStmAcqStatus->GetAcquisitionStatusRetTime(dataStartIndex, dataEndIndex, vecRT)",
               acqStatus.GetAcquisitionStatusRetTime(dataStartIndex, dataEndIndex, vecRT));
  ZERN_TRY_FOR(kGetStatusCurve,
               "GetAcquisitionStatusValue(mapStreamInfo, dataStartIndex, dataEndIndex, curveType, vecStatus)",
               acqStatus.GetStatusData(vecStatus, dataStartIndex, dataEndIndex, curveType));

  for (size_t i = 0; i < vecRT.size(); ++i) curveData.AddData(vecRT[i], static_cast<int32_t>(vecStatus[i]), false);
  curveData.m_startRT = vecRT.front();
  curveData.m_endRT = vecRT.back();
  return S_OK;
}

HRESULT AddLogPoints(CZERNMassChromData& curveData, const CRawDataStreamInstrumentLog& log, uint16_t intervalSeconds,
                     const StatusCurvePosInfo& posInfo, int32_t curveType) {
  const auto timeOf = [&](int64_t dataIndex) {
    return ZERN::SaturatingCast<int32_t>((dataIndex - log.GetValidPoints()) * intervalSeconds * kMsecPerSecond);
  };
  for (uint32_t i = posInfo.first; i <= posInfo.second; ++i)
    curveData.AddData(timeOf(i), static_cast<int32_t>(log.GetLogValue(i, curveType).value()), false);
  curveData.m_startRT = timeOf(posInfo.first);
  curveData.m_endRT = timeOf(posInfo.second);
  return S_OK;
}

/// Finds one division of a source and lets addPoints(posInfo) draw it.
template <class Source, class AddPoints>
HRESULT DrawDivision(CZERNMassChromData& curveData, const Source& source, const char* sourceName,
                     uint32_t statusCurveNum, int32_t curveType, AddPoints addPoints) {
  const uint32_t count = source.GetStatusDivisionCount(curveType);
  if (count == 0) return E_INVALIDARG;

  StatusCurvePosInfo posInfo;
  ZERN_REQUIRE_OK_FOR(kGetStatusCurve,
                      (std::string(sourceName) + "->GetStatusDivisionPos(posInfo, curveType, statusCurveNum)").c_str(),
                      source.GetStatusDivisionPos(posInfo, curveType, statusCurveNum));
  const auto [dataStartIndex, dataEndIndex] = posInfo;
  ZERN_TRY_FOR(kGetStatusCurve, "curveData.AllocateChromato(dataEndIndex - dataStartIndex + 1)",
               curveData.AllocateChromato(dataEndIndex - dataStartIndex + 1));
  ZERN_RETURN_IF_FAILED(addPoints(posInfo));
  curveData.m_kind = ZERNSpecChromData::ChromatoType_None;
  curveData.m_valueExponent = GetStatusCurveScaleCode(curveType);
  return statusCurveNum == count ? S_FALSE : S_OK;
}

}  // namespace

HRESULT CRawDataStreamController::GetStatusCurve(CZERNMassChromData& curveData, const MapStreamInfo& mapStreamInfo,
                                                 uint32_t statusCurveNum, int32_t curveType) {
  ZERN_CHECK_ARG(statusCurveNum > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  std::shared_ptr<CRawDataStreamAcquisitionStatus> ptrStmAcqStatus;
  std::shared_ptr<CRawDataStreamTemperatureLog> ptrStmTempLog;
  std::shared_ptr<CRawDataStreamVacuumLog> ptrStmVacuumLog;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  ZERN_TRY(GetAndLoad(ptrStmAcqStatus, mapStreamInfo, ptrStmStatus));
  ZERN_TRY(GetAndLoad(ptrStmTempLog, mapStreamInfo, ptrStmStatus));
  ZERN_TRY(GetAndLoad(ptrStmVacuumLog, mapStreamInfo, ptrStmStatus));

  if (CRawDataStreamAcquisitionStatus::IsAcquisitionStatusKind(curveType)) {
    return DrawDivision(
        curveData, *ptrStmAcqStatus, "ptrStmAcqStatus", statusCurveNum, curveType,
        [&](const auto& posInfo) { return AddReportPoints(curveData, *ptrStmAcqStatus, posInfo, curveType); });
  }

  const auto drawLog = [&](const CRawDataStreamInstrumentLog& log, const char* name, uint16_t intervalSeconds) {
    return DrawDivision(curveData, log, name, statusCurveNum, curveType, [&](const auto& posInfo) {
      return AddLogPoints(curveData, log, intervalSeconds, posInfo, curveType);
    });
  };
  if (ptrStmTempLog->ExistsLogID(curveType))
    return drawLog(*ptrStmTempLog, "ptrStmTempLog", ptrStmStatus->GetTemperatureLogInterval());
  if (ptrStmVacuumLog->ExistsLogID(curveType))
    return drawLog(*ptrStmVacuumLog, "ptrStmVacuumLog", ptrStmStatus->GetVacuumLogInterval());
  return ZERN_LOGGED(E_INVALIDARG);
}

HRESULT CRawDataStreamController::GetAcquisitionStatusValue(const MapStreamInfo& mapStreamInfo, uint32_t dataStartIndex,
                                                            uint32_t dataEndIndex, int32_t curveType,
                                                            std::vector<uint32_t>& statusData) {
  ZERN_CHECK_ARG(dataStartIndex > 0);
  ZERN_CHECK_ARG(dataEndIndex > 0);

  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  std::shared_ptr<CRawDataStreamAcquisitionStatus> ptrStmAcqStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  ZERN_TRY(GetAndLoad(ptrStmAcqStatus, mapStreamInfo, ptrStmStatus));
  ZERN_TRY(ptrStmAcqStatus->GetStatusData(statusData, dataStartIndex, dataEndIndex, curveType));
  return S_OK;
}

HRESULT CRawDataStreamController::SetTemperatureLog(const CZERNRORefTempVacLogData& logData) {
  const auto& ptrStmStatus = m_ptrCollection->Get<CRawDataStreamStatus>();
  const auto& ptrStmTempLog = m_ptrCollection->Get<CRawDataStreamTemperatureLog>();
  ZERN_TRY_AS("ptrStmStatus->SetTemperatureLogInterval(::RoundTo<UI16_sec>(logData.GetSampleInt()))",
              ptrStmStatus->SetTemperatureLogInterval(GetIntervalInSeconds(logData)));
  ZERN_TRY(ptrStmTempLog->SetTemperatureLog(logData));
  return S_OK;
}

HRESULT CRawDataStreamController::SetVacuumLog(const CZERNRORefTempVacLogData& logData) {
  const auto& ptrStmStatus = m_ptrCollection->Get<CRawDataStreamStatus>();
  const auto& ptrStmVacuumLog = m_ptrCollection->Get<CRawDataStreamVacuumLog>();
  ZERN_TRY_AS("ptrStmStatus->SetVacuumLogInterval(::RoundTo<UI16_sec>(logData.GetSampleInt()))",
              ptrStmStatus->SetVacuumLogInterval(GetIntervalInSeconds(logData)));
  ZERN_TRY(ptrStmVacuumLog->SetVacuumLog(logData));
  return S_OK;
}
