// A single scan comes the short way, from its stored block to the host's points in one pass, or the long way through
// the records of every layer. Each request must give the same result and the same bytes in every field and array.
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "MassCorrection.pb.h"
#include "openwrapper.h"
#include "support/testing.h"
#include "support/textmessage.h"
#include "wrapper/spectrumconversion.h"
#include "wrapper/zernlibwrapper.h"

namespace ZERN::Test {
namespace {

using IOModuleZERN::OwnedMassSpec;
using Road = IOModuleZERN::ZERNLibWrapper::SpectrumRoad;

// Event numbers count from 1, so event n is element n - 1 of a run's events. Both runs share the
// list: the first uses the numbers up to kThird, the second the later ones and kPlain.
enum : int16_t { kPlain = 1, kNegative, kThird, kSurvey, kDependent, kMrm, kSim, kWithoutScans };

// Every intensity width with its largest value, peaks on and beyond the ends of the events' ranges, a peak of 0, two
// peaks that are one after hydrogen compensation, scans without peaks, saturated ones and ones with profiles.
TestRun WidthsRun() {
  using namespace ZERNSpecChromData;
  TestRun run{
      .events = {{},
                 {.segment = 2, .polarity = ZERN_POLARITY_NEGA, .ion_mode = 1, .repeat = 40, .mz_range = {150, 900}},
                 {.repeat = 300, .mz_range = {399.9999, 400.0001}}}};
  uint32_t time = 0;
  const auto add = [&](RunScan scan) {
    // The time is advanced before it is stored, so the scans lie at 100, 200, 300 ms and so on, in
    // the order in which they are added.
    scan.time_msec = time += 100;
    run.scans.push_back(std::move(scan));
  };
  for (const uint8_t width : std::initializer_list<uint8_t>{1, 2, 3, 4}) {
    // Width 4 needs its own case because shifting a 32-bit value by 32 bits is undefined. Width 2
    // gives 65535.
    const uint32_t largest = width == 4 ? UINT32_MAX : (1u << (8 * width)) - 1;
    for (const int16_t eventNo : {kPlain, kNegative, kThird}) {
      const ZERNPolarity polarity = run.events[eventNo - 1].polarity;
      const auto at = [&](double mz, uint32_t intensity) { return PeakAt(mz, intensity, polarity); };
      // The fixed intensities stay below 256, so they fit even the one-byte width, where the
      // derived ones are 255, 85 and 254. The three peaks around 400 lie inside the narrow range
      // of the third event.
      add({.event = eventNo,
           .peaks = {at(99.99, 3), at(120, largest), at(150, 0), at(399.99995, 11), at(400, 77), at(400.00004, 78),
                     at(700, largest / 3), at(899.99, largest - 1), at(900.05, 5), at(2000.2, 9)},
           .saturated = width == 2,
           .intensity_bytes = width});
    }
  }
  // After the twelve scans of the loop come the special shapes: no peaks at all, a single peak, a
  // profile beside centroids, and a profile without centroids.
  add({.event = kPlain});
  add({.event = kNegative, .peaks = {PeakAt(500, 1, ZERN_POLARITY_NEGA)}, .intensity_bytes = 1});
  add({.peaks = {PeakAt(300, 30), PeakAt(600, 60)}, .profile = RunProfile{.start_tick = 390, .samples = {1, 5, 2}}});
  add({.profile = RunProfile{.start_tick = 400, .samples = {7, 0, 3}}, .has_centroid = false});
  return run;
}

// Survey and dependent scans, channels of MRM and SIM events, and an event without scans.
TestRun EventsRun() {
  using namespace ZERNSpecChromData;
  // The precursor belongs to scans 2 and 9, which are the dependent scans of the first two cycles
  // of seven. The dependent scan of the third cycle, number 16, has no entry.
  TestRun run{.events = {{},
                         {},
                         {},
                         {},
                         {.mode = AnalysisMode_MSMS, .survey_event = kSurvey},
                         {.mode = AnalysisMode_MRM, .channels = {{500, 300}, {500, 400}}},
                         {.mode = AnalysisMode_SIM, .channels = {{600}, {700}}},
                         {.segment = 3}},
              .precursors = {{.scans = {2, 9}, .mz = 400.00005001}}};
  uint32_t time = 0;
  // Each cycle adds seven scans, 100 ms apart, so the run has 21 scans. The changing intensity
  // tells the cycles apart in the survey, dependent and plain scans.
  for (const uint32_t intensity : {100, 200, 300}) {
    time += 1000;
    run.scans.push_back({.event = kSurvey,
                         .time_msec = time,
                         .peaks = {PeakAt(50, 9999), PeakAt(400, intensity), PeakAt(400.009, 7)},
                         .profile = RunProfile{.start_tick = 390, .samples = {1, 5, 2}}});
    run.scans.push_back({.event = kDependent, .time_msec = time + 100, .peaks = {PeakAt(150, intensity)}});
    run.scans.push_back({.event = kMrm, .channel = 1, .time_msec = time + 200, .peaks = {PeakAt(300.1, 30)}});
    run.scans.push_back({.event = kMrm, .channel = 2, .time_msec = time + 300, .peaks = {PeakAt(400.1, 40)}});
    run.scans.push_back({.event = kSim, .channel = 1, .time_msec = time + 400, .peaks = {PeakAt(600, 60)}});
    run.scans.push_back({.event = kSim, .channel = 2, .time_msec = time + 500, .peaks = {PeakAt(700, 70)}});
    run.scans.push_back({.event = kPlain, .time_msec = time + 600, .peaks = {PeakAt(800, intensity)}});
  }
  return run;
}

// Lines of both standards that move every TOF by other amounts, for each polarity and for each software scan.
Bytes MassCorrection() {
  auto cache = FromText<Mass::MassCorrection::Cache>(R"(
      param { positive { method: METHOD_ExternalStandardInternalFile } }
      ext_std_cache { positive { coefs { a0: 123456789.5 a1: 1.00003 } }
                      negative { coefs { a0: -987654321.25 a1: 0.99991 } } })");
  // The empty entry at index 0 puts the coefficients of scan n at index n.
  cache.mutable_int_std_cache()->add_result_list();
  // Forty scans are more than either run holds, so no scan of theirs lacks coefficients.
  for (int scanNo = 1; scanNo <= 40; ++scanNo) {
    auto& coefs = *cache.mutable_int_std_cache()->add_result_list()->mutable_coefs();
    // Every third scan has no offset and differs by its factor alone: scan 2 gets 20000000.5 and
    // 1.000002, scan 3 gets 0 and 1.000003.
    coefs.set_a0(scanNo % 3 == 0 ? 0 : 1e7 * scanNo + 0.5);
    coefs.set_a1(1 + scanNo * 1e-6);
  }
  return Serialized(cache);
}

// "Spc Format Param": the flags, then the relative threshold in 1/10000, the base-peak mass in 10^-4 m/z, the absolute
// threshold in 1/100 of a count, and the two hydrogen references.
Bytes SpectrumFormat(uint16_t flags) {
  // 700 is a relative threshold of 7%.
  Bytes format = Pack(flags, int16_t{700});
  // The digits are grouped to show 400 m/z, a mass at which both runs have peaks.
  Patch(format, 12, int32_t{400'0000});
  // The threshold of 10 counts takes four bytes and the two doubles sixteen, so this patch ends at
  // offset 48, where the next one begins.
  Patch(format, 28, int32_t{1000}, 1.00782503207, 1.00794);
  Patch(format, 48, int16_t{0}, Bytes(14));
  return format;
}

// These are bits to be combined. The block carries all its values whatever the flags, and a value
// takes effect only when its bit is set.
constexpr uint16_t kRelativeThreshold = 2;
constexpr uint16_t kBasePeakMass = 4;
constexpr uint16_t kHydrogenCompensation = 16;
constexpr uint16_t kAbsoluteThreshold = 128;

// The run is held as a function, so it is built in SetUp for each test. An empty optional leaves
// that setting of the measurement as it was.
struct Case {
  const char* name;
  TestRun (*makeRun)();
  std::optional<Bytes> massCorrection;
  std::optional<Bytes> format;
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const Case& testCase, std::ostream* pStream) { *pStream << testCase.name; }

// The settings are tried apart before they are combined, so a failing case points to the step
// where the two roads part.
std::vector<Case> Cases() {
  return {
      {"plain", WidthsRun, {}, {}},
      {"mass correction", WidthsRun, MassCorrection(), {}},
      {"hydrogen compensation", WidthsRun, {}, SpectrumFormat(kHydrogenCompensation)},
      {"thresholds", WidthsRun, {}, SpectrumFormat(kRelativeThreshold | kAbsoluteThreshold)},
      {"base peak mass", WidthsRun, {}, SpectrumFormat(kBasePeakMass | kRelativeThreshold)},
      {"everything", WidthsRun, MassCorrection(),
       SpectrumFormat(kRelativeThreshold | kBasePeakMass | kHydrogenCompensation | kAbsoluteThreshold)},
      {"events", EventsRun, {}, {}},
      {"events with everything", EventsRun, MassCorrection(),
       SpectrumFormat(kRelativeThreshold | kHydrogenCompensation | kAbsoluteThreshold)},
  };
}

// A null pointer gives nullopt and an array of no elements gives empty bytes, so the comparison
// tells the two apart. A negative count is read as 0.
template <class Element>
std::optional<Bytes> ArrayBytes(const Element* pArray, int64_t count) {
  if (!pArray) return std::nullopt;
  const auto* pBytes = reinterpret_cast<const uint8_t*>(pArray);
  return Bytes(pBytes, pBytes + sizeof(Element) * static_cast<size_t>(std::max<int64_t>(count, 0)));
}

// The record's own bytes with the addresses left out, and then the content of each array.
std::vector<std::optional<Bytes>> Contents(const ZERNLIB_S_ZERN_MASS_SPEC& record) {
  // The two records hold their arrays at different addresses, so the pointers are cleared in a
  // copy before the bytes are compared. The arrays themselves are read through the untouched
  // original.
  ZERNLIB_S_ZERN_MASS_SPEC fields = record;
  fields.all_scans = fields.centroid_scans = fields.profile_scans = fields.background_scans = nullptr;
  fields.averaged_scans = nullptr;
  fields.precursor = nullptr;
  fields.centroid_points = fields.profile_points = nullptr;
  fields.subtract_infos = nullptr;
  return {ArrayBytes(&fields, 1),
          ArrayBytes(record.all_scans, record.all_scan_count),
          ArrayBytes(record.centroid_scans, record.centroid_scan_count),
          ArrayBytes(record.profile_scans, record.profile_scan_count),
          ArrayBytes(record.background_scans, record.background_scan_count),
          ArrayBytes(record.averaged_scans, record.averaged_scan_count),
          ArrayBytes(record.precursor, 1),
          ArrayBytes(record.centroid_points, record.centroid_count),
          ArrayBytes(record.profile_points, record.profile_count),
          ArrayBytes(record.subtract_infos, record.subtract_info_count)};
}

// A second wrapper on the same file, which takes the long road.
std::unique_ptr<IOModuleZERN::ZERNLibWrapper> OpenLayered(const std::filesystem::path& path) {
  IStorage* pRoot = nullptr;
  ThrowIfFailed(ZERNStorage_Open(path.c_str(), &pRoot));
  const auto ptrRoot = CComPtr<IStorage>::Adopt(pRoot);
  // The result is checked before the pointer is adopted; from then on the smart pointer holds the
  // reference and gives it up even if a later step throws.
  const auto open = [&](const char* name) {
    IStorage* pChild = nullptr;
    ThrowIfFailed(ZERNStorage_OpenChild(ptrRoot, name, &pChild));
    return CComPtr<IStorage>::Adopt(pChild);
  };
  auto ptrWrapper = std::make_unique<IOModuleZERN::ZERNLibWrapper>(open("Raw Data"), open("Tuning"), open("Settings"));
  ptrWrapper->SetSpectrumRoad(Road::kLayered);
  return ptrWrapper;
}

using Request = std::function<HRESULT(ZERNLibWrapper*, ZERNLIB_S_ZERN_MASS_SPEC&)>;
using LayeredRequest = std::function<HRESULT(IOModuleZERN::ZERNLibWrapper&, ZERNLIB_S_ZERN_MASS_SPEC&)>;

// Holds one measurement file opened twice: one wrapper is asked through the exported functions,
// the other directly through its methods on the layered road. The tests only choose the requests,
// and ExpectSame does the comparing.
class SpectrumRoads : public testing::TestWithParam<Case> {
 protected:
  // The order matters: the settings go into the measurement before it is opened, and the layered
  // wrapper needs the path of the file that the first one has opened.
  void SetUp() override {
    m_run = GetParam().makeRun();
    TestMeasurement measurement(m_run);
    if (GetParam().massCorrection) measurement.settings[u"Mass Correction Cache"] = *GetParam().massCorrection;
    if (GetParam().format) measurement.settings[u"Spc Format Param"] = *GetParam().format;
    m_ptrShort = std::make_unique<OpenWrapper>(measurement);
    m_ptrLayered = OpenLayered(m_ptrShort->Path());
  }

  // Status codes are compared as well as contents, so a request that fails must fail alike on both
  // roads and leave the same record behind. Both records are new for each request, so nothing
  // carries over from an earlier one.
  void ExpectSame(const std::string& what, const Request& shortRoad, const LayeredRequest& layeredRoad) {
    OwnedMassSpec fromShort;
    OwnedMassSpec fromLayered;
    const HRESULT hrShort = shortRoad(*m_ptrShort, *fromShort);
    const HRESULT hrLayered = layeredRoad(*m_ptrLayered, *fromLayered);
    EXPECT_HR(hrShort, hrLayered) << what;
    EXPECT_EQ(Contents(*fromShort), Contents(*fromLayered)) << what;
    m_withPeaks += fromLayered->centroid_count > 0;
  }

  // Two roads that both fail or both return nothing would agree every time. At least one result
  // with centroids is needed for the test to mean anything.
  void TearDown() override { EXPECT_GT(m_withPeaks, 0); }

  TestRun m_run;
  std::unique_ptr<OpenWrapper> m_ptrShort;
  std::unique_ptr<IOModuleZERN::ZERNLibWrapper> m_ptrLayered;
  int m_withPeaks = 0;
};

TEST_P(SpectrumRoads, EveryScanGivesTheSameBytesByNumber) {
  // The loop goes one past the last scan, so a number that does not exist is compared too. Each
  // scan is also requested with the polarity it does not have.
  for (uint32_t scanNo = 1; scanNo <= m_run.scans.size() + 1; ++scanNo) {
    for (const uint16_t polarity : {ZERNLIB_POLARITY_POSITIVE, ZERNLIB_POLARITY_NEGATIVE}) {
      for (const bool profile : {false, true}) {
        ExpectSame(
            "scan " + std::to_string(scanNo) + ", polarity " + std::to_string(polarity) + ", profile " +
                std::to_string(profile),
            [&](ZERNLibWrapper* pWrapper, ZERNLIB_S_ZERN_MASS_SPEC& spectrum) {
              return ZERNRawData_GetSpectrumByScanNo(pWrapper, &spectrum, scanNo, polarity, profile);
            },
            [&](IOModuleZERN::ZERNLibWrapper& wrapper, ZERNLIB_S_ZERN_MASS_SPEC& spectrum) {
              return wrapper.ZERNRawData_GetSpectrumByScanNo(spectrum, scanNo, polarity, profile);
            });
      }
    }
  }
}

TEST_P(SpectrumRoads, EveryScanGivesTheSameBytesByTime) {
  // Each scan time is combined with each event, so many requests name a time at which another
  // event was scanned, and in the second run also the event without scans.
  for (const RunScan& scan : m_run.scans) {
    // The comparison is by value, without converting the signed event number to the unsigned type
    // of the size.
    for (int16_t eventNo = 1; std::cmp_less_equal(eventNo, m_run.events.size()); ++eventNo) {
      for (const bool profile : {false, true}) {
        const auto time = static_cast<int32_t>(scan.time_msec);
        ExpectSame(
            "time " + std::to_string(time) + ", event " + std::to_string(eventNo) + ", profile " +
                std::to_string(profile),
            [&](ZERNLibWrapper* pWrapper, ZERNLIB_S_ZERN_MASS_SPEC& spectrum) {
              return ZERNRawData_GetSpectrum(pWrapper, &spectrum, time, eventNo, ZERNLIB_POLARITY_POSITIVE, profile);
            },
            [&](IOModuleZERN::ZERNLibWrapper& wrapper, ZERNLIB_S_ZERN_MASS_SPEC& spectrum) {
              return wrapper.ZERNRawData_GetSpectrum(spectrum, time, eventNo, ZERNLIB_POLARITY_POSITIVE, profile);
            });
      }
    }
  }
}

// Test names may not contain spaces, so "mass correction" becomes "mass_correction". The names of
// the cases must stay distinct after this.
INSTANTIATE_TEST_SUITE_P(, SpectrumRoads, testing::ValuesIn(Cases()), [](const testing::TestParamInfo<Case>& named) {
  std::string name = named.param.name;
  std::ranges::replace(name, ' ', '_');
  return name;
});

}  // namespace
}  // namespace ZERN::Test
