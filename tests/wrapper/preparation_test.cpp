// The method, the calibration and the interpretation settings, seen through the m/z of a spectrum.
#include <cmath>

#include "MassCorrection.pb.h"
#include "ZERNTuningParameter.pb.h"
#include "openwrapper.h"
#include "platform/message.h"
#include "support/memorystorage.h"
#include "support/testing.h"
#include "support/textmessage.h"
#include "wrapper/spectrumconversion.h"

namespace ZERN::Test {
namespace {

constexpr double kTolerance = 1e-6;

TestRun OnePeakRun() { return {.events = {{}}, .scans = {{.time_msec = 1000, .peaks = {PeakAt(400, 70)}}}}; }

// The m/z means something only when hr is S_OK, so IsPeakAt tests hr first.
struct Reading {
  HRESULT hr;
  double mz;
};

// Asks for scan 1, the only scan of OnePeakRun, without its profile. The owned record frees what
// the library allocated. The base peak's m/z comes as an integer in units of 1e-9, so 400 arrives
// as 400,000,000,000.
Reading ReadPeak(ZERNLibWrapper* pWrapper) {
  IOModuleZERN::OwnedMassSpec spectrum;
  const HRESULT hr = ZERNRawData_GetSpectrumByScanNo(pWrapper, &*spectrum, 1, ZERNLIB_POLARITY_POSITIVE, false);
  return {hr, static_cast<double>(spectrum->base_peak_mz) / 1e9};
}

MATCHER_P(IsPeakAt, mz, "") {
  *result_listener << "result " << std::hex << arg.hr << ", m/z " << arg.mz;
  // S_FALSE, which means no data, does not match either, even beside the right m/z.
  return arg.hr == S_OK && std::abs(arg.mz - mz) < kTolerance;
}

Bytes Cache(const std::string& text) { return Serialized(FromText<Mass::MassCorrection::Cache>(text)); }

// Moves the TOF of 400 m/z to that of 441: by 2000 ns.
Bytes CacheThatShifts400To441() {
  // By the rule TOF = 2000 * sqrt(m/z) ns, which the decimation test also uses, 400 takes 40000 ns
  // and 441 takes 42000 ns. A result of 441 therefore proves that the cache was applied, and 400
  // that it was dropped.
  return Cache(R"(param { positive { method: METHOD_ExternalStandardInternalFile } }
                  ext_std_cache { positive { coefs { a0: 42949672960000 a1: 1 } } })");
}

// Gives a one-peak measurement whose calibration tables went through the change. The stream is
// parsed, edited and written back through a reference into the measurement, so this must happen
// before the return.
template <class Change>
TestMeasurement WithTables(Change change) {
  TestMeasurement measurement(OnePeakRun());
  Bytes& stream = measurement.tuning[u"TOF Calibration Table"];
  Tuning::TofCalibrationTableSet tables;
  EXPECT_TRUE(ParseMessage(tables, stream));
  change(tables);
  stream = Serialized(tables);
  return measurement;
}

// Two format versions times three pulse frequencies give six runs, and each must read back 400.
// The temporary wrapper lives until the end of the full expression, long enough for ReadPeak to
// use its pointer.
TEST(WrapperPreparation, TheRunsPulserFrequencyChoosesTheCalibration) {
  for (const uint16_t version : {uint16_t{57}, uint16_t{65}}) {
    for (const auto frequency : {ZERN_PULSE_FREQUENCY_0, ZERN_PULSE_FREQUENCY_1, ZERN_PULSE_FREQUENCY_2}) {
      TestRun run = OnePeakRun();
      run.format_version = version;
      run.pulse_frequency = frequency;
      EXPECT_THAT(ReadPeak(OpenWrapper(run)), IsPeakAt(400)) << version << ' ' << frequency;
    }
  }
}

// Entry 2 becomes the end mark and entry 3 behind it gets an absurd TOF. The peak stays at 400
// only if neither of them takes part in the calibration.
TEST(WrapperPreparation, CalibrationPointsEndAtTheFirstMzOfZero) {
  const auto measurement = WithTables([](auto& tables) {
    tables.mutable_positive(2)->mutable_entries(2)->set_mz_1nmz(0);
    tables.mutable_positive(2)->mutable_entries(3)->set_tof(1);
  });
  EXPECT_THAT(ReadPeak(OpenWrapper(measurement)), IsPeakAt(400));
}

// Both requests must go to the same wrapper, since the point is what it keeps after the first
// failure. With the negative tables gone, the positive request fails once and then works. With the
// last positive table gone, it keeps failing.
TEST(WrapperPreparation, AMissingPositiveTableAlwaysFailsAndAMissingNegativeOneOnce) {
  const OpenWrapper noPositive(WithTables([](auto& tables) { tables.mutable_positive()->RemoveLast(); }));
  EXPECT_HR(ReadPeak(noPositive).hr, E_INVALIDARG);
  EXPECT_HR(ReadPeak(noPositive).hr, E_INVALIDARG);

  const OpenWrapper noNegative(WithTables([](auto& tables) { tables.clear_negative(); }));
  EXPECT_HR(ReadPeak(noNegative).hr, E_INVALIDARG);
  EXPECT_THAT(ReadPeak(noNegative), IsPeakAt(400));
}

TEST(WrapperPreparation, AbsentOrDamagedSettingsFailEveryRequest) {
  const Bytes cut = Hex("5205");
  const struct {
    // A pointer to a member lets one loop damage the raw, tuning or settings storage.
    StreamContents TestMeasurement::*storage;
    const char16_t* stream;
    // No value means that the stream is absent, which differs from a stream with damaged content:
    // the first gives STG_E_FILENOTFOUND, the second E_FAIL.
    std::optional<Bytes> content;
    HRESULT hr;
  } cases[] = {
      {&TestMeasurement::tuning, u"TOF Calibration Table", std::nullopt, STG_E_FILENOTFOUND},
      {&TestMeasurement::tuning, u"TOF Calibration Table", cut, E_FAIL},
      {&TestMeasurement::tuning, u"Instrument Settings", cut, E_FAIL},
      {&TestMeasurement::raw, u"Mass Parameters", std::nullopt, STG_E_FILENOTFOUND},
      {&TestMeasurement::raw, u"Mass Parameters", Bytes(63), E_FAIL},
      {&TestMeasurement::raw, u"Mass Parameters", Pack(MethodStream(OnePeakRun()), cut), E_FAIL},
      {&TestMeasurement::settings, u"Mass Correction Cache", cut, E_FAIL},
      {&TestMeasurement::settings, u"Mass Correction Cache", Cache("ext_std_cache { negative { coefs { a0: inf } } }"),
       E_FAIL},
      {&TestMeasurement::settings, u"Mass Correction Cache",
       Cache("int_std_cache { result_list {} result_list { coefs { a1: nan } } }"), E_FAIL},
  };
  // The non-finite coefficients fail a positive request even when they belong to the negative
  // polarity or to the second internal result, so the check covers more than the part in use.
  for (const auto& damage : cases) {
    SCOPED_TRACE(&damage - cases);
    TestMeasurement measurement(OnePeakRun());
    StreamContents& streams = measurement.*damage.storage;
    // Erasing first leaves the stream absent when the case has no content.
    streams.erase(damage.stream);
    if (damage.content) streams[damage.stream] = *damage.content;

    const OpenWrapper wrapper(measurement);
    EXPECT_HR(ReadPeak(wrapper).hr, damage.hr);
    // The same wrapper must give the same error again, so a failed load may not pass for a
    // finished one.
    EXPECT_HR(ReadPeak(wrapper).hr, damage.hr);
  }
}

// The TIC needs no method, so a run without that stream still yields its peak intensity of 70. The
// caller owns the points and frees them.
TEST(WrapperPreparation, ARunWithoutAMethodStillHasItsTic) {
  TestMeasurement measurement(OnePeakRun());
  measurement.raw.erase(u"Mass Parameters");
  ZERNLIB_S_ZERN_MASS_CHROM tic{};
  ASSERT_OK(ZERNRawData_GetTIC(OpenWrapper(measurement), &tic, 0, 0, 1, ZERNLIB_POLARITY_POSITIVE));
  EXPECT_EQ(tic.max_intensity, 70);
  CoTaskMemFree(tic.points);
}

// Profile points are evenly spaced in time but not in m/z, so the test turns m/z back into
// nanoseconds before it measures the gap. A decimation of one fourth leaves 4 ticks of 0.2 ns, or
// 0.8 ns, between neighbours.
TEST(WrapperPreparation, TheInstrumentsDecimationSpacesTheProfilePoints) {
  constexpr uint32_t kTick = 400;
  TestRun run = OnePeakRun();
  run.scans[0].profile = {.start_tick = kTick, .samples = std::vector<uint16_t>(128, 5), .tick_count = 1};
  TestMeasurement measurement(run);
  measurement.tuning[u"Instrument Settings"] = Serialized(FromText<Tuning::InstrumentSetting>(
      "digitizer_param { proflie_decimation_sw: true profile_decimation_param { one_fourth_position_tof: 1 } }"));

  IOModuleZERN::OwnedMassSpec spectrum;
  ASSERT_OK(ZERNRawData_GetSpectrumByScanNo(OpenWrapper(measurement), &*spectrum, 1, ZERNLIB_POLARITY_POSITIVE, true));
  ASSERT_GE(spectrum->profile_count, 2);
  const auto nanoseconds = [&](int i) {
    return 2000 * std::sqrt(static_cast<double>(spectrum->profile_points[i].mz) / 1e9);
  };
  EXPECT_NEAR(nanoseconds(1) - nanoseconds(0), 4 * 0.2, 1e-3);
}

// The test keeps its own pointers to the storages so that it can rewrite streams behind the
// wrapper's back. Each temporary CComPtr adds a reference, and Detach passes that one on to the
// wrapper.
TEST(WrapperPreparation, SettingsAreReadOnceAndKept) {
  const TestRun run = OnePeakRun();
  const auto ptrRaw = MakeStorageOf(RawDataStreams(run));
  const auto ptrTuning = MakeStorageOf(TuningStreams(run));
  const auto ptrSettings = MakeStorage();
  ZERNLibWrapper* pWrapper = nullptr;
  ASSERT_OK(ZERNLibWrapper_Create(CComPtr(ptrRaw).Detach(), CComPtr(ptrTuning).Detach(), CComPtr(ptrSettings).Detach(),
                                  &pWrapper));
  PutStream(*ptrSettings, u"Mass Correction Cache", CacheThatShifts400To441());  // nothing has been read yet
  EXPECT_THAT(ReadPeak(pWrapper), IsPeakAt(441));

  const Bytes damaged = Hex("5205");
  PutStream(*ptrRaw, u"Mass Parameters", damaged);
  PutStream(*ptrTuning, u"TOF Calibration Table", damaged);
  PutStream(*ptrTuning, u"Instrument Settings", damaged);
  PutStream(*ptrSettings, u"Mass Correction Cache", damaged);
  // All four streams are now unreadable, so the same answer can come only from what the first
  // request kept.
  EXPECT_THAT(ReadPeak(pWrapper), IsPeakAt(441));
  ZERNLibWrapper_Destroy(pWrapper);
}

// Fails each storage call of a good read in turn, once with an error and once with a short
// transfer. The shifting cache makes a silently lost correction visible as 400 instead of 441.
TEST(WrapperPreparation, NoFailedStorageCallLeadsToAWrongMz) {
  TestRun run = OnePeakRun();
  run.pulse_frequency = ZERN_PULSE_FREQUENCY_1;  // neither of the frequencies that stand in for an unknown one
  TestMeasurement measurement(run);
  measurement.settings[u"Mass Correction Cache"] = CacheThatShifts400To441();
  OpenWrapper wrapper(measurement);
  ASSERT_THAT(ReadPeak(wrapper), IsPeakAt(441));
  // Taken after one good read, this is the number of calls to break. Calls are numbered from 1, so
  // the loop includes callCount itself.
  const uint64_t callCount = wrapper.Faults().CallCount();

  for (const HRESULT fault : {STG_E_READFAULT, FaultInjector::kShortTransfer}) {
    for (uint64_t call = 1; call <= callCount; ++call) {
      SCOPED_TRACE(call);
      // Without a fresh wrapper, settings kept from the round before would spare the calls that
      // are meant to fail.
      wrapper.Reopen();
      wrapper.Faults().FailCall(call, fault);
      const Reading first = ReadPeak(wrapper);
      // A success code with a wrong m/z is the one outcome that is ruled out.
      EXPECT_TRUE(FAILED(first.hr) || testing::Value(first, IsPeakAt(441)));
      // The next request recovers, unless a stream was left out of the map: that is filled only once.
      const Reading second = ReadPeak(wrapper);
      EXPECT_TRUE(testing::Value(second, IsPeakAt(441)) || (first.hr == E_INVALIDARG && second.hr == E_INVALIDARG));
    }
  }
}

}  // namespace
}  // namespace ZERN::Test
