/*
 * Copies tuning messages into fixed-size records and derives the profile decimation list from
 * them. The calibration table is converted on its own. The digitizer settings go further: their
 * decimation positions are packed into factors with TOF values, and those become the list. The
 * functions share no state and return their results by value.
 */
#include "wrapper/tuningconversion.h"

#include <algorithm>

#include "ZERNTuningParameter.pb.h"
#include "units/quantity.h"

namespace IOModuleZERN {
namespace {

S_ZERN_RINGING_PARAM ConvertRinging(const ZERN::Tuning::RingingReductionParameter& from) {
  S_ZERN_RINGING_FILTER filter{};
  // Coefficients beyond the array are left out; unused places stay 0 from the initialisation.
  filter.count = std::min(from.filter().coefficients_size(), S_ZERN_RINGING_FILTER::kMaxCoefficients);
  for (int32_t i = 0; i < filter.count; ++i) filter.coefficients[i] = from.filter().coefficients(i);
  return {filter};
}

S_ZERN_PROFILE_DECIMATION_PARAM ConvertDecimation(const ZERN::Tuning::ProfileDecimationParameter& from) {
  // The order matters: MakeDecimationParam derives the factor from the index, so 1/2 has to be
  // first and 1/32 last.
  return {{from.one_half_position_tof(), from.one_fourth_position_tof(), from.one_eighth_position_tof(),
           from.one_sixteenth_position_tof(), from.one_thirty_second_position_tof()}};
}

}  // namespace

S_ZERN_TOF_CALIBRATION_TABLE ZERNRawData_ConvertCalib(const ZERN::Tuning::TofCalibrationTable& from) {
  // The zeros end a table with fewer than kMaxPoints entries and terminate the shorter names.
  S_ZERN_TOF_CALIBRATION_TABLE to{};
  const int count = std::min<int>(from.entries_size(), S_ZERN_TOF_CALIBRATION_TABLE::kMaxPoints);
  for (int i = 0; i < count; ++i) {
    const auto& entry = from.entries(i);
    to.mz_nmz[i] = entry.mz_1nmz();
    to.tof[i] = entry.tof();
    // std::string::copy adds no terminator and stops at the size given, so a name of 256 bytes or
    // more fills the array.
    entry.compound_name().copy(to.compound_name[i].data(), to.compound_name[i].size());
    to.is_added[i] = entry.flag() == ZERN::Tuning::MZ_TABLE_FLAG_ADD;
  }
  return to;
}

// A sub-message that is absent reads as its default instance, so no presence checks are needed.
S_ZERN_DIGITIZER_SETTINGS ZERNRawData_ConvertDigitizerSetting(const ZERN::Tuning::DigitizerSetting& from) {
  return {
      .gain_offset_manual_setting = from.gain_offset_manual_setting_sw(),
      .ringing_reduction = from.ringing_reduction_sw(),
      .profile_decimation = from.proflie_decimation_sw(),
      .base_line_re_addition = from.base_line_re_addition_sw(),
      .only_profile_around_centroid = from.get_only_profile_around_centroid(),
      .positive_ringing = ConvertRinging(from.ringing_param().positive()),
      .negative_ringing = ConvertRinging(from.ringing_param().negative()),
      .decimation = ConvertDecimation(from.profile_decimation_param()),
      .noise_threshold = from.noise_threshold(),
      .peak_detect_threshold = from.peak_detect_threshold(),
      .peak_top_threshold = from.peak_top_threshold(),
      .min_peak_width = from.min_peak_width(),
      .max_peak_width = from.max_peak_width(),
      .peak_minimum = from.peak_minimum(),
      .peak_maximum = from.peak_maximum(),
      .length_compression = from.length_compression_sw(),
      .mrm_intensity_detect = from.mrm_intensity_detect(),
  };
}

S_ZERN_DECIMATION_PARAM MakeDecimationParam(const S_ZERN_DIGITIZER_SETTINGS& digitizer) {
  S_ZERN_DECIMATION_PARAM param{};
  // All factors are then 0, from which MakeDecimationParamVector makes an empty list.
  if (!digitizer.profile_decimation) return param;

  size_t used = 0;
  for (size_t step = 0; step < kDecimationSteps; ++step) {
    const ZERN::Quantity<ZERN::tof_102_4nsec_unit, uint32_t> position(digitizer.decimation.positions[step]);
    // Skipped steps leave no gap, but the others keep their own factor: the positions 100, 0, 300,
    // 0, 0 give the factors 2, 8, 0, 0, 0.
    if (position.value() == 0) continue;
    param.factor[used] = 2 << step;
    // Rounded down, so that thinning does not start later than the position that was set.
    param.tof[used] = ZERN::FloorTo<ZERN::Tof>(position).value();
    ++used;
  }
  return param;
}

ZERN::ProfileDecimationList MakeDecimationParamVector(const S_ZERN_DECIMATION_PARAM& decimationParam) {
  ZERN::ProfileDecimationList list;
  for (size_t step = 0; step < kDecimationSteps; ++step) {
    // A factor of 0 marks an unused place; its TOF says nothing.
    if (decimationParam.factor[step] != 0)
      list.emplace_back(decimationParam.factor[step], ZERN::Tof(decimationParam.tof[step]));
  }
  return list;
}

}  // namespace IOModuleZERN
