// The firmware's codes as the library stores and reports them. An unknown code becomes one that is not valid.
#pragma once

#include <array>
#include <cstdint>

#include "units/enums.h"

namespace ZERN {

constexpr ZERNSpecChromData::IonMode IonModeFromFirmware(uint32_t code) {
  constexpr std::array<uint16_t, 6> kIonModes = {0, 1, 2, 3, 6, 4};
  return code < kIonModes.size() ? ZERNSpecChromData::IonMode{kIonModes[code]} : ZERNSpecChromData::IonMode_None;
}

constexpr ZERNSpecChromData::AnalysisMode AnalysisModeFromFirmware(uint32_t code) {
  using namespace ZERNSpecChromData;
  constexpr std::array kModes = {AnalysisMode_MS,        AnalysisMode_MSMS,      AnalysisMode_MRM,
                                 AnalysisMode_OtherScan, AnalysisMode_OtherScan, AnalysisMode_SIM};
  return code < kModes.size() ? kModes[code] : AnalysisMode_None;
}

constexpr uint16_t AutoMsmsEventFromFirmware(uint32_t code) {
  return code >= 1 && code <= 3 ? static_cast<uint16_t>(code - 1) : ZERNSpecChromData::kUnknownCode;
}

}  // namespace ZERN
