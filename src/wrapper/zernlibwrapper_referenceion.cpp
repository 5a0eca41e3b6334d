// The intensities of a reference ion in one spectrum.

#include <algorithm>

#include "ZERNParameters.pb.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "platform/taskmemory.h"
#include "reader/zernspectrumcondition.h"
#include "wrapper/methodlookup.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {

using ZERNSpecChromData::AnalysisMode_MRM;
using ZERNSpecChromData::AnalysisMode_MS;
using ZERNSpecChromData::AnalysisMode_MSMS;

namespace {

// Each range is measured as a part of the one operation, and logged as such.
constexpr char kGetReferenceIonIntensity[] =
    "IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetReferenceIonIntensityBySpectrum";

}  // namespace

HRESULT ZERNLibWrapper::ZERNRawData_GetReferenceIonIntensityBySpectrum(const ZERNLIB_S_ZERN_MASS_SPC_LIST& massSpecList,
                                                                       int32_t targetMass, int32_t targetEndMass,
                                                                       const ZERNLIB_S_IDENT_MASS_LIST& identMassList,
                                                                       int32_t identMassListSize, uint16_t polarity,
                                                                       ZERNLIB_S_ACT_INT*& pIntensity) {
  // The count is stored as int16_t in the result, so 0, negative numbers and values above 32767
  // are refused before the cast below.
  ZERN_CHECK_ARG(identMassListSize > 0 && std::in_range<int16_t>(identMassListSize));
  ZERN_CHECK_ARG(identMassList.start_masses && identMassList.end_masses);
  ZERN_CHECK_ARG(IsValid(ZERNPolarity{polarity}));

  std::optional<CZERNSpectrumCondition> condition;
  ZERN_TRY(ZERNRawData_ConvertToSpectrumCondition(condition, massSpecList, {}));
  // When no scan lies at the requested place, the conversion succeeds but leaves the condition
  // empty, and pIntensity is not touched.
  if (!condition) return S_FALSE;
  // MeasureRange sums centroids, so the profile is not requested.
  condition->NotUseProfile();
  CZERNMassSpecData specData;
  ZERN_TRY(ZERNRawData_GetSpectrumDataByCondition(specData, polarity, *condition));
  const ZERNSpecChromData::AnalysisMode mode = specData.m_acquisitionMode;
  if (mode != AnalysisMode_MS && mode != AnalysisMode_MSMS && mode != AnalysisMode_MRM) return ZERN_LOGGED(E_FAIL);

  // The record stays owned here until the last range is measured, so a failure on the way hands
  // out nothing.
  auto ptrResult = AllocateTaskArray<ZERNLIB_S_ACT_INT>(1);
  if (!ptrResult) return ZERN_LOGGED(E_OUTOFMEMORY);
  ZERNLIB_S_ACT_INT& result = ptrResult[0];
  result.ident_count = static_cast<int16_t>(identMassListSize);

  double intensity = 0;
  ZERN_TRY(MeasureRange(intensity, specData, massSpecList.event_no, targetMass, targetEndMass));
  result.target_intensity = intensity;
  // Ranges beyond ZERNLIB_MAX_IDENT_INTENSITIES are not measured, which keeps the writes inside
  // the record's array.
  for (int32_t i = 0; i < std::min<int32_t>(identMassListSize, ZERNLIB_MAX_IDENT_INTENSITIES); ++i) {
    ZERN_TRY(MeasureRange(intensity, specData, massSpecList.event_no, identMassList.start_masses[i],
                          identMassList.end_masses[i]));
    result.ident_intensities[i] = intensity;
  }
  pIntensity = ptrResult.release();
  return S_OK;
}

// The signs of the masses choose the measurement. A start of 0 gives the total intensity and a
// negative start gives 0. A positive start with an end of 0 or more is an m/z range, while a
// negative end makes the pair a transition: 5000 and -2000 mean precursor 5000 and product 2000.
HRESULT ZERNLibWrapper::MeasureRange(double& intensity, const CZERNMassSpecData& specData, int16_t eventNo,
                                     int32_t startMass, int32_t endMass) const {
  intensity = startMass == 0 ? static_cast<uint32_t>(specData.m_totalIntensity) : 0;
  const bool isTransition = endMass < 0;
  // Transitions are measured only in MRM spectra and plain ranges only in the others. A mismatch
  // is no error: the intensity stays 0 and the call succeeds.
  if (startMass <= 0 || isTransition != (specData.m_acquisitionMode == AnalysisMode_MRM)) return S_OK;

  ZERN::MzRange range(MassToNmz(startMass), MassToNmz(endMass));
  if (isTransition) {
    // The end is widened before its sign is changed, because the negation of the smallest int32_t
    // would overflow.
    const MassData transition{.pre = startMass, .pro = -int64_t{endMass}};
    std::vector<int16_t> channels;
    ZERN_TRY_FOR(kGetReferenceIonIntensity,
                 "ZERNRawData_GetMRMChannelNo(channels, *m_ptrZernParameters, eventNo, {&transition, 1})",
                 ZERNRawData_GetMRMChannelNo(channels, *m_ptrZernParameters, eventNo, {&transition, 1}));
    // One transition was asked for, so the first entry is its answer. A number of 0 or less means
    // that no channel matches, and the intensity stays 0.
    if (channels.front() <= 0) return S_OK;

    const ZERN::EventParam* pChannel = nullptr;
    ZERN_TRY_FOR(
        kGetReferenceIonIntensity,
        "ZERNRawData_GetEventParam(pChannel, *m_ptrZernParameters, eventNo, ZERN::ChannelNo(channels.front()))",
        ZERNRawData_GetEventParam(pChannel, *m_ptrZernParameters, eventNo, ZERN::ChannelNo(channels.front())));
    // The sum runs over the m/z range that the method gives for the channel, which replaces the
    // range made from the requested masses.
    range = {ZERN::Nmz(pChannel->start_mz()), ZERN::Nmz(pChannel->end_mz())};
  } else {
    CZERNRawDataLibMain::AdjustMzRangeForMC(range);
  }
  intensity = specData.GetCentroidIntensitySum(range.first, range.second);
  return S_OK;
}

}  // namespace IOModuleZERN
