#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calibration/masscalibrationcontroller.h"
#include "controller/rawdatastreamcontroller.h"
#include "facade/zernrawdatalibmain.h"

/// What the operations of the facade share: its two controllers, and the translation between software (SW) and firmware
/// (FW) numbers. The first FW event of a SW event is its top FW event, the first FW scan of a SW scan its top FW scan.
class CZERNRawDataLibMain::Impl {
 public:
  /// Both exist for as long as the facade does, so an operation that only forwards is a single call.
  CRawDataStreamController& Controller() { return m_controller; }
  CMassCalibrationController& Calibration() { return m_calibration; }

  // ---- Events. One that the file does not know has the same number on both sides. ----

  HRESULT GetFWEventInfo(std::vector<int16_t>& vectorFWEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
    return m_controller.GetFWEventInfo(vectorFWEventNo, mapStreamInfo, swEventNo);
  }
  HRESULT GetSWEventInfo(SWEventInfo& pairSWEventInfo, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo) {
    return m_controller.GetSWEventInfo(pairSWEventInfo, mapStreamInfo, fwEventNo);
  }
  bool HasChannel(const MapStreamInfo& mapStreamInfo, int16_t swEventNo) {
    return m_controller.HasChannel(mapStreamInfo, swEventNo);
  }
  HRESULT GetTopFWEventNo(int16_t& topFWEventNo, const MapStreamInfo& mapStreamInfo, int16_t swEventNo);
  HRESULT GetSWEventNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo, int16_t fwEventNo);

  // ---- Scans. One that has no counterpart becomes 0, with S_OK. ----

  HRESULT GetFWScanInfo(std::vector<uint32_t>& vectorFWScanNo, const MapStreamInfo& mapStreamInfo, uint32_t swScanNo) {
    return m_controller.GetFWScanInfo(vectorFWScanNo, mapStreamInfo, swScanNo);
  }
  HRESULT GetSWScanInfo(SWScanInfo& pairSWScanInfo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo) {
    return m_controller.GetSWScanInfo(pairSWScanInfo, mapStreamInfo, fwScanNo);
  }
  HRESULT GetSWScanTotalCount(uint32_t& count, const MapStreamInfo& mapStreamInfo) {
    return m_controller.GetSWScanTotalCount(count, mapStreamInfo);
  }
  HRESULT GetTopFWScanNo(uint32_t& topFWScanNo, const MapStreamInfo& mapStreamInfo, uint32_t swScanNo);
  HRESULT GetSWScanNo(uint32_t& swScanNo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo);
  /// One FW scan per SW scan, zeros included. The two lists must be different objects.
  HRESULT GetTopFWScanNoList(std::vector<uint32_t>& topFWScanNoList, const MapStreamInfo& mapStreamInfo,
                             std::span<const uint32_t> swScanNoList);
  /// Leaves the zeros out, and repeats a SW scan for each of its FW scans.
  HRESULT GetSWScanNoList(std::vector<uint32_t>& swScanNoList, const MapStreamInfo& mapStreamInfo,
                          std::vector<uint32_t> fwScanNoList);
  /// GetSWScanNo for the result of a query: S_FALSE when it is 0.
  HRESULT AnswerWithSWScanNo(uint32_t& swScanNo, const MapStreamInfo& mapStreamInfo, uint32_t fwScanNo);

  // ---- Chromatograms ----

  // ---- Spectra ----

  // ---- DDA ----

  // ---- Acquisition ----

 private:
  CRawDataStreamController m_controller;
  CMassCalibrationController m_calibration;
};
