// The profile data of a run with one event, handed to an exporter without being decoded.

#include <limits>

#include "controller/rawdatastreamcontroller.h"
#include "reader/tofspectrumlist.h"
#include "spectrum/zernprofiledatafw.h"
#include "streams/rawdatastreamspectrumdata.h"

using ZERN::BoundStreams;

namespace {

// Hands out the stored profile blocks of event 1 as raw bytes, so that an exporter can copy them
// without decoding. ExportedScans binds the profile index and lists the event's scans, and its
// Locate turns a scan number into the place and size of its samples. WOSKConvertGetProfileIndex
// sums these sizes and WOSKConvertGetProfileData copies the same ranges, so offsets and data
// agree. Only WOSKConvertGetProfileInformation checks that the run has exactly one SW event, so an
// exporter should call it first. Nothing is kept between calls: each export of profile data binds
// its own scans.
constexpr int16_t kExportedEventNo = 1;

/// The exporter must ask for fewer scans at a time.
constexpr auto kRangeTooLarge = static_cast<HRESULT>(0x80040001);

/// The data stream reports a block that is not wholly there as E_FAIL.
HRESULT ShortReadAsUnexpected(HRESULT hr) { return hr == E_FAIL ? E_UNEXPECTED : hr; }

/// The samples of one profile spectrum: its data without the block header.
struct ProfileSamples {
  uint64_t position = 0;  ///< In "Profile Data".
  uint32_t size = 0;
  uint64_t spectrum_position = 0;  ///< Of the spectrum's header.
  bool saturated = false;
};

/// The profile scans of the exported event. Its lines belong to the export operation that binds it.
class ExportedScans {
 public:
  /// S_FALSE when there are none. `operation` is the caller's __PRETTY_FUNCTION__.
  HRESULT Bind(CRawDataStreamController& controller, const MapStreamInfo& mapStreamInfo, const char* operation) {
    ZERN_TRY_FOR(operation, "controller.BindStreams(m_run, mapStreamInfo, BoundStreams::kProfileIndex)",
                 controller.BindStreams(m_run, mapStreamInfo, BoundStreams::kProfileIndex, operation));
    ZERN_TRY_FOR(operation, "hr", controller.GetProfileTofSpectrumList(mapStreamInfo, m_ptrSpecList));
    // Only S_OK passes, so an empty list also ends the bind. WOSKConvertGetProfileInformation
    // relies on this when it takes front() of the list.
    ZERN_REQUIRE_OK_FOR(operation, "hr",
                        CRawDataStreamController::GetRtRangeSacnNoInEvent(m_scanNoList, m_run, SpectrumDataType_Profile,
                                                                          {}, {}, kExportedEventNo));
    return S_OK;
  }

  const std::vector<uint32_t>& GetScanNoList() const { return m_scanNoList; }

  // Usable only after Bind has succeeded, because the spectrum list is null until then.
  HRESULT GetHeader(CZERNRawDHead& header, uint32_t scanNo) const {
    return ZERN_LOGGED_FOR(m_run.operation, "hr", ShortReadAsUnexpected(m_ptrSpecList->GetHeader(scanNo, header)));
  }

  // Finds the samples from the index entry and the header alone, without reading them.
  HRESULT Locate(ProfileSamples& samples, uint32_t scanNo) const {
    const std::optional<ScanIndex> pIndexInfo = m_run.GetScanIndex(scanNo, SpectrumDataType_Profile);
    ZERN_CHECK_INVARIANT_FOR(m_run.operation, "pIndexInfo", pIndexInfo);
    CZERNRawDHead header;
    // GetHeader has already logged a failure, so it is only passed on here.
    ZERN_RETURN_IF_FAILED(GetHeader(header, scanNo));
    // The size of the block header depends on the number of profile points, which is why the
    // spectrum's header has to be read first.
    const uint32_t blockHeaderSize = ZERN::GetProfileBlockHeaderSize(header.ProfileDataPoint({}));
    // The subtraction below is unsigned. A data size of 8 with a block header of 12 would
    // otherwise become a sample size of 4294967292.
    ZERN_CHECK_INVARIANT_FOR(m_run.operation, "header.GetDataSize() >= blockHeaderSize",
                             header.GetDataSize() >= blockHeaderSize);

    // A block holds the spectrum's header, the block header and then the samples. With seek_pos
    // 1000, a block header of 12 and a data size of 212, the samples start at 1012 +
    // sizeof(CZERNRawDHead) and take 200 bytes.
    samples = {.position = pIndexInfo->seek_pos + sizeof(CZERNRawDHead) + blockHeaderSize,
               .size = header.GetDataSize() - blockHeaderSize,
               .spectrum_position = pIndexInfo->seek_pos,
               .saturated = header.IsSaturated()};
    return S_OK;
  }

 private:
  BoundStreams m_run;
  std::shared_ptr<ZERN::TofSpectrumList> m_ptrSpecList;
  std::vector<uint32_t> m_scanNoList;
};

}  // namespace

HRESULT CRawDataStreamController::WOSKConvertGetStatus(const MapStreamInfo& mapStreamInfo, StatusHeader& exportHeader) {
  std::shared_ptr<CRawDataStreamStatus> ptrStmStatus;
  ZERN_TRY(GetAndLoad(ptrStmStatus, mapStreamInfo));
  exportHeader = ptrStmStatus->GetExportHeader();
  return S_OK;
}

HRESULT CRawDataStreamController::WOSKConvertGetProfileInformation(
    const MapStreamInfo& mapStreamInfo, uint16_t& swEventCount, uint32_t& totalProfileSpectrum, uint16_t& polarity,
    uint16_t& acqMode, uint16_t& ionMode, uint16_t& compressMode, uint8_t& dataTypeSize, uint32_t& profileDataPoint) {
  BoundStreams run;
  ZERN_TRY_AS("hr", BindStreams(run, mapStreamInfo, BoundStreams::kProfileIndex | BoundStreams::kEventInfo,
                                __PRETTY_FUNCTION__));
  swEventCount = run.ptrStmEventInfo->GetSWEventTotalCount();
  // The count is already set at this point, so the caller can see why it got S_FALSE.
  if (swEventCount != 1) return S_FALSE;

  const CRawDataStreamStatus& status = *run.ptrStmStatus;
  totalProfileSpectrum = status.GetTotalSpectrum(SpectrumDataType_Profile);
  polarity = static_cast<uint16_t>(status.GetPolarityForCalibration(kExportedEventNo));
  // acqMode is written only when the stored value lies between MS and MRM. Otherwise it keeps the
  // caller's value, which should therefore be set before the call.
  if (const uint16_t mode = status.GetAcqModeValue(kExportedEventNo);
      mode >= ZERNSpecChromData::AnalysisMode_MS && mode <= ZERNSpecChromData::AnalysisMode_MRM)
    acqMode = mode;
  ionMode = status.GetIonModeValue(kExportedEventNo);

  ExportedScans scans;
  // S_FALSE is no failure to FAILED(), so the test is against S_OK; otherwise front() below could
  // meet an empty list.
  if (const HRESULT hr = scans.Bind(*this, mapStreamInfo, __PRETTY_FUNCTION__); hr != S_OK) return hr;
  CZERNRawDHead header;
  // The header of the first scan speaks for the whole export; later scans are not compared with
  // it.
  ZERN_RETURN_IF_FAILED(scans.GetHeader(header, scans.GetScanNoList().front()));
  compressMode = header.GetCompressMode();
  dataTypeSize = header.GetDataTypeSize();
  profileDataPoint = header.ProfileDataPoint({});
  return S_OK;
}

HRESULT CRawDataStreamController::WOSKConvertGetProfileIndex(const MapStreamInfo& mapStreamInfo,
                                                             std::vector<uint64_t>& offsets) {
  offsets.clear();
  ExportedScans scans;
  if (const HRESULT hr = scans.Bind(*this, mapStreamInfo, __PRETTY_FUNCTION__); hr != S_OK) return hr;

  uint64_t total = 0;
  for (const uint32_t scanNo : scans.GetScanNoList()) {
    ProfileSamples samples;
    ZERN_RETURN_IF_FAILED(scans.Locate(samples, scanNo));
    // Each entry is the end of its scan's samples in the packed output. Sizes of 200, 150 and 300
    // give 200, 350 and 650; the start of a scan is the entry before it, and the last entry is the
    // total size.
    offsets.push_back(total += samples.size);
  }
  return S_OK;
}

HRESULT CRawDataStreamController::WOSKConvertGetProfileData(const MapStreamInfo& mapStreamInfo, uint32_t startScanNo,
                                                            uint32_t endScanNo, uint8_t* const* ppProfileData,
                                                            uint8_t* const* ppSaturated) {
  // The caller owns both buffers. They need room for the samples of the selected scans and for one
  // saturation byte per scan; the pointers themselves are not moved.
  ZERN_CHECK_ARG(ppProfileData && *ppProfileData);
  ZERN_CHECK_ARG(ppSaturated && *ppSaturated);
  ExportedScans scans;
  if (const HRESULT hr = scans.Bind(*this, mapStreamInfo, __PRETTY_FUNCTION__); hr != S_OK) return hr;

  std::vector<ProfileSamples> selected;
  // Both ends of the range are included. All scans are located before the first byte is copied, so
  // a bad header leaves the buffers untouched.
  for (const uint32_t scanNo : scans.GetScanNoList())
    if (startScanNo <= scanNo && scanNo <= endScanNo)
      ZERN_RETURN_IF_FAILED(scans.Locate(selected.emplace_back(), scanNo));
  if (selected.empty()) return S_FALSE;

  // Measures the stretch of the stream from the first selected header to the end of the last
  // samples, with the headers in between, so it exceeds the number of bytes copied. A first header
  // at 1000 and last samples of 500 bytes at 9000 give 8500.
  const uint64_t span = selected.back().position + selected.back().size - selected.front().spectrum_position;
  if (span > std::numeric_limits<uint32_t>::max()) return kRangeTooLarge;

  const auto ptrStmSpectrumData = m_ptrCollection->GetSpectrumDataStreamObject(SpectrumDataType_Profile);
  IStream* pIStream = mapStreamInfo.TryFind(ptrStmSpectrumData->GetStreamName());
  uint8_t* pProfileData = *ppProfileData;
  uint8_t* pSaturated = *ppSaturated;
  // Reading scan by scan drops the headers and packs the samples back to back. If a read fails,
  // the scans before it are already in the buffers.
  for (const ProfileSamples& samples : selected) {
    ZERN_TRY_AS("hr", ShortReadAsUnexpected(ptrStmSpectrumData->WOSKConvertLoadSpectrumData(
                          pIStream, samples.position, {pProfileData, samples.size})));
    pProfileData += samples.size;
    *pSaturated++ = samples.saturated;
  }
  return S_OK;
}
