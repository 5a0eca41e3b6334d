// Includes no generated header: the schemas must register without this file referring to them.
#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include "platform/message.h"
#include "support/testbytes.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

namespace pb = google::protobuf;

// Looks the type up by its full name among the schemas linked into the program, and throws when it
// is absent, so callers never get a null pointer. The caller owns the new message.
std::unique_ptr<pb::Message> NewMessage(const std::string& type) {
  const pb::Descriptor* pType = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(type);
  if (!pType) throw std::runtime_error("No message " + type);
  return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(pType)->New());
}

Bytes Serialised(const pb::Message& message) {
  const std::string bytes = message.SerializeAsString();
  return {bytes.begin(), bytes.end()};
}

// Counts the messages of one level and then descends into each of them, so a message with two
// nested ones counts as three. A map field would add one more, for the entry type that protobuf
// generates for it.
template <class Messages>
int CountWithNested(const Messages& messages) {
  int count = messages.size();
  for (const pb::DescriptorProto& message : messages) count += CountWithNested(message.nested_type());
  return count;
}

TEST(Schemas, AllRegisterAtLoadAndAreComplete) {
  // A size left at 0 is not compared; for those files just the number of messages is checked.
  const struct {
    const char* file;
    int messages;
    size_t descriptorBytes = 0;  // where the format fixes it
  } cases[] = {
      {"ZERNDefs", 1, 385},           {"ZERNParameters", 20},
      {"ZERNParametersError", 3},     {"ZERNMethodStream", 1},
      {"ZERNSampleTable", 2, 311},    {"ZERNEventParamForClipboardCopy", 2},
      {"ZERNDDAResultInfo", 4},       {"MassDDAFilterParameter", 1},
      {"MassCorrection", 20},         {"ZERNTuningParameter", 67, 12293},
      {"ZERNTuningSyncData", 2, 147}, {"ZERNAutoTuningParameter", 6, 1759},
      {"ZERNConfigInfo", 1},          {"ZERNDetailInfo", 1},
      {"ZERNEepromInfo", 1},          {"ZERNMaintenanceToolData", 22, 13376},
      {"ZERNMSSpectrumData", 2, 581}, {"ZERNStartSetting", 1},
      {"ZERNSysChkInfo", 1},          {"ZERNTempVacLog", 4},
  };
  for (const auto& [file, messages, descriptorBytes] : cases) {
    SCOPED_TRACE(file);
    const auto* pFile = pb::DescriptorPool::generated_pool()->FindFileByName(file + std::string(".proto"));
    // Ends the whole test, not just this case, because the pointer is used below.
    ASSERT_NE(pFile, nullptr);
    pb::FileDescriptorProto descriptor;
    // The copy carries no source information, so comments in a schema do not affect the size,
    // whereas renaming, adding or renumbering a field can.
    pFile->CopyTo(&descriptor);
    EXPECT_EQ(CountWithNested(descriptor.message_type()), messages);
    if (descriptorBytes != 0) {
      EXPECT_EQ(descriptor.ByteSizeLong(), descriptorBytes);
    }
  }
}

TEST(Schemas, MessagesHaveTheirStoredBytes) {
  // The hex gives tag, length where there is one, and value. E20D is 0x62 + 13 * 128 = 1762, which
  // is field 220 with wire type 2, followed by 2 bytes holding 3 and 5 in packed form. The
  // negative numbers tell integer types apart: the minimum of -1 is zigzag-coded as 01, while the
  // settling time of -1 takes ten bytes. DL_Voltage shows that a field set to zero is still
  // written, and FlightTube_Error that an empty message is written with length 0.
  const struct {
    const char* type;
    const char* text;
    const char* hex;
  } cases[] = {
      {"ZERN.EventParam", "DDA_Children_KeyID: [3, 5]", "E20D 02 0305"},
      {"ZERN.EventParam", "collision_Energy { minimum: -1 } DL_Voltage: 0", "F206 02 5001 D00A 00"},
      {"ZERN.SampleTableRow", "tolerance_ppm: 2.5", "E503 00002040"},
      {"Mass.MassCorrection.TofCorrectionCoefficients", "a1: 1", "A101 000000000000F03F"},
      {"ZERN.Tuning.TofCalibrationTableSet",
       "positive { entries { mz_1nmz: 1 tof: 2 compound_name: 'abc' flag: MZ_TABLE_FLAG_ADD } }",
       "52 11 A201 0E 5001 A00102 F201 03 616263 C00201"},
      {"ZERN.Tuning.InstrumentSetting",
       "digitizer_param { proflie_decimation_sw: true profile_decimation_param { one_half_position_tof: 300 } }",
       "A201 09 F00101 E203 03 50AC02"},
      {"ZERN.Tuning.RingingReductionFilter", "coefficients: [1, -1, 300]", "A201 0D 01 FFFFFFFFFFFFFFFFFF01 AC02"},
      {"ZERN.Tuning.ResultSet", "serial_number: 'A1' positive { tof_calibration_2kHz {} }", "2A02 4131 E203 03 F20600"},
      {"ZERN.Tuning.Q1PeakMonitorMethod", "acquires_data: [true, false, true]", "A201 03 010001"},
      {"ZERN.Tuning.MsSpectrumParameterSet.Key", "is_accumulate_on: true", "F00101"},
      {"ZERN.Tuning.ResultTableSet.Key", "is_accumulate_on: true", "A00101"},
      {"ZERN.Tuning.SyncData", "data { bytes: 'ab' hr: -2147467259 }", "52 10 5202 6162 A001 85808180F8FFFFFFFF01"},
      {"ZERN.ZERNInstrumentStatus", "MainInterfaceType: 1 Firmware_SH_Version: 'abc' PiraniGauge_Pressure_uPa: 1",
       "5001 A238 03 616263 C03E01"},
      {"ZERN.ZERNInstrumentErrorStatus", "FlightTube_Error {}", "E20300"},
      {"ZERN.ZERNNonVolatileMemoryStatus", "Installation_Date {}", "920D00"},
      {"ZERN.ZERNSettingParameterRange.UIntRange", "minValue: 4294967286", "50 F6FFFFFF0F"},
      {"ZERN.ZERNPulserUnitNoise.NoiseData", "TimeDelta_us: [1, 2]", "52 02 0102"},
      {"ZERN.Tuning.AutoTuningParameterSet", "commonParameter { tempVacLog {} }", "52 03 920300"},
      {"ZERN.MSSpectrumDataSet", "ms_spc_data {}", "E20300"},
      {"ZERN.ConfigInfoData", "ifs: VORQ input_terminal1: START output_terminal4: NONE_OUTPUT startsettingdata {}",
       "B00402 A00601 880707 820A00"},
      {"ZERN.DetailInfoData", "settling_time: -1", "C00C FFFFFFFFFFFFFFFFFF01"},
      {"ZERN.TempVacLogUnit", "tof_up_temp { is_data_valid: true } ba_vacuum {}", "A201 02 5001 C20C00"},
  };
  for (const auto& [type, text, hex] : cases) {
    SCOPED_TRACE(text);
    const auto ptrWritten = NewMessage(type);
    // Parsing the text fails on an unknown field or enum name, so the names are checked here and
    // the numbers and types by the bytes below.
    ASSERT_TRUE(pb::TextFormat::ParseFromString(text, ptrWritten.get()));
    EXPECT_EQ(Serialised(*ptrWritten), Hex(hex));

    // Reads the expected bytes and not the ones just written, so that reading is tested on its
    // own. ParseMessage drops fields it does not know, so a wrong field number would show up as a
    // gap in the text.
    const auto ptrRead = NewMessage(type);
    ASSERT_TRUE(ParseMessage(*ptrRead, Hex(hex)));
    EXPECT_EQ(ptrRead->DebugString(), ptrWritten->DebugString());
  }
}

}  // namespace
}  // namespace ZERN::Test
