// The C functions of the shared library. No exception and no null address gets past them.
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

#include "iomodulezern/iomodulezern.h"
#include "platform/check.h"
#include "platform/compoundfile.h"
#include "wrapper/zernlibwrapper.h"

/// What the opaque handle of the public headers points at.
struct ZERNLibWrapper final : IOModuleZERN::ZERNLibWrapper {
  using IOModuleZERN::ZERNLibWrapper::ZERNLibWrapper;
};

namespace {

using Wrapper = IOModuleZERN::ZERNLibWrapper;

// `operation` is the export's __PRETTY_FUNCTION__, under which the helpers below log.
template <class Result = HRESULT, class Work>
Result Guarded(const char* operation, Work work) noexcept {
  try {
    return work();
  } catch (...) {
    // The cast is there because Result is not HRESULT for every export. The function is noexcept,
    // so an exception that left this handler would end the process.
    return static_cast<Result>(ZERN_CAUGHT_HRESULT_FOR(operation));
  }
}

// An address that a member takes as a reference is required. Every other argument is passed on as it is.
template <class Parameter>
using HostArgument = std::conditional_t<std::is_reference_v<Parameter>, std::remove_reference_t<Parameter>*, Parameter>;

// Parameter cannot be deduced through HostArgument, so callers spell it out. Only a reference
// parameter is tested; a null for a pointer parameter counts as present and is left to the member.
template <class Parameter>
bool IsPresent([[maybe_unused]] HostArgument<Parameter> argument) {
  if constexpr (std::is_reference_v<Parameter>) return argument != nullptr;
  return true;
}

template <class Parameter>
Parameter ToParameter(HostArgument<Parameter> argument) {
  // Dereferences without a test, so IsPresent must have accepted the same argument first. The else
  // is needed: without it, the pointer would also be returned where Parameter is a reference,
  // which does not compile.
  if constexpr (std::is_reference_v<Parameter>)
    return *argument;
  else
    return argument;
}

// Calls the member behind an export, with the export's own arguments.
template <class Result, class... Parameters>
Result Forward(const char* operation, Wrapper* pWrapper, Result (Wrapper::*member)(Parameters...),
               HostArgument<Parameters>... arguments) noexcept {
  // Result and Parameters are deduced from the member pointer alone, and HostArgument then fixes
  // what the export has to pass: an int16_t& in the member asks for an int16_t* here.
  return Guarded<Result>(operation, [&]() -> Result {
    // The wrapper is tested before the arguments, and the && keeps HasRawDataStorage from being
    // called on null. The tests run inside Guarded, so an exception from them also becomes a code.
    ZERN_CHECK_INVARIANT_OR_FOR(operation, "pWrapper != nullptr && pWrapper->HasRawDataStorage()",
                                pWrapper != nullptr && pWrapper->HasRawDataStorage(),
                                static_cast<Result>(E_UNEXPECTED));
    // The fold covers every argument before the member runs, so one missing address stops the call
    // before anything is written. For a member without parameters it is true.
    ZERN_CHECK_ARG_OR_FOR(operation, "address != 0", (IsPresent<Parameters>(arguments) && ...),
                          static_cast<Result>(E_INVALIDARG));
    return (pWrapper->*member)(ToParameter<Parameters>(arguments)...);
  });
}

// Empty, which is no storage's name, for text that is not UTF-8.
std::u16string ToUtf16(const char* text) {
  // The path serves only as a text converter, and nothing on disk is touched. The text must not be
  // null. Exceptions other than a failed conversion go on to Guarded.
  try {
    return std::filesystem::path(text).u16string();
  } catch (const std::filesystem::filesystem_error&) {
    return {};
  }
}

}  // namespace

// Storages and wrappers.

HRESULT ZERNStorage_Open(const char* path, IStorage** root) {
  // Tested first, because the next line writes through it. Every later failure, a null path
  // included, then leaves the caller with a null storage.
  ZERN_CHECK_ARG_PTR(root);
  *root = nullptr;
  ZERN_CHECK_ARG_PTR(path);
  return Guarded(__PRETTY_FUNCTION__, [&] {
    // Holds the storage until Detach passes its reference to the caller, who ends it with
    // ZERNStorage_Release or hands it to ZERNLibWrapper_Create.
    CComPtr<IStorage> ptrRoot;
    ZERN_TRY(OpenCompoundFile(path, ptrRoot));
    *root = ptrRoot.Detach();
    return S_OK;
  });
}

HRESULT ZERNStorage_OpenChild(IStorage* parent, const char* name, IStorage** child) {
  // As in ZERNStorage_Open, the result is cleared before the other tests, so a null name or parent
  // also leaves it null.
  ZERN_CHECK_ARG_PTR(child);
  *child = nullptr;
  ZERN_CHECK_ARG_PTR(name);
  ZERN_CHECK_INVARIANT_PTR(parent);
  return Guarded(__PRETTY_FUNCTION__, [&] {
    CComPtr<IStorage> ptrChild;
    // The parent is only borrowed, and the caller keeps its reference. A name that is not UTF-8 is
    // looked up as an empty one, so the caller gets the error of OpenStorage for it.
    ZERN_TRY(parent->OpenStorage(ToUtf16(name), ptrChild));
    *child = ptrChild.Detach();
    return S_OK;
  });
}

void ZERNStorage_Release(IStorage* storage) {
  // Gives back one reference. A storage that went to ZERNLibWrapper_Create must not be released
  // here as well, since that call has taken the reference over.
  if (storage) storage->Release();
}

HRESULT ZERNLibWrapper_Create(IStorage* raw, IStorage* tuning, IStorage* format, ZERNLibWrapper** wrapper) {
  // The three references are taken over before any test, so they are given back even when
  // `wrapper` is null. The caller must not release them after this call, whether it succeeded or
  // not.
  const auto ptrRaw = CComPtr<IStorage>::Adopt(raw);
  const auto ptrTuning = CComPtr<IStorage>::Adopt(tuning);
  const auto ptrFormat = CComPtr<IStorage>::Adopt(format);
  ZERN_CHECK_ARG_PTR(wrapper);
  *wrapper = nullptr;
  // The storages are not tested here; Forward asks HasRawDataStorage on each later call. If the
  // constructor throws, the assignment is never reached and `*wrapper` stays null.
  return Guarded(__PRETTY_FUNCTION__, [&] {
    *wrapper = std::make_unique<ZERNLibWrapper>(ptrRaw, ptrTuning, ptrFormat).release();
    return S_OK;
  });
}

// The type is the final struct defined above, the same one that ZERNLibWrapper_Create makes, so
// the delete sees the exact type. Null does nothing.
void ZERNLibWrapper_Destroy(ZERNLibWrapper* wrapper) { delete wrapper; }

// Scans, times and events.

HRESULT ZERNRawData_GetTotalSegment(ZERNLibWrapper* wrapper, int16_t* pTotalSegment) {
  // __PRETTY_FUNCTION__ has to be written in the export itself: inside Forward it would name the
  // template, and the log would no longer tell the exports apart.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetTotalSegment, pTotalSegment);
}

HRESULT ZERNRawData_GetTotalScan(ZERNLibWrapper* wrapper, uint32_t* pTotalScan) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetTotalScan, pTotalScan);
}

HRESULT ZERNRawData_GetTotalTime(ZERNLibWrapper* wrapper, int32_t* pTotalTime) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetTotalTime, pTotalTime);
}

HRESULT ZERNRawData_GetEventCountInSegment(ZERNLibWrapper* wrapper, int16_t* pEventCount, int16_t segmentNo) {
  // Forward tests the wrapper and the addresses, not the numbers: a segment number out of range
  // reaches the member as it is.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetEventCountInSegment, pEventCount, segmentNo);
}

HRESULT ZERNRawData_GetEventCountInScan(ZERNLibWrapper* wrapper, int16_t* pEventCount, int32_t scanNo) {
  // The scan number is signed here, while the other exports that take one use uint32_t. A caller
  // that converts has to stay below 2^31.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetEventCountInScan, pEventCount, scanNo);
}

HRESULT ZERNRawData_GetEventNo(ZERNLibWrapper* wrapper, int16_t* pEventNo, int16_t segmentNo, int16_t eventIndex) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetEventNo, pEventNo, segmentNo, eventIndex);
}

HRESULT ZERNRawData_ScanToEventNo(ZERNLibWrapper* wrapper, int16_t* pEventNo, uint32_t scanNo) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_ScanToEventNo, pEventNo, scanNo);
}

HRESULT ZERNRawData_ScanToRTime(ZERNLibWrapper* wrapper, int32_t* pRetTime, uint32_t scanNo) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_ScanToRTime, pRetTime, scanNo);
}

HRESULT ZERNRawData_RTimeToScan(ZERNLibWrapper* wrapper, uint32_t* pScanNo, int32_t retTime, int16_t eventNo) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_RTimeToScan, pScanNo, retTime, eventNo);
}

HRESULT ZERNRawData_GetStartEndRTScanNo(ZERNLibWrapper* wrapper, int16_t eventNo, int32_t* pStartRT, int32_t* pEndRT,
                                        uint32_t* pStartScanNo, uint32_t* pEndScanNo) {
  // The event number comes first and the four outputs follow, unlike in the neighbouring exports.
  // Start and end have the same pointer types, so the compiler would not notice a swap.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetStartEndRTScanNo, eventNo, pStartRT, pEndRT,
                 pStartScanNo, pEndScanNo);
}

HRESULT ZERNRawData_GetLoopTopScanNo(ZERNLibWrapper* wrapper, uint32_t* pScanNo, int32_t fromRTime) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetLoopTopScanNo, pScanNo, fromRTime);
}

HRESULT ZERNRawData_ScanNoToSameLoopScanNo(ZERNLibWrapper* wrapper, uint32_t* pScanNo, uint32_t srcScanNo,
                                           int16_t eventNo) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_ScanNoToSameLoopScanNo, pScanNo, srcScanNo,
                 eventNo);
}

HRESULT ZERNRawData_GetPreNextScanNoInSameEventWrapper(ZERNLibWrapper* wrapper, uint32_t* pTargetScanNo,
                                                       uint32_t startScanNo, bool previousSearch) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetPreNextScanNoInSameEventWrapper, pTargetScanNo,
                 startScanNo, previousSearch);
}

uint32_t ZERNRawData_GetNextScanNo(ZERNLibWrapper* wrapper, uint32_t scanNo, int16_t direction, int16_t eventNo) {
  // The result is the scan number itself, so Result is uint32_t and a failure comes back in the
  // same value: E_UNEXPECTED arrives as 0x8000FFFF and E_INVALIDARG as 0x80070057. Callers have to
  // tell these from scan numbers. The direction is an int16_t here, not the bool of the export
  // above.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetNextScanNo, scanNo, direction, eventNo);
}

// Chromatograms.

HRESULT ZERNRawData_GetTIC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                           int32_t endRT, int16_t eventNo, uint16_t polarity) {
  // The times, the event and the polarity are all integers that convert to each other silently, so
  // their order must be checked by eye against the member's.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetTIC, pMassChrom, startRT, endRT, eventNo,
                 polarity);
}

HRESULT ZERNRawData_GetBPC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                           int32_t endRT, int16_t eventNo, uint16_t polarity) {
  // The parameters are those of ZERNRawData_GetTIC, so only the member's name decides which
  // chromatogram the host gets, and a wrong one would still compile.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetBPC, pMassChrom, startRT, endRT, eventNo,
                 polarity);
}

HRESULT ZERNRawData_GetMC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                          int32_t endRT, int32_t startMass, int32_t endMass, int16_t eventNo, uint16_t polarity,
                          int16_t channel) {
  // Four int32_t values stand in a row, first the time range and then the mass range.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetMC, pMassChrom, startRT, endRT, startMass,
                 endMass, eventNo, polarity, channel);
}

HRESULT ZERNRawData_GetMultiMC(ZERNLibWrapper* wrapper, ZERNLIB_S_CHROM_ARRAY* pMassChromArry, int16_t mcCount,
                               int32_t startRT, int32_t endRT, const int32_t* pStartMassList,
                               const int32_t* pEndMassList, int16_t segmentNo, int16_t eventNo, uint16_t polarity) {
  // An int16_t count keeps the number of chromatograms below 2^15, as ConvertMassChromArray
  // requires. Nothing here can compare it with the lengths of the two mass lists. That function
  // builds an array of records that each have their own point array, both in task memory, so the
  // host has two levels to free.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetMultiMC, pMassChromArry, mcCount, startRT,
                 endRT, pStartMassList, pEndMassList, segmentNo, eventNo, polarity);
}

HRESULT ZERNRawData_GetMIC(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, int32_t startRT,
                           int32_t endRT, int32_t micPageId, int16_t eventNo, uint16_t polarity) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetMIC, pMassChrom, startRT, endRT, micPageId,
                 eventNo, polarity);
}

// Precursor lists.

HRESULT ZERNRawData_GetPrecursorList(ZERNLibWrapper* wrapper, bool isFiltering,
                                     ZERNLIB_S_DDA_PRECURSOR_FILTER* pPrecursorFilter,
                                     const ZERNLIB_S_SEGMENT_ARRAY* pSegmentArray, int16_t ifType, double startRt,
                                     double endRt, ZERNLIB_S_PRECURSOR_RESULT* pPrecursorResult) {
  // The times are doubles here, where the chromatogram exports take int32_t, and Forward does not
  // rescale them. The filter is not const, so the member is free to write to it, unlike the
  // segment array.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetPrecursorList, isFiltering, pPrecursorFilter,
                 pSegmentArray, ifType, startRt, endRt, pPrecursorResult);
}

// Spectra.

HRESULT ZERNRawData_GetSpectrum(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec, int32_t retTime,
                                int16_t eventNo, uint16_t polarity, bool profile) {
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetSpectrum, pMassSpec, retTime, eventNo, polarity,
                 profile);
}

HRESULT ZERNRawData_GetSpectrumByScanNo(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec, uint32_t scanNo,
                                        uint16_t polarity, bool profile) {
  // No event number is needed: as ZERNRawData_ScanToEventNo shows, the scan number alone
  // determines the event.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetSpectrumByScanNo, pMassSpec, scanNo, polarity,
                 profile);
}

HRESULT ZERNRawData_GetSpcListSpectrum(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec,
                                       const ZERNLIB_S_ZERN_MASS_SPC_LIST* pMassSpcList, uint16_t polarity,
                                       int16_t nSubtractInfoNum, const ZERNLIB_S_SPEC_SUBTRACT_INFO* pSubtractInfo,
                                       bool profile) {
  // A null pSubtractInfo is refused here only if the member takes a reference. If it takes a
  // pointer, the null reaches the member together with the count.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetSpcListSpectrum, pMassSpec, pMassSpcList,
                 polarity, nSubtractInfoNum, pSubtractInfo, profile);
}

HRESULT ZERNRawData_GetAveragedScanData(ZERNLibWrapper* wrapper, ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec,
                                        const ZERNLIB_S_MS_AVERAGED_SCANLIST* pAveragedScanList,
                                        ZERNLIB_S_RETENSION_TIMELIST** pRetTimeList,
                                        ZERNLIB_S_LOOP_TIMELIST** pLoopTimeList, uint16_t polarity, bool profile) {
  // The two time lists are addresses of the host's own pointers. Forward can test those addresses
  // but does not clear what they point at, as ZERNStorage_Open does, so the member sees the old
  // values.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetAveragedScanData, pMassSpec, pAveragedScanList,
                 pRetTimeList, pLoopTimeList, polarity, profile);
}

HRESULT ZERNRawData_GetParentScanList(ZERNLibWrapper* wrapper, ZERNLIB_S_MS_AVERAGED_SCANLIST** pParentAveragedScanList,
                                      const ZERNLIB_S_MS_AVERAGED_SCANLIST* pAveragedScanList) {
  // Output and input use the same struct but differ by one level of indirection, so swapping them
  // does not compile.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetParentScanList, pParentAveragedScanList,
                 pAveragedScanList);
}

HRESULT ZERNRawData_GetReferenceIonIntensityBySpectrum(ZERNLibWrapper* wrapper,
                                                       const ZERNLIB_S_ZERN_MASS_SPC_LIST* pMassSpcList,
                                                       int32_t targetMass, int32_t targetEndMass,
                                                       const ZERNLIB_S_IDENT_MASS_LIST* pIdentMassList,
                                                       int32_t identMassListSize, uint16_t polarity,
                                                       ZERNLIB_S_ACT_INT** pIntensity) {
  // The output comes last here. The length of pIdentMassList is known only from identMassListSize,
  // which is passed on without a test.
  return Forward(__PRETTY_FUNCTION__, wrapper, &Wrapper::ZERNRawData_GetReferenceIonIntensityBySpectrum, pMassSpcList,
                 targetMass, targetEndMass, pIdentMassList, identMassListSize, polarity, pIntensity);
}
