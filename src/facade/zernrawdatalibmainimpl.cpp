/*
 * Translates event and scan numbers between software and firmware numbering. Event lookups and
 * GetSWScanNo take their answer from the controller's info calls, while GetTopFWScanNo and the two
 * list methods bind the streams of a run first and then ask that run. Each output is reset before
 * the first call that can fail, so a failure does not leave a caller's old number behind.
 */
#include "facade/zernrawdatalibmainimpl.h"

using ZERN::BoundStreams;

HRESULT CZERNRawDataLibMain::Impl::GetTopFWEventNo(int16_t& topFWEventNo, const MapStreamInfo& mapStreamInfo,
                                                   int16_t swEventNo) {
  topFWEventNo = 0;
  std::vector<int16_t> vectorFWEventNo;
  ZERN_TRY(GetFWEventInfo(vectorFWEventNo, mapStreamInfo, swEventNo));
  // front() on an empty vector is undefined, so an event without any FW event has to stop here.
  ZERN_CHECK_INVARIANT(vectorFWEventNo.size() != 0);
  topFWEventNo = vectorFWEventNo.front();
  return S_OK;
}

HRESULT CZERNRawDataLibMain::Impl::GetSWEventNo(int16_t& swEventNo, const MapStreamInfo& mapStreamInfo,
                                                int16_t fwEventNo) {
  swEventNo = 0;
  SWEventInfo pairSWEventInfo;
  ZERN_TRY(GetSWEventInfo(pairSWEventInfo, mapStreamInfo, fwEventNo));
  swEventNo = pairSWEventInfo.first;
  return S_OK;
}

HRESULT CZERNRawDataLibMain::Impl::GetTopFWScanNo(uint32_t& topFWScanNo, const MapStreamInfo& mapStreamInfo,
                                                  uint32_t swScanNo) {
  topFWScanNo = 0;
  // SW scan 0 has no counterpart, so the answer is 0 with S_OK and no streams are bound.
  if (swScanNo == 0) return S_OK;

  BoundStreams run;
  ZERN_TRY(m_controller.BindStreams(run, mapStreamInfo, BoundStreams::kScanConverter, __PRETTY_FUNCTION__));
  topFWScanNo = run.GetTopFWScanNo(swScanNo);
  return S_OK;
}

HRESULT CZERNRawDataLibMain::Impl::GetSWScanNo(uint32_t& swScanNo, const MapStreamInfo& mapStreamInfo,
                                               uint32_t fwScanNo) {
  swScanNo = 0;
  SWScanInfo pairSWScanInfo;
  ZERN_TRY(GetSWScanInfo(pairSWScanInfo, mapStreamInfo, fwScanNo));
  swScanNo = pairSWScanInfo.first;
  return S_OK;
}

HRESULT CZERNRawDataLibMain::Impl::GetTopFWScanNoList(std::vector<uint32_t>& topFWScanNoList,
                                                      const MapStreamInfo& mapStreamInfo,
                                                      std::span<const uint32_t> swScanNoList) {
  topFWScanNoList.clear();
  if (swScanNoList.empty()) return S_OK;

  BoundStreams run;
  // One binding serves the whole list, where calling GetTopFWScanNo for each scan would bind once
  // per scan.
  ZERN_TRY(m_controller.BindStreams(run, mapStreamInfo, BoundStreams::kScanConverter, __PRETTY_FUNCTION__));
  topFWScanNoList.reserve(swScanNoList.size());
  // Zeros are kept so that both lists stay parallel: entry i answers swScanNoList[i].
  for (const uint32_t swScanNo : swScanNoList) topFWScanNoList.push_back(run.GetTopFWScanNo(swScanNo));
  return S_OK;
}

HRESULT CZERNRawDataLibMain::Impl::GetSWScanNoList(std::vector<uint32_t>& swScanNoList,
                                                   const MapStreamInfo& mapStreamInfo,
                                                   std::vector<uint32_t> fwScanNoList) {
  // The input was passed by value, so clearing the output is harmless even if the caller gave the
  // same vector for both.
  swScanNoList.clear();
  if (fwScanNoList.empty()) return S_OK;

  BoundStreams run;
  ZERN_TRY(m_controller.BindStreams(run, mapStreamInfo, BoundStreams::kCentroidIndexSW, __PRETTY_FUNCTION__));
  // The input's buffer is taken over only after the binding has succeeded, so a failed binding
  // leaves the output empty, not full of FW numbers.
  swScanNoList = std::move(fwScanNoList);
  for (uint32_t& scanNo : swScanNoList) scanNo = run.GetSWScanNo(scanNo);
  // If FW scans 7, 8, 9 translate to 3, 3, 0, the result is 3, 3. Positions therefore no longer
  // match those of the input.
  std::erase(swScanNoList, 0u);
  return S_OK;
}

HRESULT CZERNRawDataLibMain::Impl::AnswerWithSWScanNo(uint32_t& swScanNo, const MapStreamInfo& mapStreamInfo,
                                                      uint32_t fwScanNo, const char* operation) {
  ZERN_TRY_FOR(operation, "GetSWScanNo(swScanNo, mapStreamInfo, fwScanNo)",
               GetSWScanNo(swScanNo, mapStreamInfo, fwScanNo));
  // S_FALSE still passes SUCCEEDED(), so a caller that must tell "no scan" apart has to compare
  // with S_OK or test for 0.
  return swScanNo != 0 ? S_OK : S_FALSE;
}
