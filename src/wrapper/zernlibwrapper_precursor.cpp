/*
 * Answers the host's request for a precursor list. The request is prepared first (segments,
 * calibration, interpretation parameters), then the library collects the DDA results in a manager,
 * and the sort and filter settings are applied to that manager before it is converted into the
 * host's record. Those settings come from storage or from the request, and the stored ones are
 * kept in the wrapper after their first successful read.
 */
#include <mutex>

#include "ZERNParameters.pb.h"
#include "dda/zernddaresultdatamanager.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "wrapper/methodlookup.h"
#include "wrapper/precursorconversion.h"
#include "wrapper/settingsstream.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {

HRESULT ZERNLibWrapper::ZERNRawData_GetPrecursorList(bool isFiltering, ZERNLIB_S_DDA_PRECURSOR_FILTER& filter,
                                                     const ZERNLIB_S_SEGMENT_ARRAY& hostSegments, int16_t ifType,
                                                     double startRt, double endRt, ZERNLIB_S_PRECURSOR_RESULT& result) {
  // Cleared before the first step that can fail, so a failed preparation leaves the host an empty
  // result and not stale values.
  result = {};
  // The time window is written into the caller's own filter. With another source startRt and endRt
  // are not used, and the window already in the filter stands.
  if (filter.param_source == ZERNLIB_FILTER_FROM_STORAGE) {
    filter.start_time = startRt;
    filter.end_time = endRt;
  }
  ZERN::SegmentArray segmentArray;
  ZERN_TRY(ZERNRawData_CreateSegmentArray(segmentArray, hostSegments));

  ZERNPulseFrequency pulseFrequency{};
  ZERN_TRY(PrepareCalibration(pulseFrequency, __PRETTY_FUNCTION__));
  ZERN_TRY(ZERNRawData_GetDefaultSpectrumInterpretationParameter());
  CZERNDDAResultDataManager manager;
  ZERN_TRY(m_ptrRawDataLibMain->GetDDAList(&manager, m_streamMap, m_interpretParam));

  // The stored settings must be readable even where the request replaces them.
  PrecursorSettings settings = ZERNRawData_SetDefaultFiltering(isFiltering);
  ZERN_TRY(ZERNRawData_LoadPrecursorSortFilterFromStream(settings));
  if (filter.param_source == ZERNLIB_FILTER_FROM_STORAGE) {
    ZERN_TRY(ZERNRawData_GetMassSpcFormStream());
    settings.exclude_saturated = m_spcForm.exclude_saturated != 0;
  } else {
    ZERN_TRY(ZERNRawData_LoadPrecursorSortFilterFromParam(settings, filter));
  }
  ZERN_TRY(ZERNRawData_GetZERNParameters());

  // The groups' intensities and masses depend on the shared settings too, so the lock covers their conversion.
  const std::lock_guard lock(ZERN::DDASettings::Mutex);
  ZERN_TRY(ZERNRawData_ApplyFilterSettings(manager, settings, filter, *m_ptrZernParameters));
  return ZERN_LOGGED(ConvertPrecursorList(result, manager, *m_ptrZernParameters, segmentArray, ifType));
}

HRESULT ZERNLibWrapper::ZERNRawData_LoadPrecursorSortFilterFromStream(PrecursorSettings& settings) {
  std::vector<uint8_t> content;
  if (!m_sortFilter) {
    ZERN_TRY(ReadSettingsRecords(content, m_ptrStorageFormat, kPrecursorSortFilterStream, StoredSortFilter::kStoredSize,
                                 __PRETTY_FUNCTION__));
    m_sortFilter = ParseSortFilter(content);
  }
  if (!m_ddaFilter) {
    // A missing DDA stream is no error: the defaults the caller put into settings.dda stay and are
    // kept as the stored filter. Another read error or a failed parse returns before m_ddaFilter
    // is set, so the next call reads again.
    if (const HRESULT hr = ZERNRawData_GetStream(content, kDdaFilterParameterStream); hr != STG_E_FILENOTFOUND) {
      ZERN_TRY(hr);
      ZERN_TRY(ParseDdaFilter(settings.dda, content));
    }
    m_ddaFilter = settings.dda;
  }
  settings.sort = m_sortFilter->sort;
  settings.extract = m_sortFilter->extract;
  settings.dda = *m_ddaFilter;
  return S_OK;
}

}  // namespace IOModuleZERN
