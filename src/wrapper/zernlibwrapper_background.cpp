// The backgrounds of a spectrum request, as weighted blocks of scans.

#include <algorithm>

#include "platform/check.h"
#include "reader/zernspectrumcondition.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {
namespace {

using Request = ZERNLIB_S_ZERN_MASS_SPC_LIST;
using ZERN::BackgroundSpectrum::BlockParameter;
using ZERN::BackgroundSpectrum::Setting;

// The backgrounds are added as a part of the spectrum condition, and logged as such.
constexpr char kConvertToSpectrumCondition[] = "IOModuleZERN::ZERNLibWrapper::ZERNRawData_ConvertToSpectrumCondition";

int32_t AnchorTime(const ZERNLIB_S_ZERN_MASS_SPINFO& peak, PEAKMODE_STANDARD_RT eStdPeakRt) {
  if (eStdPeakRt == PEAKMODE_STANDARD_RT::kPeakStart) return peak.start_time;
  return eStdPeakRt == PEAKMODE_STANDARD_RT::kPeakEnd ? peak.end_time : peak.retention_time;
}

}  // namespace

// The request's own background comes first, then at most one setting for each subtract entry, in
// the order given and all for the request's event. A failure returns at once, and the settings
// added before it stay in the condition.
HRESULT ZERNLibWrapper::AddBackgrounds(CZERNSpectrumCondition& condition, const Request& massSpecList,
                                       SubtractInfos subtractInfos) {
  // An empty setting is left out, for the number of settings decides the kind of the spectrum.
  Setting setting;
  const auto addSetting = [&] {
    // The exchange hands over the filled setting and leaves an empty one, so the blocks of one
    // background cannot be carried into the next.
    if (!setting.GetBlockParams().empty()) condition.AddBackgroundSetting(std::exchange(setting, {}));
  };

  ZERN_TRY_FOR(kConvertToSpectrumCondition, "ZERNRawData_GetBackGroundSpectrumSetting(setting, massSpecList)",
               ZERNRawData_GetBackGroundSpectrumSetting(setting, massSpecList));
  addSetting();
  const int16_t eventNo = massSpecList.event_no;
  for (const ZERNLIB_S_SPEC_SUBTRACT_INFO& info : subtractInfos) {
    ZERN_CHECK_ARG_FOR(kConvertToSpectrumCondition, "info.kind == ZERNLIB_SUBTRACT_BY_TIME",
                       info.kind == ZERNLIB_SUBTRACT_BY_TIME);
    const ZERNLIB_S_ZERN_MASS_SPINFO& place = info.background;
    // A valid range goes before the single time. With start 1000 and end 3000 the range is
    // averaged, whatever retention_time holds; with start -1 and retention_time 5000 the scan at
    // 5000 is taken. A range of 0 to 0 counts as valid. If neither is usable, setting stays empty
    // and the entry adds nothing.
    if (0 <= place.start_time && place.start_time <= place.end_time)
      ZERN_TRY_FOR(
          kConvertToSpectrumCondition,
          "ZERNRawData_GetBackGroundSpectrumSettingModeAverage(setting, place.start_time, place.end_time, eventNo)",
          ZERNRawData_GetBackGroundSpectrumSettingModeAverage(setting, place.start_time, place.end_time, eventNo));
    else if (place.retention_time >= 0)
      ZERN_TRY_FOR(kConvertToSpectrumCondition,
                   "ZERNRawData_GetBackGroundSpectrumSettingModeOther(setting, place.retention_time, eventNo)",
                   ZERNRawData_GetBackGroundSpectrumSettingModeOther(setting, place.retention_time, eventNo));
    addSetting();
  }
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetBackGroundSpectrumSetting(Setting& setting, const Request& massSpecList) {
  const int16_t eventNo = massSpecList.event_no;
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo));

  const ZERNLIB_S_ZERN_MASS_SPINFO& peak = massSpecList.background;
  const int16_t mode = massSpecList.background_mode;
  if (mode == ZERNLIB_BACKGROUND_NONE) {
    setting.Clear();
    return S_OK;
  }
  // The mode's own number becomes the direction, so the values of BackgroundDirection must stay
  // equal to these two modes.
  if (mode == ZERNLIB_BACKGROUND_BEFORE || mode == ZERNLIB_BACKGROUND_AFTER)
    return ZERNRawData_GetBackGroundSpectrumSettingModePeakStartEnd(setting, massSpecList, BackgroundDirection{mode},
                                                                    PEAKMODE_STANDARD_RT::kPeakTop);
  if (mode == ZERNLIB_BACKGROUND_AVERAGE)
    return ZERNRawData_GetBackGroundSpectrumSettingModeAverage(setting, peak.start_time, peak.end_time, eventNo);
  // The weights of the peak-top mode divide by the peak's width. A peak whose start is not before
  // its end therefore falls through to the single scan at retention_time, as does a mode that no
  // test here matches.
  if (mode == ZERNLIB_BACKGROUND_PEAK_TOP && peak.start_time < peak.end_time)
    return ZERNRawData_GetBackGroundSpectrumSettingModePeakTop(setting, massSpecList);
  return ZERNRawData_GetBackGroundSpectrumSettingModeOther(setting, peak.retention_time, eventNo);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetBackGroundSpectrumSettingModePeakStartEnd(Setting& setting,
                                                                                 const Request& massSpecList,
                                                                                 BackgroundDirection subMode,
                                                                                 PEAKMODE_STANDARD_RT eStdPeakRt) {
  setting.Clear();
  BlockParameter block;
  ZERN_TRY(ZERNRawData_GetBackGroundSpectrumBlockParam(block, massSpecList, subMode, eStdPeakRt));
  setting.AddBlockParameter(std::move(block));
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetBackGroundSpectrumSettingModeAverage(Setting& setting, int32_t startRT,
                                                                            int32_t endRT, int16_t eventNo) {
  // Cleared before the check, so that a rejected range leaves no blocks of an earlier call behind.
  setting.Clear();
  ZERN_CHECK_ARG(startRT <= endRT);

  std::vector<uint32_t> scanNos;
  const HRESULT hr = ZERN_LOGGED(FindScansToAverage(scanNos, startRT, endRT, eventNo, __PRETTY_FUNCTION__));
  // A success code other than S_OK, such as S_FALSE, leaves the setting empty, and AddBackgrounds
  // then leaves it out.
  if (hr == S_OK) setting.AddBlockParameter(BlockParameter(std::move(scanNos)));
  return hr;
}

// Interpolates between the two sides of the peak: one block of scans at its start and one at its
// end, the side nearer to the top weighing more. For start 1000, top 1200 and end 2000 the earlier
// block weighs (2000 - 1200) / 1000 = 0.8 and the later one (1200 - 1000) / 1000 = 0.2. The
// weights add up to 1.
HRESULT ZERNLibWrapper::ZERNRawData_GetBackGroundSpectrumSettingModePeakTop(Setting& setting,
                                                                            const Request& massSpecList) {
  const double start = massSpecList.background.start_time;
  const double top = massSpecList.background.retention_time;
  const double end = massSpecList.background.end_time;
  ZERN_CHECK_ARG(start < end);

  setting.Clear();
  const auto addBlock = [&](double weight, BackgroundDirection subMode, PEAKMODE_STANDARD_RT eStdPeakRt) {
    // With the top on the peak end the earlier weight is 0, and past the end it is negative; that
    // block is dropped without a search for its scans.
    if (weight <= 0) return S_OK;
    BlockParameter block;
    ZERN_RETURN_IF_FAILED(ZERNRawData_GetBackGroundSpectrumBlockParam(block, massSpecList, subMode, eStdPeakRt));
    block.SetWeight(weight);
    setting.AddBlockParameter(std::move(block));
    return S_OK;
  };
  ZERN_TRY(addBlock((end - top) / (end - start), BackgroundDirection::kEarlier, PEAKMODE_STANDARD_RT::kPeakStart));
  ZERN_TRY(addBlock((top - start) / (end - start), BackgroundDirection::kLater, PEAKMODE_STANDARD_RT::kPeakEnd));
  return setting.GetBlockParams().empty() ? S_FALSE : S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetBackGroundSpectrumSettingModeOther(Setting& setting, int32_t retTime,
                                                                          int16_t eventNo) {
  setting.Clear();
  std::vector<uint32_t> scanNos;
  const HRESULT hr = ZERN_LOGGED(FindScanAt(scanNos, retTime, eventNo, __PRETTY_FUNCTION__));
  if (hr == S_OK) setting.AddBlockParameter(BlockParameter(std::move(scanNos)));
  return hr;
}

// Starts with the scan at the anchor time and walks along the event's scans in the direction of
// subMode. With a count of 3 and event scans 40, 45, 50 and 55, a search back from 50 gathers 50,
// 45, 40.
HRESULT ZERNLibWrapper::ZERNRawData_GetBackGroundSpectrumBlockParam(BlockParameter& block, const Request& massSpecList,
                                                                    BackgroundDirection subMode,
                                                                    PEAKMODE_STANDARD_RT eStdPeakRt) {
  if (!ZERNRawData_ExistsSpectrumDataInEvent(massSpecList.event_no)) return S_FALSE;

  std::vector<uint32_t> scanNos;
  ZERN_TRY(
      FindScanAt(scanNos, AnchorTime(massSpecList.background, eStdPeakRt), massSpecList.event_no, __PRETTY_FUNCTION__));
  if (scanNos.empty()) return S_FALSE;

  const bool previousSearch = subMode == BackgroundDirection::kEarlier;
  while (std::ssize(scanNos) < massSpecList.background_scan_count) {
    // Reset in each round, as 0 stands for no further scan. At the edge of the data the block is
    // simply shorter than the count asked for.
    uint32_t scanNo = 0;
    ZERN_TRY(ZERNRawData_GetPreNextScanNoInSameEvent(scanNo, scanNos.back(), previousSearch));
    if (scanNo == 0) break;
    scanNos.push_back(scanNo);
  }
  // A search back gathers the scans in falling order; the block gets them in rising order either
  // way.
  if (previousSearch) std::ranges::reverse(scanNos);
  block = BlockParameter(std::move(scanNos));
  return S_OK;
}

}  // namespace IOModuleZERN
