/*
 * Checks how tuning messages become fixed-size records: surplus entries are cut off, and short
 * lists are padded with zeros. Digitizer settings are also followed one step further, into the
 * list of profile decimation steps.
 */
#include "wrapper/tuningconversion.h"

#include "ZERNTuningParameter.pb.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

using namespace IOModuleZERN;

TEST(TuningConversion, ACalibrationTableIsCutToItsRecord) {
  Tuning::TofCalibrationTable table;
  // One entry more than the record holds: its last mass is 131, from entry 31, and entry 32 is
  // dropped.
  for (int i = 0; i < 33; ++i) {
    auto& entry = *table.add_entries();
    entry.set_mz_1nmz(100 + i);
    entry.set_tof(200 + i);
    entry.set_flag(static_cast<Tuning::MzTableFlag>(i));
  }
  // A name that is too long fills its field to the end, with no terminating zero.
  table.mutable_entries(0)->set_compound_name(std::string(300, 'x'));

  const S_ZERN_TOF_CALIBRATION_TABLE record = ZERNRawData_ConvertCalib(table);
  EXPECT_EQ(record.mz_nmz.back(), 131);
  EXPECT_EQ(record.tof.front(), 200);
  EXPECT_THAT(record.compound_name[0], testing::Each('x'));
  EXPECT_THAT(record.compound_name[1], testing::Each('\0'));
  // Of the flags 0, 1 and 2, only 1 counts as added.
  EXPECT_THAT(std::span(record.is_added).first(3), testing::ElementsAre(0, 1, 0));
}

TEST(TuningConversion, DigitizerSettingsFillTheirRecordWithAtMost320Coefficients) {
  auto setting = FromText<Tuning::DigitizerSetting>(R"(
    ringing_reduction_sw: true get_only_profile_around_centroid: true
    ringing_param { negative { filter { coefficients: [-1, 2] } } }
    profile_decimation_param { one_half_position_tof: 3 one_thirty_second_position_tof: 4 }
    noise_threshold: 11 peak_detect_threshold: 12 peak_top_threshold: 13 min_peak_width: 14 max_peak_width: 15
    peak_minimum: 16 peak_maximum: 17 length_compression_sw: true mrm_intensity_detect: 18)");
  // One coefficient too many: the record keeps 320, which are 1280 bytes of 0xFF. The negative
  // filter has 2, followed by 318 zeros.
  setting.mutable_ringing_param()->mutable_positive()->mutable_filter()->mutable_coefficients()->Resize(321, -1);

  const S_ZERN_DIGITIZER_SETTINGS record = ZERNRawData_ConvertDigitizerSetting(setting);
  const ByteSpan bytes = RecordBytes(record);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), Pack(Hex("0001000001"), 320, Bytes(1280, 0xFF), 2, -1, 2, Bytes(1272), 3,
                                                    0, 0, 0, 4, 11, 12, 13, 14, 15, 16, 17, uint8_t{1}, 18));
}

TEST(TuningConversion, DecimationUsesThePositionsThatAreSetWhileItIsOn) {
  auto setting = FromText<Tuning::DigitizerSetting>(
      "profile_decimation_param { one_fourth_position_tof: 300 one_sixteenth_position_tof: 700 }");
  // The lambda reads the setting anew at each call, so the second call sees the switch turned on.
  const auto steps = [&] {
    return MakeDecimationParamVector(MakeDecimationParam(ZERNRawData_ConvertDigitizerSetting(setting)));
  };
  EXPECT_TRUE(steps().empty());

  setting.set_proflie_decimation_sw(true);
  // Positions left unset give no step. The value is widened to 64 bits first, as a shift by 41
  // would not fit an int.
  EXPECT_EQ(steps(), (ProfileDecimationList{{4, Tof(int64_t{300} << 41)}, {16, Tof(int64_t{700} << 41)}}));
}

}  // namespace
}  // namespace ZERN::Test
