/*
 * Hands the WOSKConvert calls of the facade straight to the stream controller. Arguments go
 * through in the order and form received: no scan or event number is translated between SW and FW,
 * and nothing is checked or logged on the way. The controller fills the caller's references
 * directly, and its HRESULT is returned as it is.
 */
#include "facade/zernrawdatalibmainimpl.h"

HRESULT CZERNRawDataLibMain::WOSKConvertGetStatus(const MapStreamInfo& mapStreamInfo, StatusHeader& exportHeader) {
  return m_pImpl->Controller().WOSKConvertGetStatus(mapStreamInfo, exportHeader);
}

HRESULT CZERNRawDataLibMain::WOSKConvertGetProfileInformation(const MapStreamInfo& mapStreamInfo,
                                                              uint16_t& swEventCount, uint32_t& totalProfileSpectrum,
                                                              uint16_t& polarity, uint16_t& acqMode, uint16_t& ionMode,
                                                              uint16_t& compressMode, uint8_t& dataTypeSize,
                                                              uint32_t& profileDataPoint) {
  return m_pImpl->Controller().WOSKConvertGetProfileInformation(mapStreamInfo, swEventCount, totalProfileSpectrum,
                                                                polarity, acqMode, ionMode, compressMode, dataTypeSize,
                                                                profileDataPoint);
}

HRESULT CZERNRawDataLibMain::WOSKConvertGetProfileIndex(const MapStreamInfo& mapStreamInfo,
                                                        std::vector<uint64_t>& offsets) {
  return m_pImpl->Controller().WOSKConvertGetProfileIndex(mapStreamInfo, offsets);
}

// The type of both tables lets the callee write the bytes but not replace a buffer pointer, so the
// caller has to supply the buffers. The scan range is passed on without the mapping to FW scans.
HRESULT CZERNRawDataLibMain::WOSKConvertGetProfileData(const MapStreamInfo& mapStreamInfo, uint32_t startScanNo,
                                                       uint32_t endScanNo, uint8_t* const* ppProfileData,
                                                       uint8_t* const* ppSaturated) {
  return m_pImpl->Controller().WOSKConvertGetProfileData(mapStreamInfo, startScanNo, endScanNo, ppProfileData,
                                                         ppSaturated);
}
