// The list's creation, its index and the reading of single scans.
#include "reader/tofspectrumlist.h"

#include <algorithm>

#include "platform/check.h"
#include "reader/tofcorrection.h"
#include "streams/rawdatastreamcentroidindexsw.h"
#include "streams/rawdatastreamcollection.h"
#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamspectrumdata.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatus.h"

namespace ZERN {
namespace {

/// "Bad data type" in code page 932, which is how the log takes Japanese.
constexpr char kBadDataType[] = "!\"\x95\x73\x90\xB3\x82\xC8\x83\x66\x81\x5B\x83\x5E\x81\x45\x83\x5E\x83\x43\x83\x76\"";

/// Ranges taken back through the internal standard of a scan. They are copied only when there is one.
class StoredRanges {
 public:
  StoredRanges(const std::vector<TofRange>& ranges, const SpectrumInterpretationParameter& interpretParam,
               uint32_t swScanNo)
      : m_given(ranges) {
    // The line is looked up once just to ask whether it exists, because the identity would only
    // yield an equal copy of the ranges.
    if (MassCorrection::TofCorrection::ByIndex(interpretParam.massCorrectionCache.get(), swScanNo).IsValid())
      m_reverted = MassCorrection::RevertTofRangesByInternalStandard(ranges, interpretParam, swScanNo);
  }

  // Reverting keeps the number of ranges, so an empty m_reverted means either that there is no
  // line or that no ranges were given. The given ranges are right in both cases.
  const std::vector<TofRange>& Get() const { return m_reverted.empty() ? m_given : m_reverted; }

 private:
  // Only a reference is kept, so the caller's ranges must outlive this object.
  const std::vector<TofRange>& m_given;
  std::vector<TofRange> m_reverted;
};

}  // namespace

HRESULT TofSpectrumList::Create(ZERNSpectrumDataType dataType, const MapStreamInfo& mapStreamInfo,
                                CRawDataStreamCollection& streamCollection, std::shared_ptr<TofSpectrumList>& list) {
  ZERN_CHECK_INVARIANT_AS(kBadDataType, IsValidSpectrumDataType(dataType));
  try {
    // Filled as a local and moved into the shared pointer only after Load has succeeded. The move
    // also gets round the private default constructor, which std::make_shared could not call.
    TofSpectrumList created;
    created.m_dataType = dataType;
    ZERN_RETURN_IF_FAILED(created.Load(mapStreamInfo, streamCollection));
    list = std::make_shared<TofSpectrumList>(std::move(created));
    return S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }
}

HRESULT TofSpectrumList::Load(const MapStreamInfo& mapStreamInfo, CRawDataStreamCollection& streamCollection) {
  m_data = streamCollection.GetSpectrumDataStreamObject(m_dataType);
  m_dataStream = mapStreamInfo.TryFind(m_data->GetStreamName());
  ZERN_CHECK_ARG_AS("0 != pIDataStream", m_dataStream != nullptr);

  // Each short name here is a reference to the member just assigned, not a second shared pointer.
  const auto& status = m_status = streamCollection.Get<CRawDataStreamStatus>();
  const auto& index = m_index = streamCollection.GetSpectrumIndexStreamObject(m_dataType);
  const auto& rt = m_retentionTime = streamCollection.Get<CRawDataStreamRetentionTime>();
  // The centroid index is needed whatever the type of this list, because the software scan numbers
  // hang on centroid index numbers.
  const auto centroidIndex = streamCollection.GetSpectrumIndexStreamObject(SpectrumDataType_Centroid);
  const auto& centroidIndexSW = m_centroidIndexSW = streamCollection.Get<CRawDataStreamCentroidIndexSW>();

  // The order matters: the status stream is handed to each of the later loads, and the centroid
  // index to the last one.
  ZERN_TRY(status->Load(mapStreamInfo.TryFind(status->GetStreamName())));
  ZERN_TRY(index->Load(mapStreamInfo.TryFind(index->GetStreamName()), status));
  ZERN_TRY(rt->Load(mapStreamInfo.TryFind(rt->GetStreamName()), status));
  ZERN_TRY(centroidIndex->Load(mapStreamInfo.TryFind(centroidIndex->GetStreamName()), status));
  ZERN_TRY(centroidIndexSW->Load(mapStreamInfo.TryFind(centroidIndexSW->GetStreamName()), status, centroidIndex));
  return S_OK;
}

uint32_t TofSpectrumList::GetScanCount() const { return m_retentionTime->GetScanCount(); }

std::optional<TofSpectrumList::ScanEntry> TofSpectrumList::FindScan(uint32_t scanNo) const {
  ScanEntry entry;
  entry.m_scanNo = scanNo;
  // Index numbers are kept by data type, so a scan can have a centroid entry and no profile entry.
  // 0 means that there is none, and the lookups below need a real one.
  entry.m_indexNo = m_retentionTime->GetIndexNo(scanNo, m_dataType);
  if (entry.m_indexNo == 0) return std::nullopt;

  const int16_t eventNo = m_index->GetEventNo(entry.m_indexNo);
  entry.m_loopNo = m_index->GetLoopNo(entry.m_indexNo);
  entry.m_polarity = m_status->GetPolarityForCalibration(eventNo);
  entry.m_acqMode = m_status->GetAcqModeValue(eventNo);
  return entry;
}

std::optional<std::pair<uint32_t, uint32_t>> TofSpectrumList::GetLoopRange(uint32_t scanNo) const {
  const std::optional<ScanEntry> entry = FindScan(scanNo);
  if (!entry) return std::nullopt;

  // Walks away from the scan until a neighbour belongs to another loop, passing over scans without
  // a spectrum. If scans 4, 5 and 7 are in loop 2, 6 has no spectrum, and 3 and 8 are in other
  // loops, scan 5 gives (4, 7).
  const auto farthestInLoop = [&](int64_t direction) {
    uint32_t farthest = scanNo;
    // The signed 64-bit counter can step past either end, to 0 or to the scan count + 1, without
    // wrapping, and the bounds then end the walk.
    for (int64_t next = scanNo + direction; next >= 1 && next <= GetScanCount(); next += direction) {
      const std::optional<ScanEntry> neighbour = FindScan(static_cast<uint32_t>(next));
      if (!neighbour) continue;
      if (neighbour->GetLoopNo() != entry->GetLoopNo()) break;
      farthest = neighbour->GetScanNo();
    }
    return farthest;
  };
  return std::pair(farthestInLoop(-1), farthestInLoop(+1));
}

HRESULT TofSpectrumList::GetSaturateScanList(uint32_t startScanNo, uint32_t endScanNo, int16_t eventNo,
                                             std::vector<uint32_t>& scanNoList) const {
  ZERN_CHECK_ARG(startScanNo > 0 && endScanNo > 0);
  ZERN_CHECK_ARG(startScanNo <= endScanNo);
  ZERN_CHECK_ARG(eventNo > 0);
  // Cleared only after the checks, so a bad argument leaves the caller's list as it was.
  scanNoList.clear();

  std::optional<ScanIndex> pIndexInfo;
  // Looks for the first scan of the event, as the place to start from. The end is cut to the scans
  // there are: from 3 to 10 in a file of 8, it tries scans 3 to 8.
  for (uint32_t i = startScanNo - 1; !pIndexInfo && i < std::min(endScanNo, GetScanCount()); ++i) {
    const std::optional<ScanIndex> candidate = m_index->GetIndexInfoFromScanNo(i + 1, m_retentionTime);
    if (candidate && candidate->event_no == eventNo) pIndexInfo = candidate;
  }

  // From that first hit the index leads from entry to entry, and only headers are read, not
  // points. If there was no hit, the list stays empty and the result is still S_OK.
  for (; pIndexInfo && pIndexInfo->scan_no < endScanNo; pIndexInfo = m_index->GetNextIndexInfo(*pIndexInfo)) {
    CZERNRawDHead specHeader;
    ZERN_TRY_AS("m_data->GetSpectrumHeader(specHeader, m_dataStream, pIndexInfo->seek_pos)",
                m_data->GetSpectrumHeader(m_dataStream, pIndexInfo->seek_pos, specHeader));
    // The header counts scans from 0 and the list from 1, so index 4 goes in as scan 5.
    if (specHeader.IsSaturated()) scanNoList.push_back(specHeader.GetScanIndex() + 1);
  }
  return S_OK;
}

HRESULT TofSpectrumList::GetHeader(uint32_t scanNo, CZERNRawDHead& header) const {
  ZERN_CHECK_ARG(scanNo > 0);

  const std::optional<ScanIndex> scanIndex = m_index->GetIndexInfoFromScanNo(scanNo, m_retentionTime);
  if (!scanIndex) return S_FALSE;
  return ZERN_LOGGED_AS("hr", m_data->GetSpectrumHeader(m_dataStream, scanIndex->seek_pos, header));
}

HRESULT TofSpectrumList::GetInternalStandardTofCorrectedTofSpectrum(
    uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam, CZERNRawDHead& header,
    RawTofSpectrum& rawSpec, CMassSpectrumState& state) const {
  const std::optional<ScanIndex> scanIndex = m_index->GetIndexInfoFromScanNo(scanNo, m_retentionTime);
  if (!scanIndex) {
    state = CMassSpectrumState::kNoData;
    return S_FALSE;
  }

  ZERN_TRY_AS("hr", m_data->GetSpectrum(rawSpec, header, m_dataStream, scanIndex->seek_pos, interpretParam));
  // This must come before the integration, which compares the points with ranges from which only
  // the external standard has been taken out.
  MassCorrection::CorrectRawTofSpectrumByInternalStandard(rawSpec, header, interpretParam, GetSWScanNo(scanNo));
  if (interpretParam.integrationConversionParams.IsValid())
    ZERN_REQUIRE_OK(this->IntegrateRawTofSpectrum(interpretParam, header, rawSpec));
  state = CMassSpectrumState::kRead;
  return S_OK;
}

HRESULT TofSpectrumList::GetInternalStandardTofCorrectedTofSpectrumWithTofRange(
    uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam, const std::vector<TofRange>& tofRanges,
    CZERNRawDHead& header, RawTofSpectrum& rawSpec, CMassSpectrumState& state) const {
  const std::optional<ScanIndex> scanIndex = m_index->GetIndexInfoFromScanNo(scanNo, m_retentionTime);
  if (!scanIndex) {
    state = CMassSpectrumState::kNoData;
    return S_FALSE;
  }

  const uint32_t swScanNo = GetSWScanNo(scanNo);
  // The ranges are in corrected TOF but the stored points are not, so the ranges go back before
  // the read and the points go forward after it. With a0 = 100 and a1 = 1, a request for 1100 to
  // 1200 reads 1000 to 1100, and its points end up within 1100 to 1200. Both ways must use the
  // same software scan number.
  const StoredRanges stored(tofRanges, interpretParam, swScanNo);
  ZERN_TRY_AS("hr", m_data->GetSpectrumWithTofRanges(rawSpec, header, m_dataStream, scanIndex->seek_pos, stored.Get()));
  MassCorrection::CorrectRawTofSpectrumByInternalStandard(rawSpec, header, interpretParam, swScanNo);
  state = CMassSpectrumState::kRead;
  return S_OK;
}

HRESULT TofSpectrumList::GetBasePeakIntensityWithTofRanges(uint32_t scanNo,
                                                           const SpectrumInterpretationParameter& interpretParam,
                                                           const std::vector<TofRange>& tofRanges,
                                                           int32_t& intensity) const {
  const std::optional<ScanIndex> scanIndex = m_index->GetIndexInfoFromScanNo(scanNo, m_retentionTime);
  if (!scanIndex) return S_FALSE;

  // Only the ranges need the internal standard here, because the caller gets an intensity and no
  // TOF.
  const StoredRanges stored(tofRanges, interpretParam, GetSWScanNo(scanNo));
  BasePeakPoint basePeak;
  const HRESULT hr =
      m_data->GetSpectrumBasePeak(basePeak, m_status, m_dataStream, scanIndex->seek_pos, 0, stored.Get());
  // Written whatever the read returned, so the caller must look at the result before using it.
  // Only a scan without a spectrum leaves it alone.
  intensity = basePeak.intensity;
  return hr;
}

HRESULT TofSpectrumList::IntegrateRawTofSpectrum(const SpectrumInterpretationParameter& interpretParam,
                                                 CZERNRawDHead& header, RawTofSpectrum& rawSpec) const {
  ZERN_CHECK_ARG(interpretParam.integrationConversionParams.IsValid());
  if (m_dataType == SpectrumDataType_Centroid) return ConvertCentroidRawTofSpectrum(interpretParam, header, rawSpec);

  // The base peak is zeroed along with the points, or the header would still name a peak that is
  // gone.
  header.SetBasePeakTof(Tof(0));
  header.SetBasePeakIntensity(0);
  rawSpec.clear();
  return S_FALSE;
}

HRESULT TofSpectrumList::ConvertCentroidRawTofSpectrum(const SpectrumInterpretationParameter& interpretParam,
                                                       CZERNRawDHead& header, RawTofSpectrum& rawSpec) const {
  // The range and the target are true TOFs, and the points do not carry the external standard yet.
  const IntegrationConversionParams& params = interpretParam.integrationConversionParams;
  // The target travels as a range of no width, so one call takes both back. With a0 = 100 and a1 =
  // 1, the range 1100 to 1200 and the target 1150 become 1000 to 1100 and 1050. The polarity comes
  // from the header's event, so the header must be that of this spectrum.
  const std::vector<TofRange> reverted =
      MassCorrection::RevertTofRangesByExternalStandard({params.integratingRange, {params.targetTof, params.targetTof}},
                                                        interpretParam, m_status->GetPolarity(header.GetEventNo()));
  const auto [first, last] = reverted.front();
  const Tof targetTof = reverted.back().first;
  // A rising line cannot swap the two ends, so a failure here means that the range was given the
  // wrong way round.
  ZERN_CHECK_INVARIANT_AS("!integratingRanges.empty() && integratingRanges[0].first <= integratingRanges[0].second",
                          first <= last);

  // Both ends of the range count. Summing in double keeps many large peaks from overflowing an
  // int32_t.
  double sum = 0;
  for (const RawTofSpectrumPoint& point : rawSpec)
    if (first <= point.GetTof() && point.GetTof() <= last) sum += point.GetIntensity();

  // The point sits at the target, not at the highest peak found, and the external standard applied
  // later brings it to the true target TOF. If no peak lies in the range, there is still one
  // point, of intensity 0.
  header.SetBasePeakTof(targetTof);
  // The header's field is narrower than the sum: two peaks of 1,500,000,000 are held at
  // 2,147,483,647 here, while the point below is given 3,000,000,000.
  header.SetBasePeakIntensity(SaturatingCast<int32_t>(sum));
  // A spectrum of its own frees the room of all the peaks, which an average would hold for every scan.
  rawSpec = RawTofSpectrum{{targetTof, sum}};
  return S_OK;
}

uint32_t TofSpectrumList::GetSWScanNo(uint32_t scanNo) const {
  // Asks for the centroid index number even in a profile list, since m_centroidIndexSW is keyed by
  // it; a number looked up with m_dataType would belong to another index.
  return m_centroidIndexSW->GetSWScanNo(m_retentionTime->GetIndexNo(scanNo, SpectrumDataType_Centroid));
}

}  // namespace ZERN
