// The codes of data-dependent acquisition (DDA). Stored results may hold values that have no name here.
#pragma once

#include <cstdint>

/// How the instrument selected a precursor.
enum ZERN_DDAData_SelectMethod : uint32_t {
  DDASelectMethod_None = 0,
  DDASelectMethod_PreferredIon = 1,
  DDASelectMethod_SpectrumPattern = 2,
  DDASelectMethod_Intensity = 3,
  DDASelectMethod_Mixed = 0xFFFFFFFF,  ///< Of a join of results that differ.
};

constexpr bool IsValidSelectMethod(ZERN_DDAData_SelectMethod method) {
  return (method >= DDASelectMethod_PreferredIon && method <= DDASelectMethod_Intensity) ||
         method == DDASelectMethod_Mixed;
}

enum ZERN_DDAData_MonoIsotopic : uint16_t { DDAMonoIsotopic_Off = 0, DDAMonoIsotopic_On = 1 };

constexpr uint32_t kDDAMixedSelectIndex = 0xFFFFFFFF;
constexpr uint16_t kDDAMixedChargeState = 0xFFFF;  ///< Or undetermined.
constexpr int16_t kDDAMixedEventNo = -1;

/// A mask: bits 0 to 7 are the charge states 1 to 8 and more.
enum ZERN_DDAFilter_Charge : uint32_t { DDAFilterCharge_Unknown = 0x100, DDAFilterCharge_All = 0xFFFFFFFF };

/// A mask.
enum ZERN_DDAFilter_MonoIsotopic : uint8_t {
  DDAFilterMonoIsotopic_On = 1,
  DDAFilterMonoIsotopic_Off = 2,
  DDAFilterMonoIsotopic_All = 0xFF,
};

enum ZERN_DDASort_Type : uint16_t { DDASort_ScanNo = 1, DDASort_PrecursorMz = 2 };

constexpr int16_t DDAFilterSelectAnySurveyNo = 0;
constexpr uint32_t DDAFilterSelectAnyIndex = 0xFFFFFFFF;
