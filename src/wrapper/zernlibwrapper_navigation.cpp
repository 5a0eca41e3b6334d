// Segments, events, scans, loops and retention times.

#include <optional>

#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "wrapper/zernlibwrapper.h"

using ZERN::Msec;

namespace IOModuleZERN {
namespace {

// Lookups that begin with a scan number or a loop use kAllTypes. Those that turn retention times
// into the scans of an event use kCentroidOnly.
constexpr SpectrumDataType kAllTypes = SpectrumDataType::CreateSpectrumDataType();
constexpr SpectrumDataType kCentroidOnly = SpectrumDataType::CreateCentroidDataType();

// No value means a search over all events. The callers draw the line differently:
// ZERNRawData_RTimeToScan drops the filter for any number of 0 or less, while
// ZERNRawData_GetNextScanNo does so for -1 alone and passes 0 on as an event number.
std::optional<int16_t> EventFilter(int16_t eventNo, bool isWanted) {
  return isWanted ? std::optional(eventNo) : std::nullopt;
}

}  // namespace

// ZERNRawData_GetAllStreamInfo has to come first, as it fills the m_streamMap that the facade
// reads. The operations after this one keep the same order.
HRESULT ZERNLibWrapper::ZERNRawData_GetTotalSegment(int16_t& totalSegment) {
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->GetTotalSegment(totalSegment, m_streamMap);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetTotalScan(uint32_t& totalScan) {
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->GetTotalScan(totalScan, m_streamMap);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetTotalTime(int32_t& totalTime) {
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());

  // The facade works in Msec and the host in plain integers. The local value keeps totalTime
  // unchanged when the call fails.
  Msec time;
  ZERN_RETURN_IF_FAILED(m_ptrRawDataLibMain->GetTotalTime(time, m_streamMap));
  totalTime = time.value();
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetEventCountInSegment(int16_t& eventCount, int16_t segmentNo) {
  ZERN_CHECK_ARG(segmentNo > 0);
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->GetEventCountInSegment(eventCount, m_streamMap, segmentNo);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetEventCountInScan(int16_t& eventCount, int32_t scanNo) {
  // The number is signed here, so negative scans are turned away as well as 0.
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->GetEventCountInScan(eventCount, m_streamMap, scanNo);
}

// Turns a position within a segment into an event number. Segments and positions both count from
// 1, so 0 is rejected for either.
HRESULT ZERNLibWrapper::ZERNRawData_GetEventNo(int16_t& eventNo, int16_t segmentNo, int16_t eventIndex) {
  ZERN_CHECK_ARG(segmentNo > 0);
  ZERN_CHECK_ARG(eventIndex > 0);
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->GetEventNo(eventNo, m_streamMap, segmentNo, eventIndex);
}

HRESULT ZERNLibWrapper::ZERNRawData_ScanToEventNo(int16_t& eventNo, uint32_t scanNo) {
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->ScanNoToEventNo(eventNo, m_streamMap, kAllTypes, scanNo);
}

HRESULT ZERNLibWrapper::ZERNRawData_ScanToRTime(int32_t& retTime, uint32_t scanNo) {
  // Scan numbers count from 1, and as this one is unsigned the test rejects just 0.
  ZERN_CHECK_ARG(scanNo > 0);
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());

  Msec retentionTime;
  ZERN_RETURN_IF_FAILED(m_ptrRawDataLibMain->ScanNoToRetentionTime(retentionTime, m_streamMap, scanNo));
  retTime = retentionTime.value();
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_RTimeToScan(uint32_t& scanNo, int32_t retTime, int16_t eventNo) {
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());
  return m_ptrRawDataLibMain->RetentionTimeToScanNo(scanNo, m_streamMap, kCentroidOnly, Msec(retTime),
                                                    EventFilter(eventNo, eventNo > 0));
}

// The two times go through locals, so either of their pointers may be null. The scan number
// pointers are handed to the facade as they came.
HRESULT ZERNLibWrapper::ZERNRawData_GetStartEndRTScanNo(int16_t eventNo, int32_t* pStartRT, int32_t* pEndRT,
                                                        uint32_t* pStartScanNo, uint32_t* pEndScanNo) {
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo));
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetAllStreamInfo());

  Msec startRT;
  Msec endRT;
  const HRESULT hr = m_ptrRawDataLibMain->GetStartEndRTScanNoCentroid(&startRT, &endRT, pStartScanNo, pEndScanNo,
                                                                      m_streamMap, eventNo);
  // Tests for S_OK and not for failure: with S_FALSE the times are not written either, and the
  // caller sees that code.
  if (hr != S_OK) return hr;
  if (pStartRT) *pStartRT = startRT.value();
  if (pEndRT) *pEndRT = endRT.value();
  return S_OK;
}

// The result is the scan number itself, so errors share its range. A scanNo of 0 gives
// E_INVALIDARG as an unsigned number, 2147942487, and a failed fill of the stream map gives 0.
// Callers must test for both before using the result as a scan.
uint32_t ZERNLibWrapper::ZERNRawData_GetNextScanNo(uint32_t scanNo, int16_t direction, int16_t eventNo) {
  constexpr int16_t kAnyEvent = -1;
  ZERN_CHECK_ARG_OR(scanNo > 0, static_cast<uint32_t>(E_INVALIDARG));
  if (FAILED(ZERNRawData_GetAllStreamInfo())) return 0;
  return m_ptrRawDataLibMain->GetNextScanNo(m_streamMap, kAllTypes, scanNo, direction,
                                            EventFilter(eventNo, eventNo != kAnyEvent));
}

// From here on a failed fill of the stream map does not stop an operation: the facade reports what it lacks.

HRESULT ZERNLibWrapper::ZERNRawData_GetLoopTopScanNo(uint32_t& scanNo, int32_t fromRTime) {
  ZERNRawData_GetAllStreamInfo();
  return m_ptrRawDataLibMain->GetLoopTopScanNo(scanNo, m_streamMap, kAllTypes, Msec(fromRTime));
}

HRESULT ZERNLibWrapper::ZERNRawData_ScanNoToSameLoopScanNo(uint32_t& scanNo, uint32_t srcScanNo, int16_t eventNo) {
  ZERNRawData_GetAllStreamInfo();
  return m_ptrRawDataLibMain->ScanNoToSameLoopScanNo(scanNo, m_streamMap, kAllTypes, srcScanNo, eventNo);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetPreNextScanNoInSameEventWrapper(uint32_t& targetScanNo, uint32_t startScanNo,
                                                                       bool previousSearch) {
  return ZERNRawData_GetPreNextScanNoInSameEvent(targetScanNo, startScanNo, previousSearch);
}

// The block search for backgrounds calls this repeatedly, feeding each scan found back in as
// startScanNo. It takes a targetScanNo of 0 as the end of the event's scans.
HRESULT ZERNLibWrapper::ZERNRawData_GetPreNextScanNoInSameEvent(uint32_t& targetScanNo, uint32_t startScanNo,
                                                                bool previousSearch) {
  ZERNRawData_GetAllStreamInfo();
  return m_ptrRawDataLibMain->GetPreNextScanNoInSameEvent(targetScanNo, m_streamMap, startScanNo, previousSearch);
}

bool ZERNLibWrapper::ZERNRawData_ExistsSpectrumDataInEvent(int16_t eventNo, ZERNSpectrumDataType eSpectrumDataType) {
  ZERNRawData_GetAllStreamInfo();
  return m_ptrRawDataLibMain->ExistsSpectrumDataInEvent(m_streamMap, eventNo, eSpectrumDataType);
}

// Either kind of data is enough, so an event with profile spectra alone counts as having data. The
// background search relies on this to skip events without scans.
bool ZERNLibWrapper::ZERNRawData_ExistsSpectrumDataInEvent(int16_t eventNo) {
  const bool hasCentroid = ZERNRawData_ExistsSpectrumDataInEvent(eventNo, SpectrumDataType_Centroid);
  const bool hasProfile = ZERNRawData_ExistsSpectrumDataInEvent(eventNo, SpectrumDataType_Profile);
  return hasCentroid || hasProfile;
}

// The event number goes to the facade without a check or an EventFilter, so the -1 and 0 that
// other lookups take for any event have no such meaning here.
HRESULT ZERNLibWrapper::ZERNRawData_RTimesToScans(std::vector<uint32_t>& scanNoList, int32_t startRT, int32_t endRT,
                                                  int16_t eventNo) {
  ZERNRawData_GetAllStreamInfo();
  return m_ptrRawDataLibMain->RetentionTimeRangeToScanNoList(scanNoList, m_streamMap, kCentroidOnly, Msec(startRT),
                                                             Msec(endRT), eventNo);
}

// Reads the map it is given and not m_streamMap, and does not fill it, so the caller must pass one
// that is ready. The whole list is converted in one call to the facade.
HRESULT ZERNLibWrapper::ZERNRawData_GetRetentionTimesByScanNos(const MapStreamInfo& streamMap,
                                                               std::vector<Msec>& vectorRT,
                                                               const std::vector<uint32_t>& vectorScanNo) {
  return m_ptrRawDataLibMain->ScanNoToRetentionTime(vectorRT, streamMap, vectorScanNo);
}

// As with the retention times, the caller's own map is used and has to be filled beforehand.
HRESULT ZERNLibWrapper::ZERNRawData_GetLoopTimesByScanNos(const MapStreamInfo& streamMap,
                                                          std::vector<Msec>& vectorLoopTime,
                                                          const std::vector<uint32_t>& vectorScanNo) {
  return m_ptrRawDataLibMain->ScanNoToLoopTime(vectorLoopTime, streamMap, vectorScanNo);
}

}  // namespace IOModuleZERN
