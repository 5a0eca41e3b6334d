// The messages of the tuning storage as the fixed-size records that the library works with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "iomodulezern/base.h"
#include "spectrum/profiletofaxis.h"

namespace ZERN::Tuning {
class DigitizerSetting;
class TofCalibrationTable;
}  // namespace ZERN::Tuning

namespace IOModuleZERN {

/// The calibration points of one polarity and pulser frequency. The first m/z of 0 ends them.
struct S_ZERN_TOF_CALIBRATION_TABLE {
  static constexpr size_t kMaxPoints = 32;
  using Name = std::array<char, 256>;  ///< Not terminated when it is full.

  std::array<int64_t, kMaxPoints> mz_nmz;
  std::array<int64_t, kMaxPoints> tof;
  std::array<Name, kMaxPoints> compound_name;
  std::array<uint8_t, kMaxPoints> is_added;
};

struct ZERN_PACKED S_ZERN_RINGING_FILTER {
  static constexpr int32_t kMaxCoefficients = 320;

  int32_t count;
  int32_t coefficients[kMaxCoefficients];
};

struct ZERN_PACKED S_ZERN_RINGING_PARAM {
  S_ZERN_RINGING_FILTER filter;
};

constexpr size_t kDecimationSteps = 5;

/// The TOF, in 102.4 ns, from which profiles are thinned to 1/2, 1/4, ... 1/32. 0 leaves a step out.
struct ZERN_PACKED S_ZERN_PROFILE_DECIMATION_PARAM {
  uint32_t positions[kDecimationSteps];
};

struct ZERN_PACKED S_ZERN_DIGITIZER_SETTINGS {
  bool gain_offset_manual_setting;
  bool ringing_reduction;
  bool profile_decimation;
  bool base_line_re_addition;
  bool only_profile_around_centroid;
  S_ZERN_RINGING_PARAM positive_ringing;
  S_ZERN_RINGING_PARAM negative_ringing;
  S_ZERN_PROFILE_DECIMATION_PARAM decimation;
  uint32_t noise_threshold;
  uint32_t peak_detect_threshold;
  uint32_t peak_top_threshold;
  uint32_t min_peak_width;
  uint32_t max_peak_width;
  uint32_t peak_minimum;
  uint32_t peak_maximum;
  bool length_compression;
  uint32_t mrm_intensity_detect;
};
static_assert(sizeof(S_ZERN_DIGITIZER_SETTINGS) == 2626);

/// The decimation steps that are in use, in order and followed by zeros.
struct S_ZERN_DECIMATION_PARAM {
  std::array<int32_t, kDecimationSteps> factor;
  std::array<int64_t, kDecimationSteps> tof;
};

/// Both leave out what does not fit: points, bytes of a name, coefficients.
S_ZERN_TOF_CALIBRATION_TABLE ZERNRawData_ConvertCalib(const ZERN::Tuning::TofCalibrationTable& from);
S_ZERN_DIGITIZER_SETTINGS ZERNRawData_ConvertDigitizerSetting(const ZERN::Tuning::DigitizerSetting& from);

S_ZERN_DECIMATION_PARAM MakeDecimationParam(const S_ZERN_DIGITIZER_SETTINGS& digitizer);
ZERN::ProfileDecimationList MakeDecimationParamVector(const S_ZERN_DECIMATION_PARAM& decimationParam);

}  // namespace IOModuleZERN
