// The codes that every layer shares. Files and callers may hold values that have no name here.
#pragma once

#include <cstdint>

enum ZERNPolarity : uint32_t { ZERN_POLARITY_POSI = 0, ZERN_POLARITY_NEGA = 1, ZERN_POLARITY_NONE = 2 };

/// Which of the three pulser frequencies a run uses. Each has a calibration of its own.
enum ZERNPulseFrequency : uint16_t {
  ZERN_PULSE_FREQUENCY_0 = 0,
  ZERN_PULSE_FREQUENCY_1 = 1,
  ZERN_PULSE_FREQUENCY_2 = 2,
  ZERN_PULSE_FREQUENCY_NONE = 3,
};

constexpr bool IsValid(ZERNPolarity polarity) { return polarity < ZERN_POLARITY_NONE; }
constexpr bool IsValid(ZERNPulseFrequency pulserFrequency) { return pulserFrequency < ZERN_PULSE_FREQUENCY_NONE; }

/// The data kind of one spectrum list or chromatogram.
enum ZERNSpectrumDataType : uint32_t { SpectrumDataType_Centroid = 0, SpectrumDataType_Profile = 1 };

/// The data kinds that a scan query concerns.
struct SpectrumDataType {
  constexpr SpectrumDataType(bool useCentroid, bool useProfile) : centroid(useCentroid), profile(useProfile) {}

  static constexpr SpectrumDataType CreateSpectrumDataType() { return {true, true}; }
  static constexpr SpectrumDataType CreateCentroidDataType() { return {true, false}; }

  bool centroid;
  bool profile;
};

constexpr bool IsValidSpectrumDataType(ZERNSpectrumDataType dataType) { return dataType <= SpectrumDataType_Profile; }
constexpr bool IsValidSpectrumDataType(SpectrumDataType dataType) { return dataType.centroid || dataType.profile; }

/// The codes that describe a spectrum or a chromatogram.
namespace ZERNSpecChromData {

enum ChromatoType : int32_t {
  ChromatoType_None = 0,  ///< Also a status curve.
  ChromatoType_TIC = 1,
  ChromatoType_MIC = 2,
  ChromatoType_MC = 3,
  ChromatoType_BPC = 4,
  ChromatoType_SumTIC = 5,
};

enum SpectrumKind : int32_t {
  SpectrumKind_None = 0,
  SpectrumKind_Single = 1,
  SpectrumKind_SingleLessScan = 2,
  SpectrumKind_Averaged = 3,  ///< An average without background, or a single scan less an averaged background.
  SpectrumKind_AveragedLessScan = 4,
  SpectrumKind_AveragedLessAverage = 5,
  SpectrumKind_LessSeveralBackgrounds = 6,
};

enum Polarity : uint16_t { Polarity_Positive = 0, Polarity_Negative = 1, Polarity_None = 0xFFFF };

/// The instrument's code of the ion source, 0 to 6.
enum IonMode : uint16_t {
  IonMode_Mixed = 5,  ///< In a chromatogram: its scans differ.
  IonMode_Last = 6,
  IonMode_None = 0xFFFF,
};

enum AnalysisMode : int32_t {
  AnalysisMode_None = 0,
  AnalysisMode_MS = 1,
  AnalysisMode_MSMS = 2,
  AnalysisMode_MRM = 3,
  AnalysisMode_OtherScan = 4,
  AnalysisMode_SIM = 5,
};

/// For the other 16-bit codes: not known.
constexpr uint16_t kUnknownCode = 0xFFFF;

}  // namespace ZERNSpecChromData
