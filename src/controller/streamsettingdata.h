#pragma once

#include <cstdint>
#include <vector>

#include "units/quantity.h"

/// One acquired spectrum in the numbers and codes of the streams.
struct StreamSettingData {
  uint32_t loop_no = 0;
  ZERN::UMsec loop_time;
  ZERN::UMsec rt_time;
  int16_t segment_no = 0;
  int16_t event_no = 0;
  uint32_t scan_no = 0;  ///< From 1.
  uint32_t repeat = 0;
  uint16_t polarity = 0;
  uint16_t acq_mode = 0;
  uint16_t ion_mode = 0;
  uint16_t auto_msms_event = 0;
  uint16_t compress_mode = 0;
  uint8_t datatype_size = 0;
  uint8_t saturated = 0;
  ZERN::Tof base_peak_tof;
  int32_t base_peak_intensity = 0;
  uint64_t tic = 0;
  uint32_t raw_head_value_40 = 0;
  uint32_t raw_head_value_44 = 0;
  uint32_t start_tof_profile = 0;  ///< In 102.4 ns, like the end.
  uint32_t end_tof_profile = 0;
  int64_t extended_value = 0;
  std::vector<uint8_t> spec_stream_data;
  bool is_profile_data = false;
};
