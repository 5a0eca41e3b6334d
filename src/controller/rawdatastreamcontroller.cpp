/*
 * Forwards reset, locking and name listing to one shared stream collection, and loads the streams
 * that a query combines. BindStreams turns a mask of needs into a fixed sequence of GetAndLoad
 * calls, which fill the pointers of a BoundStreams. Each load finds its stream through
 * FindStreamInfo, and a name missing from the map is logged with the text from DescribeLookUp.
 */
#include "controller/rawdatastreamcontroller.h"

using ZERN::BoundStreams;

// The pointer is const, so Initialize resets this one collection in place and never replaces it.
CRawDataStreamController::CRawDataStreamController() : m_ptrCollection(std::make_shared<CRawDataStreamCollection>()) {}

HRESULT CRawDataStreamController::Initialize() {
  ZERN_TRY(m_ptrCollection->Initialize());
  return S_OK;
}

bool CRawDataStreamController::Lock(bool lock) { return m_ptrCollection->Lock(lock); }

HRESULT CRawDataStreamController::GetAllStreamNames(std::vector<std::u16string>& names) const {
  m_ptrCollection->GetAllStreamNames(names);
  return S_OK;
}

HRESULT CRawDataStreamController::FindStreamInfo(MapStreamInfo::const_iterator& itStreamInfo,
                                                 const MapStreamInfo& mapStreamInfo, std::u16string_view streamName) {
  // On E_INVALIDARG the iterator is the map's end and must not be dereferenced.
  itStreamInfo = mapStreamInfo.find(streamName);
  return itStreamInfo != mapStreamInfo.end() ? S_OK : E_INVALIDARG;
}

std::string CRawDataStreamController::DescribeLookUp(std::u16string_view streamName) {
// Pairs a constant's value with its spelling, so that the log can quote the identifier instead of
// the stream's name.
#define WITH_ITS_NAME(constant) std::pair(constant, #constant)
  static constexpr std::pair<std::u16string_view, const char*> kConstants[] = {
      WITH_ITS_NAME(STMN_ZERNRAWDATA_ACQUISITIONSTATUS), WITH_ITS_NAME(STMN_ZERNRAWDATA_CENTROIDINDEX_SW),
      WITH_ITS_NAME(STMN_ZERNRAWDATA_CENTROIDSUMTIC),    WITH_ITS_NAME(STMN_ZERNRAWDATA_DDA),
      WITH_ITS_NAME(STMN_ZERNRAWDATA_EVENTINFORMATION),  WITH_ITS_NAME(STMN_ZERNRAWDATA_RETENTIONTIME),
      WITH_ITS_NAME(STMN_ZERNRAWDATA_SCANCONVERTER),     WITH_ITS_NAME(STMN_ZERNRAWDATA_STATUS),
      WITH_ITS_NAME(STMN_ZERNRAWDATA_STATUS_SW),         WITH_ITS_NAME(STMN_ZERNRAWDATA_TEMPERATURELOG),
      WITH_ITS_NAME(STMN_ZERNRAWDATA_VACUUMLOG)};
#undef WITH_ITS_NAME

  std::string argument = "pStreamName";  // for the streams that a data type selects
  for (const auto& [name, constant] : kConstants)
    if (name == streamName) argument = constant;
  return "FindStreamInfo(itStreamInfo, mapStreamInfo, " + argument + ")";
}

HRESULT CRawDataStreamController::BindStreams(BoundStreams& run, const MapStreamInfo& mapStreamInfo, unsigned needs,
                                              const char* operation) {
  // Binds by position: the names must follow the declaration order of the members of BoundStreams.
  auto& [ptrStmStatus, ptrStmStatusSW, ptrStmEventInfo, ptrStmRT, ptrStmCentroidIdx, ptrStmProfileIdx,
         ptrStmCentroidIdxSW, ptrStmScanConverter, runOperation] = run;
  // Only the pointer is kept, so the text must outlive `run`, as a string literal does.
  runOperation = operation;
  // All bits must match, because needs share prerequisite bits. kProfileIndex is 16 | 4 = 20 and
  // kCentroidIndex is 8 | 4 = 12; 20 & 12 gives 4, which is not 12, so the centroid index stays
  // unloaded.
  const auto isNeeded = [needs](BoundStreams::Need need) { return (needs & need) == need; };

// A load is logged as it is written, under the query.
#define ZERN_TRY_LOAD(...) ZERN_TRY_FOR(operation, #__VA_ARGS__, __VA_ARGS__)
  // Unconditional, since kStatus is 0 and every later load takes this stream as a source.
  ZERN_TRY_LOAD(GetAndLoad(ptrStmStatus, mapStreamInfo));
  if (isNeeded(BoundStreams::kStatusSW)) ZERN_TRY_LOAD(GetAndLoad(ptrStmStatusSW, mapStreamInfo, ptrStmStatus));
  if (isNeeded(BoundStreams::kEventInfo)) ZERN_TRY_LOAD(GetAndLoad(ptrStmEventInfo, mapStreamInfo, ptrStmStatus));
  if (isNeeded(BoundStreams::kRetentionTime)) ZERN_TRY_LOAD(GetAndLoad(ptrStmRT, mapStreamInfo, ptrStmStatus));
  if (isNeeded(BoundStreams::kCentroidIndex))
    ZERN_TRY_LOAD(GetAndLoad(ptrStmCentroidIdx, mapStreamInfo, SpectrumDataType_Centroid, ptrStmStatus));
  if (isNeeded(BoundStreams::kProfileIndex))
    ZERN_TRY_LOAD(GetAndLoad(ptrStmProfileIdx, mapStreamInfo, SpectrumDataType_Profile, ptrStmStatus));
  // Must follow the centroid index, whose bits this need includes, so its source pointer is
  // already set.
  if (isNeeded(BoundStreams::kCentroidIndexSW))
    ZERN_TRY_LOAD(GetAndLoad(ptrStmCentroidIdxSW, mapStreamInfo, ptrStmStatus, ptrStmCentroidIdx));
  // Likewise relies on the kStatusSW load above.
  if (isNeeded(BoundStreams::kScanConverter))
    ZERN_TRY_LOAD(GetAndLoad(ptrStmScanConverter, mapStreamInfo, ptrStmStatus, ptrStmStatusSW));
#undef ZERN_TRY_LOAD
  return S_OK;
}
