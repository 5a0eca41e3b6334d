// Status curves and instrument logs. They involve no event, scan or m/z, so there is nothing to translate.

#include "facade/zernrawdatalibmainimpl.h"

HRESULT CZERNRawDataLibMain::GetStatusCurve(CZERNMassChromData& curveData, const MapStreamInfo& mapStreamInfo,
                                            uint32_t statusCurveNum, int32_t curveType) {
  return m_pImpl->Controller().GetStatusCurve(curveData, mapStreamInfo, statusCurveNum, curveType);
}

HRESULT CZERNRawDataLibMain::SetTemperatureLog(const CZERNRORefTempVacLogData& logData) {
  return m_pImpl->Controller().SetTemperatureLog(logData);
}

HRESULT CZERNRawDataLibMain::SetVacuumLog(const CZERNRORefTempVacLogData& logData) {
  return m_pImpl->Controller().SetVacuumLog(logData);
}
