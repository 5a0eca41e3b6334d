/*
 * Owns one object for each stream type and runs the operations that concern all of them. The
 * constructor builds the objects over one shared lock and enters each in a typed tuple, for access
 * by class, and in m_streamRefs, for loops. Bulk operations on a file pair each object with a
 * storage stream by name and pass over objects that have no counterpart. Streams whose layout
 * depends on the format version are loaded in a fixed order, because some serve as sources for
 * later ones, and Commit runs that load before it saves a file of an older format.
 */
#include "streams/rawdatastreamcollection.h"

#include <algorithm>

#include "streams/rawdatastreamacquisitionstatus.h"
#include "streams/rawdatastreamadditionalinformation.h"
#include "streams/rawdatastreambpc.h"
#include "streams/rawdatastreamcentroiddata.h"
#include "streams/rawdatastreamcentroidindexsw.h"
#include "streams/rawdatastreamcentroidsumtic.h"
#include "streams/rawdatastreamdda.h"
#include "streams/rawdatastreameventinformation.h"
#include "streams/rawdatastreaminstrumentlog.h"
#include "streams/rawdatastreamprofiledata.h"
#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamscanconverter.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatussw.h"
#include "streams/rawdatastreamtic.h"

// `operation` carries the signature of the public caller, so that a failed check is reported under
// that name and not under this helper's. An invalid data type gives a null pointer.
template <class Base, class Centroid, class Profile>
std::shared_ptr<Base> CRawDataStreamCollection::GetByDataType(ZERNSpectrumDataType eSpectrumDataType,
                                                              const char* operation) const {
  ZERN_CHECK_ARG_OR_FOR(operation, "IsValidSpectrumDataType(eSpectrumDataType)",
                        IsValidSpectrumDataType(eSpectrumDataType), nullptr);
  if (eSpectrumDataType == SpectrumDataType_Centroid) return Get<Centroid>();
  return Get<Profile>();
}

// The first failure ends the loop, so the streams before it have been processed and those after it
// have not. S_FALSE from an operation does not stop it and is not passed on; the result is then
// S_OK.
template <class Operation>
HRESULT CRawDataStreamCollection::ForEachStream(const MapStreamInfo& mapStreamInfo, Operation operation) const {
  for (const auto& ptrStream : m_streamRefs) {
    if (const CComPtr<IStream> ptrIStream = mapStreamInfo.TryFind(ptrStream->GetStreamName()))
      ZERN_RETURN_IF_FAILED(operation(*ptrStream, ptrIStream));
  }
  return S_OK;
}

CRawDataStreamCollection::CRawDataStreamCollection() {
  // The class is deduced from the tuple slot, so each slot gets an object of its own type. The
  // fold below runs from left to right, which gives m_streamRefs the order of the tuple, and with
  // it every loop over the streams.
  const auto create = [this]<class Stream>(std::shared_ptr<Stream>& ptrStream) {
    ptrStream = std::make_shared<Stream>(m_ptrLock);
    m_streamRefs.push_back(ptrStream);
  };
  std::apply([&](auto&... streams) { (create(streams), ...); }, m_streams);
}

std::shared_ptr<CRawDataStreamSpectrumIndex> CRawDataStreamCollection::GetSpectrumIndexStreamObject(
    ZERNSpectrumDataType eSpectrumDataType) const {
  return GetByDataType<CRawDataStreamSpectrumIndex, CRawDataStreamCentroidIndex, CRawDataStreamProfileIndex>(
      eSpectrumDataType, __PRETTY_FUNCTION__);
}

std::shared_ptr<CRawDataStreamSpectrumData> CRawDataStreamCollection::GetSpectrumDataStreamObject(
    ZERNSpectrumDataType eSpectrumDataType) const {
  return GetByDataType<CRawDataStreamSpectrumData, CRawDataStreamCentroidData, CRawDataStreamProfileData>(
      eSpectrumDataType, __PRETTY_FUNCTION__);
}

std::shared_ptr<CRawDataStreamTIC> CRawDataStreamCollection::GetTICStreamObject(
    ZERNSpectrumDataType eSpectrumDataType) const {
  return GetByDataType<CRawDataStreamTIC, CRawDataStreamCentroidTIC, CRawDataStreamProfileTIC>(eSpectrumDataType,
                                                                                               __PRETTY_FUNCTION__);
}

std::shared_ptr<CRawDataStreamBPC> CRawDataStreamCollection::GetBPCStreamObject(
    ZERNSpectrumDataType eSpectrumDataType) const {
  return GetByDataType<CRawDataStreamBPC, CRawDataStreamCentroidBPC, CRawDataStreamProfileBPC>(eSpectrumDataType,
                                                                                               __PRETTY_FUNCTION__);
}

void CRawDataStreamCollection::GetAllStreamNames(std::vector<std::u16string>& names) const {
  names.clear();
  for (const auto& ptrStream : m_streamRefs) names.emplace_back(ptrStream->GetStreamName());
}

HRESULT CRawDataStreamCollection::Initialize() {
  // Cleared before the loop, so the flag is off even if a stream then fails to initialize.
  m_holdsAcquisition = false;
  for (const auto& ptrStream : m_streamRefs) ZERN_TRY_AS("m_streamRefs[i]->Initialize()", ptrStream->Initialize());
  return S_OK;
}

HRESULT CRawDataStreamCollection::CreateStreamObjects(int16_t totalFWEvent, int16_t totalSWEvent, uint32_t ddaCount,
                                                      uint32_t dataPointNum) {
  // A negative count would become a huge one in the unsigned table below: -1 would ask for
  // 4294967295 records.
  ZERN_CHECK_ARG(totalFWEvent >= 0);
  ZERN_CHECK_ARG(totalSWEvent >= 0);

  // The counts are in the unit of each stream: events for the two status streams, data points for
  // the streams with one record per spectrum or scan, and fixed channel counts for the logs.
  const std::map<std::u16string_view, uint32_t> counts = {
      {STMN_ZERNRAWDATA_STATUS, totalFWEvent},
      {STMN_ZERNRAWDATA_STATUS_SW, totalSWEvent},
      {STMN_ZERNRAWDATA_RETENTIONTIME, dataPointNum},
      {STMN_ZERNRAWDATA_CENTROIDINDEX, dataPointNum},
      {STMN_ZERNRAWDATA_CENTROIDINDEX_SW, dataPointNum},
      {STMN_ZERNRAWDATA_PROFILEINDEX, dataPointNum},
      {STMN_ZERNRAWDATA_CENTROIDTIC, dataPointNum},
      {STMN_ZERNRAWDATA_PROFILETIC, dataPointNum},
      {STMN_ZERNRAWDATA_CENTROIDBPC, dataPointNum},
      {STMN_ZERNRAWDATA_PROFILEBPC, dataPointNum},
      {STMN_ZERNRAWDATA_DDA, ddaCount},
      {STMN_ZERNRAWDATA_TEMPERATURELOG, CRawDataStreamStatus::kTemperatureLogChannelCount},
      {STMN_ZERNRAWDATA_VACUUMLOG, CRawDataStreamStatus::kVacuumLogChannelCount},
  };
  for (const auto& stream : m_streamRefs) {
    // Streams that the table does not name get no allocation here. The summed TIC is one of them:
    // it grows by one record whenever a new loop arrives.
    if (const auto it = counts.find(stream->GetStreamName()); it != counts.end())
      ZERN_TRY_AS("stream->InitialAllocate(dataPointNum)", stream->InitialAllocate(it->second));
  }
  // Set only after every allocation has succeeded.
  m_holdsAcquisition = true;
  return S_OK;
}

HRESULT CRawDataStreamCollection::Tidy(const MapStreamInfo& mapStreamInfo) {
  return ForEachStream(mapStreamInfo, [](CRawDataStream& stream, IStream* pIStream) {
    return ZERN_LOGGED_AS("m_streamRefs[i]->Tidy(pIStream)", stream.Tidy(pIStream));
  });
}

// The status stream must be loaded beforehand: the other loads take it as a source, and this
// method does not load it.
HRESULT CRawDataStreamCollection::LoadVersionedStreams(const MapStreamInfo& mapStreamInfo, const char* operation) {
  // A stream that the file lacks gives S_FALSE, which is no failure, so loading goes on with the
  // next one.
  const auto load = [&](const auto& ptrStream, const auto&... sources) {
    const CComPtr<IStream> ptrIStream = mapStreamInfo.TryFind(ptrStream->GetStreamName());
    return ZERN_LOGGED_FOR(operation, "ptrStream->Load(ptrIStream, sources...)",
                           ptrIStream ? ptrStream->Load(ptrIStream, sources...) : S_FALSE);
  };
  const auto& ptrStmStatus = Get<CRawDataStreamStatus>();
  const auto& ptrStmRT = Get<CRawDataStreamRetentionTime>();
  // Retention times come first, because the scan count check needs them and should stop the load
  // before the other streams are read.
  ZERN_RETURN_IF_FAILED(load(ptrStmRT, ptrStmStatus));
  // The oldest files gain a record for every scan that the header claims.
  ZERN_CHECK_INVARIANT_FOR(operation, "ptrStmStatus->GetTotalScan() <= ptrStmRT->GetScanCount()",
                           ptrStmStatus->GetTotalScan() <= ptrStmRT->GetScanCount());

  // From here on a source must precede its user: the centroid index comes before the SW index that
  // may be derived from it, and the SW status before the scan converter.
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamStatusSW>(), ptrStmStatus));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamEventInformation>(), ptrStmStatus));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamCentroidIndex>(), ptrStmStatus));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamCentroidIndexSW>(), ptrStmStatus, Get<CRawDataStreamCentroidIndex>()));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamScanConverter>(), ptrStmStatus, Get<CRawDataStreamStatusSW>()));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamTemperatureLog>(), ptrStmStatus));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamVacuumLog>(), ptrStmStatus));
  ZERN_RETURN_IF_FAILED(load(Get<CRawDataStreamAcquisitionStatus>(), ptrStmStatus));
  return S_OK;
}

HRESULT CRawDataStreamCollection::Commit(const MapStreamInfo& mapStreamInfo) {
  // The versioned streams of an older file must all be in memory before the first one is
  // overwritten, since some of them build their records from others.
  if (Get<CRawDataStreamStatus>()->IsOfOlderFormat())
    ZERN_RETURN_IF_FAILED(LoadVersionedStreams(mapStreamInfo, __PRETTY_FUNCTION__));
  return ForEachStream(mapStreamInfo, [](CRawDataStream& stream, IStream* pIStream) {
    return ZERN_LOGGED_AS("m_streamRefs[i]->Save(pIStream)", stream.Save(pIStream));
  });
}

HRESULT CRawDataStreamCollection::CalculateAllStreamCheckSum(const MapStreamInfo& mapStreamInfo,
                                                             uint16_t& checkSum) const {
  uint16_t sum = 0;
  const HRESULT hr = ForEachStream(mapStreamInfo, [&](CRawDataStream& stream, IStream* pIStream) {
    uint16_t work = 0;
    ZERN_TRY_AS("m_streamRefs[i]->GetCheckSumInStream(work, pIStream)", stream.GetCheckSumInStream(work, pIStream));
    // The sum wraps at 16 bits: 65000 plus 1000 gives 464. The order of the streams therefore does
    // not affect the result.
    sum += work;
    return S_OK;
  });
  // A failure leaves the caller's value untouched, so a partial sum never gets out.
  if (SUCCEEDED(hr)) checkSum = sum;
  return hr;
}

// Measures what the storage streams hold at present, while CalculateAllStreamSize4Save asks the
// objects for the sizes they would save. The two can differ while there are unsaved changes.
HRESULT CRawDataStreamCollection::CalculateAllStreamSize(const MapStreamInfo& mapStreamInfo, uint64_t& size) const {
  uint64_t sum = 0;
  const HRESULT hr = ForEachStream(mapStreamInfo, [&](CRawDataStream& stream, IStream* pIStream) {
    uint64_t work = 0;
    ZERN_TRY_AS("m_streamRefs[i]->GetStreamSizeInStream(work, pIStream)", stream.GetStreamSizeInStream(work, pIStream));
    sum += work;
    return S_OK;
  });
  if (SUCCEEDED(hr)) size = sum;
  return hr;
}

HRESULT CRawDataStreamCollection::CalculateAllStreamCheckSum4Save(const MapStreamInfo& mapStreamInfo,
                                                                  uint16_t& checkSum) const {
  checkSum = GetAllStreamCheckSum(mapStreamInfo);
  return S_OK;
}

HRESULT CRawDataStreamCollection::CalculateAllStreamSize4Save(const MapStreamInfo& mapStreamInfo,
                                                              uint64_t& size) const {
  size = GetAllStreamSize(mapStreamInfo);
  return S_OK;
}

// The map only decides which streams count; their contents are not read. An object without a
// storage stream adds nothing, in line with Commit, which does not save it either.
uint16_t CRawDataStreamCollection::GetAllStreamCheckSum(const MapStreamInfo& mapStreamInfo) const {
  uint16_t checkSum = 0;
  for (const auto& ptrStream : m_streamRefs)
    if (mapStreamInfo.TryFind(ptrStream->GetStreamName())) checkSum += ptrStream->GetCheckSum4Save();
  return checkSum;
}

uint64_t CRawDataStreamCollection::GetAllStreamSize(const MapStreamInfo& mapStreamInfo) const {
  uint64_t size = 0;
  for (const auto& ptrStream : m_streamRefs)
    if (mapStreamInfo.TryFind(ptrStream->GetStreamName())) size += ptrStream->GetStreamSize4Save();
  return size;
}

bool CRawDataStreamCollection::IsDirty() const { return std::ranges::any_of(m_streamRefs, &CRawDataStream::IsDirty); }

void CRawDataStreamCollection::GetStreamDirtyFlags(std::map<std::u16string, bool>& flags) const {
  flags.clear();
  for (const auto& ptrStream : m_streamRefs) flags.emplace(ptrStream->GetStreamName(), ptrStream->IsDirty());
}

void CRawDataStreamCollection::ClearStreamDirty() {
  for (const auto& ptrStream : m_streamRefs) ptrStream->ClearDirty();
}

// This is the mutex that all stream objects were given, so holding it keeps other threads out of
// every method that locks its stream. It is recursive, so the holding thread can still call those
// methods. Each call with true needs a matching call with false from the same thread, since
// unlocking a mutex that the thread does not own is undefined behaviour.
bool CRawDataStreamCollection::Lock(bool lock) {
  if (lock)
    m_ptrLock->lock();
  else
    m_ptrLock->unlock();
  return true;
}
