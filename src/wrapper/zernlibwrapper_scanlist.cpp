// The operations on explicit lists of scans, such as those of a DDA precursor.

#include <set>

#include "ZERNParameters.pb.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "platform/taskmemory.h"
#include "reader/zernspectrumcondition.h"
#include "wrapper/methodlookup.h"
#include "wrapper/spectrumconversion.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {
namespace {

constexpr SpectrumDataType kAllTypes = SpectrumDataType::CreateSpectrumDataType();
constexpr char kGetParentScanList[] = "IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetParentScanList";

// Owns a list for the host, its header and its values, until everything that goes with it is ready too.
template <class Header>
class OwnedList {
 public:
  // Takes the values into memory the host can own. The header's count is an int16_t, so 32767
  // values pass and 32768 fail with E_FAIL before anything is allocated.
  HRESULT Assign(std::span<const uint32_t> values) {
    if (!std::in_range<int16_t>(values.size())) return E_FAIL;
    m_ptrHeader = AllocateTaskArray<Header>(1);
    m_ptrValues = CopyToTaskArray(values);
    if (!m_ptrHeader || !m_ptrValues) return E_OUTOFMEMORY;
    m_ptrHeader[0].count = static_cast<int16_t>(values.size());
    return S_OK;
  }

  // Unwraps the times to plain numbers, in their order, and leaves the size check and the
  // allocation to the overload above.
  HRESULT Assign(const std::vector<ZERN::Msec>& times) {
    std::vector<uint32_t> values;
    values.reserve(times.size());
    for (const ZERN::Msec time : times) values.push_back(time.value());
    return Assign(values);
  }

  // May be called only after an Assign that succeeded, since it writes through the header. The
  // values pass to the header and the header to the caller, so this object owns nothing
  // afterwards.
  Header* Release() {
    m_ptrHeader[0].values = m_ptrValues.release();
    return m_ptrHeader.release();
  }

 private:
  TaskMemoryPtr<Header[]> m_ptrHeader;
  TaskMemoryPtr<uint32_t[]> m_ptrValues;
};

// Its check belongs to `operation`, the __PRETTY_FUNCTION__ of the operation that is given the list.
HRESULT ReadScanList(std::vector<uint32_t>& scanNos, const ZERNLIB_S_MS_AVERAGED_SCANLIST& list,
                     const char* operation) {
  const uint32_t* values = list.values;
  ZERN_CHECK_ARG_FOR(operation, "list.count > 0 && values", list.count > 0 && values);
  // The check above has ruled out a null pointer and a count of 0 or less, which this pointer
  // arithmetic relies on.
  scanNos.assign(values, values + list.count);
  return S_OK;
}

}  // namespace

// Averages exactly the scans the host lists, and hands out their retention times and loop times
// beside the spectrum.
HRESULT ZERNLibWrapper::ZERNRawData_GetAveragedScanData(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                        const ZERNLIB_S_MS_AVERAGED_SCANLIST& averagedScanList,
                                                        ZERNLIB_S_RETENSION_TIMELIST*& pRetTimeList,
                                                        ZERNLIB_S_LOOP_TIMELIST*& pLoopTimeList, uint16_t polarity,
                                                        bool profile) {
  ZERN_CHECK_ARG(IsValid(ZERNPolarity{polarity}));
  std::vector<uint32_t> scanNos;
  ZERN_RETURN_IF_FAILED(ReadScanList(scanNos, averagedScanList, __PRETTY_FUNCTION__));

  bool excludes = false;
  // The interpretation parameters and the saturation setting must be loaded before the condition
  // is built, because both go into it.
  ZERN_TRY(ZERNRawData_GetDefaultSpectrumInterpretationParameter());
  ZERN_TRY(ZERNRawData_IsExcludedSaturationSpectrum(excludes));
  CZERNSpectrumCondition condition(CZERNSpectrumCondition::SpectrumType_Average, SpectrumScanNo(scanNos),
                                   m_interpretParam);
  if (!profile) condition.NotUseProfile();
  condition.SetExludeSaturated(excludes);

  OwnedMassSpec record;
  const HRESULT hr = ReadSpectrum(*record, polarity, condition, {}, __PRETTY_FUNCTION__);
  ZERN_TRY(hr);
  // ReadSpectrum does not know of the averaging here, so the mark is set on its finished record.
  record->averaged = 1;

  std::vector<ZERN::Msec> retentionTimes;
  std::vector<ZERN::Msec> loopTimes;
  ZERN_TRY(ZERNRawData_GetRetentionTimesByScanNos(m_streamMap, retentionTimes, scanNos));
  ZERN_TRY(ZERNRawData_GetLoopTimesByScanNos(m_streamMap, loopTimes, scanNos));
  OwnedList<ZERNLIB_S_RETENSION_TIMELIST> retTimeList;
  OwnedList<ZERNLIB_S_LOOP_TIMELIST> loopTimeList;
  ZERN_TRY(retTimeList.Assign(retentionTimes));
  ZERN_TRY(loopTimeList.Assign(loopTimes));

  // The three outputs are handed over together, after the last step that can fail. Until then the
  // local owners hold the memory, and a failure leaves the host's pointers as they were.
  massSpec = record.Release();
  pRetTimeList = retTimeList.Release();
  pLoopTimeList = loopTimeList.Release();
  // Returns the code of ReadSpectrum and not a plain S_OK, so that another success code would
  // reach the host.
  return hr;
}

// Finds the one event that is the parent of the listed scans, then asks the library for the scans
// of that event which belong to them. S_FALSE means there are none, and the output pointer is then
// left alone.
HRESULT ZERNLibWrapper::ZERNRawData_GetParentScanList(ZERNLIB_S_MS_AVERAGED_SCANLIST*& pParentAveragedScanList,
                                                      const ZERNLIB_S_MS_AVERAGED_SCANLIST& averagedScanList) {
  std::vector<uint32_t> scanNos;
  ZERN_RETURN_IF_FAILED(ReadScanList(scanNos, averagedScanList, __PRETTY_FUNCTION__));
  ZERN_TRY(ZERNRawData_GetAllStreamInfo());

  int16_t parentEventNo = 0;
  // S_FALSE also ends the request here: a listed scan whose event has no parent has no parent
  // scans to look for.
  if (const HRESULT hr = FindParentEvent(parentEventNo, scanNos); hr != S_OK) return ZERN_LOGGED(hr);
  std::vector<uint32_t> parentScanNos;
  ZERN_TRY(
      m_ptrRawDataLibMain->GetParentAveragedScanList(parentScanNos, m_streamMap, kAllTypes, scanNos, parentEventNo));
  if (parentScanNos.empty()) return S_FALSE;

  OwnedList<ZERNLIB_S_MS_AVERAGED_SCANLIST> parentList;
  ZERN_TRY(parentList.Assign(parentScanNos));
  pParentAveragedScanList = parentList.Release();
  return S_OK;
}

// Its lines belong to the one operation that looks for the parent event.
HRESULT ZERNLibWrapper::FindParentEvent(int16_t& parentEventNo, std::span<const uint32_t> scanNos) {
  // The set reduces the scans to their distinct events, so a hundred scans of one event need a
  // single lookup in the method.
  std::set<int16_t> eventNos;
  for (const uint32_t scanNo : scanNos) {
    int16_t eventNo = 0;
    const HRESULT hr = m_ptrRawDataLibMain->ScanNoToEventNo(eventNo, m_streamMap, kAllTypes, scanNo);
    if (hr != S_OK) return ZERN_LOGGED_FOR(kGetParentScanList, "hr", hr);
    eventNos.insert(eventNo);
  }

  ZERN_TRY_FOR(kGetParentScanList, "ZERNRawData_GetZERNParameters()", ZERNRawData_GetZERNParameters());
  for (const int16_t eventNo : eventNos) {
    const ZERN::EventParam* pEventParam = nullptr;
    ZERN_TRY_FOR(kGetParentScanList, "ZERNRawData_GetEventParam(pEventParam, *m_ptrZernParameters, eventNo)",
                 ZERNRawData_GetEventParam(pEventParam, *m_ptrZernParameters, eventNo));
    // A parent key of 0 marks an event that depends on no other. One such event among the scans is
    // enough to answer S_FALSE.
    if (pEventParam->dda_parent_keyid() == 0) return S_FALSE;

    const int16_t parent = ZERNRawData_GetEventNoFromKeyId(*m_ptrZernParameters, pEventParam->dda_parent_keyid());
    // The first event sets the parent and the later ones must agree with it. Events 2 and 3 that
    // both have parent 1 give 1, but if event 3 had parent 4 the request would fail, since one
    // list cannot serve two parents.
    if (eventNo != *eventNos.begin() && parent != parentEventNo)
      return ZERN_LOGGED_FOR(kGetParentScanList, "E_FAIL", E_FAIL);
    parentEventNo = parent;
  }
  return S_OK;
}

}  // namespace IOModuleZERN
