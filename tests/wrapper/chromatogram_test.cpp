// The five chromatogram operations, through the exports and on a real file.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "openwrapper.h"
#include "support/testing.h"
#include "wrapper/chromatogramconversion.h"

namespace ZERN::Test {
namespace {

using IOModuleZERN::OwnedMassChrom;
using IOModuleZERN::PointsOf;
using testing::ElementsAre;

using Intensities = std::vector<int32_t>;
using Ranges = std::vector<std::pair<double, double>>;
using Request = std::function<HRESULT(ZERNLibWrapper*, ZERNLIB_S_ZERN_MASS_CHROM*)>;

// An event's number is its place in ThreeLoops, counted from 1, so 4 is the first that does not
// exist.
constexpr int16_t kScanEvent = 1;
constexpr int16_t kMrmEvent = 2;
constexpr int16_t kNegativeEvent = 3;

// The host's masses count steps of 10^-4 m/z and the remainder is cut off: 600.01234567 becomes
// 6000123.
int32_t Mass(double mz) { return static_cast<int32_t>(NmzOf(mz) / 100'000); }

// Three loops of a second each. Every intensity is multiplied by the number of its loop.
TestRun ThreeLoops() {
  // Event 1 covers 100 to 1000 m/z, yet its scans have peaks at 90 and 1200, which show whether an
  // operation cuts to that range. With a repeat of 50, the negative 8 is reported as 16 once
  // scaled to 100 pulses.
  TestRun run{
      .events = {{.mz_range = {100, 1000}},
                 {.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{500, 200}, {600.01234567, 300.07654321}}},
                 {.polarity = ZERN_POLARITY_NEGA, .repeat = 50}}};
  for (uint32_t loop = 1; loop <= 3; ++loop) {
    const uint32_t time = 1000 * loop;
    run.scans.push_back(
        {.event = kScanEvent,
         .time_msec = time,
         .peaks = {PeakAt(90, loop), PeakAt(200, 20 * loop), PeakAt(400, 300 * loop), PeakAt(1200, 4000 * loop)},
         .saturated = loop == 2});
    // The 999 at 250 is far larger than the product's own peak at 200, so a result that takes in
    // more than the product stands out.
    run.scans.push_back({.event = kMrmEvent,
                         .channel = 1,
                         .time_msec = time + 100,
                         .peaks = {PeakAt(200, 7 * loop), PeakAt(250, 999)}});
    run.scans.push_back({.event = kMrmEvent, .channel = 2, .time_msec = time + 200, .peaks = {PeakAt(300, 50 * loop)}});
    run.scans.push_back(
        {.event = kNegativeEvent, .time_msec = time + 300, .peaks = {PeakAt(400, 8 * loop, ZERN_POLARITY_NEGA)}});
  }
  return run;
}

Intensities PerLoop(int32_t intensity) { return {intensity, 2 * intensity, 3 * intensity}; }

Intensities IntensitiesOf(const ZERNLIB_S_ZERN_MASS_CHROM& chrom) {
  Intensities intensities;
  for (const auto& point : PointsOf(chrom)) intensities.push_back(+point.intensity);
  return intensities;
}

// Accepts S_OK alone, so a window without scans, which gives S_FALSE, fails here.
Intensities Ask(ZERNLibWrapper* pWrapper, const Request& request) {
  OwnedMassChrom chrom;
  EXPECT_OK(request(pWrapper, &*chrom));
  return IntensitiesOf(*chrom);
}

// What the host asked for, and where the chromatogram lies.
std::vector<int32_t> Description(const ZERNLIB_S_ZERN_MASS_CHROM& c) {
  return {c.kind,          c.start_mass,  c.end_mass,   c.event_no, c.channel_no,
          c.start_scan_no, c.end_scan_no, c.start_time, c.end_time};
}

Request Tic(int16_t eventNo, uint16_t polarity = 0) {
  return [=](auto* pWrapper, auto* pChrom) { return ZERNRawData_GetTIC(pWrapper, pChrom, 0, 0, eventNo, polarity); };
}

Request Bpc(int16_t eventNo, uint16_t polarity = 0) {
  return [=](auto* pWrapper, auto* pChrom) { return ZERNRawData_GetBPC(pWrapper, pChrom, 0, 0, eventNo, polarity); };
}

// The masses pick the kind of MC: 199 and 401 are a range, an end of 0 means 20 ppm around start,
// and for the MRM event a negative end is the product of a transition, as in 500 and -200.
Request Mc(int16_t eventNo, double start, double end, int16_t channel = 0, uint16_t polarity = 0) {
  return [=](auto* pWrapper, auto* pChrom) {
    return ZERNRawData_GetMC(pWrapper, pChrom, 0, 0, Mass(start), Mass(end), eventNo, polarity, channel);
  };
}

// Pages are asked for by negative number: -1 is the first page of the table and -8 the last that
// is accepted.
Request Mic(int32_t pageId, int16_t eventNo = kScanEvent, uint16_t polarity = 0) {
  return [=](auto* pWrapper, auto* pChrom) {
    return ZERNRawData_GetMIC(pWrapper, pChrom, 0, 0, pageId, eventNo, polarity);
  };
}

Bytes MicPage(const Ranges& add, const Ranges& del = {}, int16_t isTic = 0) {
  // A page is 8 bytes of counts and flags, then 64 add ranges of 16 bytes up to 1032, then 16
  // delete ranges of 16 bytes up to 1288. The two masses fill the first half of a range; the rest
  // stays zero.
  Bytes page(1288);
  Patch(page, 0, static_cast<int16_t>(add.size()), int16_t{7}, static_cast<int16_t>(del.size()), isTic);
  for (size_t i = 0; i < add.size(); ++i) Patch(page, 8 + 16 * i, Mass(add[i].first), Mass(add[i].second));
  for (size_t i = 0; i < del.size(); ++i) Patch(page, 1032 + 16 * i, Mass(del[i].first), Mass(del[i].second));
  return page;
}

// The first 12 bytes of the "Spc Format Param" stream. Flag 1 turns the range on, 64 overrides it,
// and 16 turns on hydrogen compensation, whose two doubles the tests patch in at offset 32.
Bytes UserRange(uint16_t flags, double start, double end) { return Pack(flags, int16_t{0}, Mass(start), Mass(end)); }

TestMeasurement WithSettings(StreamContents settings) {
  TestMeasurement measurement(ThreeLoops());
  measurement.settings = std::move(settings);
  return measurement;
}

TEST(WrapperChromatograms, GivesTheIntensitiesOfEachKindOfEvent) {
  const OpenWrapper wrapper(ThreeLoops());
  // first_intensity belongs to loop 1. The TIC is 1 + 20 + 300 + 4000 = 4321, with the peaks
  // outside the event's range included; that of the channels is 7 + 50, without the 999. 20 ppm of
  // 400 is 0.008, so 400.0079 still reaches the peak and 400.0081 misses it. A channel or
  // transition that is not there gives three zeros, not an error.
  const struct {
    const char* name;
    Request request;
    int32_t first_intensity;
  } cases[] = {
      {"TIC", Tic(kScanEvent), 4321},
      {"TIC, whose polarity matters only to channels", Tic(kScanEvent, 5), 4321},
      {"TIC scaled to 100 pulses", Tic(kNegativeEvent, 1), 16},
      {"TIC of channels", Tic(kMrmEvent), 57},
      {"BPC", Bpc(kScanEvent), 4000},
      {"BPC of channels", Bpc(kMrmEvent), 50},
      {"MC", Mc(kScanEvent, 199, 401), 320},
      {"MC of 20 ppm", Mc(kScanEvent, 400.0079, 0), 300},
      {"MC beyond 20 ppm", Mc(kScanEvent, 400.0081, 0), 0},
      {"MC of negative ions", Mc(kNegativeEvent, 399, 401, 0, 1), 16},
      {"MC of a channel", Mc(kMrmEvent, 0, 0, 2), 50},
      {"MC of a channel that is not there", Mc(kMrmEvent, 0, 0, 7), 0},
      {"MC of a transition", Mc(kMrmEvent, 500, -200), 7},
      {"MC of a transition with finer masses than the host's", Mc(kMrmEvent, 600, -300), 50},
      {"MC of a transition that is not there", Mc(kMrmEvent, 500, -300), 0},
  };
  for (const auto& [name, request, firstIntensity] : cases)
    EXPECT_EQ(Ask(wrapper, request), PerLoop(firstIntensity)) << name;
}

TEST(WrapperChromatograms, DescribesTheRequestAndTheWindow) {
  const OpenWrapper wrapper(ThreeLoops());
  OwnedMassChrom tic, bpc, mc, transition;
  // The window includes its end, so the scans at 2000 and 3000 both count. The two channels share
  // a scan number, which makes three numbers a loop: event 1 has 1, 4 and 7.
  ASSERT_OK(ZERNRawData_GetTIC(wrapper, &*tic, 1500, 3000, kScanEvent, 0));
  EXPECT_THAT(Description(*tic), ElementsAre(ZERNLIB_CHROM_TIC, 0, 0, 1, 0, 4, 7, 2000, 3000));
  ASSERT_EQ(+tic->point_count, 2);
  EXPECT_EQ(+tic->points[0].retention_time, 2000);
  EXPECT_EQ(tic->points[0].saturated, 1);
  EXPECT_EQ(tic->points[1].saturated, 0);

  ASSERT_OK(ZERNRawData_GetBPC(wrapper, &*bpc, 1, 2500, kNegativeEvent, 1));
  EXPECT_THAT(Description(*bpc), ElementsAre(ZERNLIB_CHROM_BPC, -65536, 0, 3, 0, 3, 6, 1300, 2300));
  // Channel 2 was scanned at 2200 and 3200, but the record gives 2100 and 3100, the times of the
  // event's first channel.
  ASSERT_OK(ZERNRawData_GetMC(wrapper, &*mc, 2000, 3300, 11, 12, kMrmEvent, 0, 2));
  EXPECT_THAT(Description(*mc), ElementsAre(ZERNLIB_CHROM_MC, 11, 12, 2, 2, 5, 8, 2100, 3100));
  ASSERT_OK(Mc(kMrmEvent, 600, -300)(wrapper, &*transition));
  EXPECT_THAT(Description(*transition), ElementsAre(ZERNLIB_CHROM_MC, 6000000, -3000000, 2, 0, 2, 8, 1100, 3100));
}

TEST(WrapperChromatograms, AWindowWithoutScansGivesAnEmptyRecord) {
  const OpenWrapper wrapper(WithSettings({{u"MIC Table", MicPage({{100, 500}})}}));
  OwnedMassChrom chrom;
  // 1400 to 1900 falls between the last scan of loop 1, at 1300, and the first of loop 2. The kind
  // becomes -1 and the scan numbers and times 0, but the requested masses or page are still filled
  // in.
  EXPECT_HR(ZERNRawData_GetTIC(wrapper, &*chrom, 1400, 1900, kScanEvent, 0), S_FALSE);
  EXPECT_THAT(Description(*chrom), ElementsAre(-1, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_HR(ZERNRawData_GetBPC(wrapper, &*chrom, 1400, 1900, kScanEvent, 0), S_FALSE);
  EXPECT_THAT(Description(*chrom), ElementsAre(-1, -65536, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_HR(ZERNRawData_GetMC(wrapper, &*chrom, 1400, 1900, 11, 12, kScanEvent, 0, 0), S_FALSE);
  EXPECT_THAT(Description(*chrom), ElementsAre(-1, 11, 12, 0, 0, 0, 0, 0, 0));
  EXPECT_HR(ZERNRawData_GetMIC(wrapper, &*chrom, 1400, 1900, -1, kScanEvent, 0), S_FALSE);
  EXPECT_THAT(Description(*chrom), ElementsAre(-1, -1, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_TRUE(chrom->point_count == 0 && chrom->points == nullptr);
}

TEST(WrapperChromatograms, BadArgumentsLeaveTheRecordAlone) {
  const OpenWrapper wrapper(ThreeLoops());
  // Each request has one bad argument: event 0, polarity 2, a negative start mass or channel, or a
  // page outside -1 to -8. INT32_MIN is among the pages because its negation does not fit in
  // int32_t.
  const Request requests[] = {Tic(0),       Bpc(0),          Bpc(1, 2),         Mc(0, 1, 2),
                              Mc(1, -1, 2), Mc(1, 1, 2, -1), Mc(1, 1, 2, 0, 2), Mic(0),
                              Mic(-9),      Mic(INT32_MIN),  Mic(-1, 0),        Mic(-1, 1, 2)};
  for (const Request& request : requests) {
    OwnedMassChrom chrom;
    // A marker that shows whether a rejected call has touched the record.
    chrom->kind = 77;
    EXPECT_HR(request(wrapper, &*chrom), E_INVALIDARG) << &request - requests;
    EXPECT_EQ(+chrom->kind, 77);
  }
  EXPECT_HR(Tic(1)(wrapper, nullptr), E_INVALIDARG);

  ZERNLIB_S_CHROM_ARRAY array{};
  const int32_t mass = 0;
  EXPECT_HR(ZERNRawData_GetMultiMC(wrapper, &array, 0, 0, 0, &mass, &mass, 1, 1, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetMultiMC(wrapper, &array, 1, 0, 0, nullptr, &mass, 1, 1, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetMultiMC(wrapper, &array, 1, 0, 0, &mass, nullptr, 1, 1, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetMultiMC(wrapper, &array, 1, 0, 0, &mass, &mass, 1, 0, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetMultiMC(wrapper, &array, 1, 0, 0, &mass, &mass, 1, 4, 0), E_FAIL);  // as an MC of it

  OwnedMassChrom chrom;
  EXPECT_HR(Mc(4, 1, 2)(wrapper, &*chrom), E_FAIL);  // The method has no such event.
  EXPECT_HR(Mc(kMrmEvent, 500, 200)(wrapper, &*chrom), S_FALSE);
  // The end is a product whose negation does not fit in int32_t; the request must still be
  // answered.
  EXPECT_OK(ZERNRawData_GetMC(wrapper, &*chrom, 0, 0, INT32_MAX, INT32_MIN, kMrmEvent, 0, 0));
}

TEST(WrapperChromatograms, ARangeThatCannotBeLookedUpIsLoggedUnderTheRequest) {
  const OpenWrapper wrapper(ThreeLoops());
  const int32_t mass = Mass(100);
  ZERNLIB_S_CHROM_ARRAY array{};
  const struct {
    std::function<HRESULT()> request;
    std::string operation;
  } cases[] = {
      {[&] { return Mc(4, 100, 200)(wrapper, &*OwnedMassChrom()); }, "ZERNRawData_GetMC"},
      {[&] { return ZERNRawData_GetMultiMC(wrapper, &array, 1, 0, 0, &mass, &mass, 1, 4, 0); },
       "ZERNRawData_GetMultiMC"},
  };
  for (const auto& [request, operation] : cases) {
    // A new capture in each round keeps the second request from finding the first one's lines.
    const LogCapture log;
    EXPECT_HR(request(), E_FAIL) << operation;
    // Both the failing lookup and its caller must be logged under the exported function's name, so
    // that the log tells which request went wrong.
    const std::string prefix = ") : IOModuleZERN::ZERNLibWrapper::" + operation + " : 1 :     [";
    EXPECT_THAT(log.Text(), testing::HasSubstr(prefix + "ZERNRawData_GetEventParam(pEvent, method, eventNo, "
                                                        "ZERN::ChannelNo(channel))] = [0x80004005]"));
    EXPECT_THAT(log.Text(), testing::HasSubstr(prefix + "RequestedRange(range"));
    EXPECT_THAT(log.Text(), testing::Not(testing::HasSubstr("RequestedRange :")));
  }
}

TEST(WrapperChromatograms, MultiMcGivesARecordForEachRange) {
  const OpenWrapper wrapper(ThreeLoops());
  // 399 to 1300 takes in 300 + 4000, going beyond the event's upper limit of 1000; 200 with an end
  // of 0 is a 20 ppm range around the peak of 20; nothing lies between 700 and 800.
  const int32_t starts[] = {Mass(399), Mass(200), Mass(700)};
  const int32_t ends[] = {Mass(1300), 0, Mass(800)};
  constexpr int32_t kFirstIntensities[] = {4300, 20, 0};
  for (const bool hasScans : {true, false}) {
    ZERNLIB_S_CHROM_ARRAY array{};
    ASSERT_HR(ZERNRawData_GetMultiMC(wrapper, &array, 3, hasScans ? 0 : 1400, hasScans ? 0 : 1900, starts, ends, 9,
                                     kScanEvent, 0),
              hasScans ? S_OK : S_FALSE);
    ASSERT_EQ(+array.count, 3);
    for (int i = 0; i < 3; ++i) {
      OwnedMassChrom chrom;
      *chrom = array.chromatograms[i];
      EXPECT_EQ(IntensitiesOf(*chrom), hasScans ? PerLoop(kFirstIntensities[i]) : Intensities());
      EXPECT_EQ(+chrom->start_mass, starts[i]);
      EXPECT_EQ(+chrom->end_mass, ends[i]);
      // With scans the record gives their segment, 1; without them it hands back the 9 that was
      // asked for.
      EXPECT_EQ(+chrom->segment_no, hasScans ? 1 : 9);
    }
    // This releases the block of records, so each record has to be copied out of it first.
    CoTaskMemFree(array.chromatograms);
  }
}

TEST(WrapperChromatograms, MultiMcGivesEachTransitionWhatMcGivesIt) {
  // The method's masses are finer than the host's 10^-4 m/z, and two transitions share a precursor.
  const std::vector<RunChannel> channels = {
      {455.290431, 165.091012}, {455.290431, 303.206727}, {609.280657, 195.065185}};
  TestRun run{.events = {{.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = channels}}};
  for (uint32_t loop = 1; loop <= 3; ++loop) {
    // Channels are numbered from 1. Each scan has a 999 one m/z below the product, which would
    // swamp the expected 10, 20 or 30 if the wrong masses were read.
    for (int16_t channel = 1; channel <= 3; ++channel) {
      const double product = channels[channel - 1].product;
      run.scans.push_back({.event = 1,
                           .channel = channel,
                           .time_msec = 1000 * loop + 100 * static_cast<uint32_t>(channel),
                           .peaks = {PeakAt(product - 1, 999), PeakAt(product, 10 * loop * channel)}});
    }
  }
  std::vector<int32_t> starts;
  std::vector<int32_t> ends;
  for (const RunChannel& channel : channels) {
    // Cutting to 10^-4 turns 455.290431 into 4552904, so an exact comparison with the method's
    // masses would find nothing.
    starts.push_back(Mass(channel.precursor));
    ends.push_back(-Mass(channel.product));
  }

  Bytes compensating = UserRange(16, 0, 0);
  Patch(compensating, 32, 1.0, 2.0);  // The host sees each m/z doubled.
  for (const Bytes& format : {Bytes(), compensating}) {
    TestMeasurement measurement(run);
    if (!format.empty()) measurement.settings[u"Spc Format Param"] = format;
    const OpenWrapper wrapper(measurement);
    ZERNLIB_S_CHROM_ARRAY array{};
    ASSERT_OK(ZERNRawData_GetMultiMC(wrapper, &array, 3, 0, 0, starts.data(), ends.data(), 1, 1, 0));
    ASSERT_EQ(+array.count, 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(testing::Message() << "transition " << i << (format.empty() ? "" : ", compensated"));
      OwnedMassChrom multi;
      *multi = array.chromatograms[i];
      OwnedMassChrom single;
      ASSERT_OK(ZERNRawData_GetMC(wrapper, &*single, 0, 0, starts[i], ends[i], 1, 0, 0));
      // The single MC is checked against known numbers first, so the two cannot agree on a wrong
      // answer.
      EXPECT_EQ(IntensitiesOf(*single), PerLoop(10 * (i + 1)));
      EXPECT_EQ(IntensitiesOf(*multi), IntensitiesOf(*single));
      EXPECT_EQ(Description(*multi), Description(*single));
    }
    CoTaskMemFree(array.chromatograms);
  }
}

TEST(WrapperChromatograms, TheBpcKeepsToTheUsersRangeWithinTheEvents) {
  // The range applies within the event's 100 to 1000: 150 to 2000 leaves 300 and drops the 4000 at
  // 1200, and 50 to 150 leaves nothing. One that covers the event's whole range is the same as
  // none, so the 4000 counts again. Without flag 1, with flag 64 or as 0 to 0, the range has no
  // effect either.
  const struct {
    Bytes format;
    int32_t first_intensity;
  } cases[] = {
      {UserRange(1, 150, 2000), 300}, {UserRange(1, 0, 300), 20},      {UserRange(1, 50, 150), 0},
      {UserRange(1, 50, 2000), 4000},  // limits nothing
      {UserRange(0, 150, 300), 4000}, {UserRange(65, 150, 300), 4000}, {UserRange(1, 0, 0), 4000},
  };
  for (const auto& [format, firstIntensity] : cases) {
    const OpenWrapper wrapper(WithSettings({{u"Spc Format Param", format}}));
    EXPECT_EQ(Ask(wrapper, Bpc(kScanEvent)), PerLoop(firstIntensity)) << testing::PrintToString(format);
  }
}

TEST(WrapperChromatograms, HydrogenCompensationMovesRangesButNotTransitions) {
  Bytes format = UserRange(16 | 1, 390, 410);
  Patch(format, 32, 1.0, 2.0);  // The host sees each m/z doubled.
  const OpenWrapper wrapper(WithSettings({{u"Spc Format Param", format}, {u"MIC Table", MicPage({{399, 401}})}}));
  // Halved, 399 to 401 is 199.5 to 200.5, which holds the 20 at 200 instead of the 300 at 400. The
  // user's 390 to 410 likewise becomes 195 to 205. The transition below is matched without
  // halving.
  EXPECT_EQ(Ask(wrapper, Mc(kScanEvent, 399, 401)), PerLoop(20));
  EXPECT_EQ(Ask(wrapper, Bpc(kScanEvent)), PerLoop(20));
  EXPECT_EQ(Ask(wrapper, Mic(-1)), PerLoop(20));
  EXPECT_EQ(Ask(wrapper, Mc(kMrmEvent, 500, -200)), PerLoop(7));
}

TEST(WrapperChromatograms, AMicIsItsAddRangesLessItsDeleteRanges) {
  // Delete ranges are subtracted from the sum of the add ranges, and the result stops at 0, as for
  // 20 - 300. With isTic the total of 4321 takes the place of the add ranges, so deleting 300
  // leaves 4021.
  const struct {
    Bytes page;
    int32_t first_intensity;
  } cases[] = {
      {MicPage({{199, 201}, {399, 401}}), 320},
      {MicPage({{50, 1500}}), 320},                         // cut to the event's range
      {MicPage({{80, 95}, {1100, 1300}, {199, 201}}), 20},  // two lie outside it
      {MicPage({{1300, 1400}}), 0},
      {MicPage({{100, 1000}}, {{199, 201}}), 300},
      {MicPage({{199, 201}}, {{399, 401}}), 0},
      {MicPage({{199, 201}}, {}, 1), 4321},
      {MicPage({}, {{399, 401}}, 1), 4021},
  };
  Bytes table;
  for (const auto& mic : cases) Append(table, mic.page);
  const OpenWrapper wrapper(WithSettings({{u"MIC Table", table}}));
  for (int32_t page = 1; page <= 8; ++page)
    EXPECT_EQ(Ask(wrapper, Mic(-page)), PerLoop(cases[page - 1].first_intensity)) << page;

  OwnedMassChrom difference;
  // Page 5 gives 300 a loop, so loops 2 and 3 give 600 and 900. The extremes are those of the
  // difference, not the 640 and 960 from before the deletion.
  ASSERT_OK(ZERNRawData_GetMIC(wrapper, &*difference, 1500, 3000, -5, kScanEvent, 0));
  EXPECT_THAT(Description(*difference), ElementsAre(ZERNLIB_CHROM_MIC, -5, 0, 1, 0, 4, 7, 2000, 3000));
  EXPECT_EQ(+difference->min_intensity, 600);
  EXPECT_EQ(+difference->max_intensity, 900);
}

TEST(WrapperChromatograms, MicPagesThatAreMissingAreEmptyAndOverfullOnesFail) {
  const Bytes page = MicPage({{199, 201}});
  // 16 bytes hold the counts and the masses of the first add range, which is enough when this is
  // the only page. After a full page, the same bytes count as a missing second one.
  const Bytes cutPage(page.begin(), page.begin() + 16);
  EXPECT_EQ(Ask(OpenWrapper(ThreeLoops()), Mic(-1)), PerLoop(0));
  EXPECT_EQ(Ask(OpenWrapper(WithSettings({{u"MIC Table", cutPage}})), Mic(-1)), PerLoop(20));
  EXPECT_EQ(Ask(OpenWrapper(WithSettings({{u"MIC Table", Pack(page, cutPage)}})), Mic(-2)), PerLoop(0));

  Bytes table = Pack(page, page, page);
  // 65 add ranges and 17 delete ranges are one more than a page holds, and fail. 64 and 16 just
  // fit, and the ranges left at zero add nothing.
  Patch(table, 0, int16_t{65});
  Patch(table, 1288 + 4, int16_t{17});
  Patch(table, 2 * 1288, int16_t{64}, int16_t{0}, int16_t{16});
  const OpenWrapper wrapper(WithSettings({{u"MIC Table", table}}));
  OwnedMassChrom chrom;
  EXPECT_HR(Mic(-1)(wrapper, &*chrom), E_FAIL);
  EXPECT_HR(Mic(-2)(wrapper, &*chrom), E_FAIL);
  EXPECT_EQ(Ask(wrapper, Mic(-3)), PerLoop(20));
}

TEST(WrapperChromatograms, AFailingStorageCallGivesAFailureOrTheRightAnswer) {
  OpenWrapper wrapper(WithSettings(
      {{u"Spc Format Param", UserRange(1, 150, 300)}, {u"MIC Table", MicPage({{100, 1000}}, {{199, 201}})}}));
  const std::pair<Request, int32_t> cases[] = {{Mic(-1), 300}, {Bpc(kScanEvent), 20}, {Tic(kMrmEvent), 57}};
  for (const auto& [request, firstIntensity] : cases) {
    // Fails the first storage call, then the second, and so on, reopening each time so that
    // nothing read earlier can help. The first round that meets no fault must succeed, and ends
    // the loop.
    for (uint64_t call = 1;; ++call) {
      wrapper.Reopen();
      wrapper.Faults().FailCall(call);
      OwnedMassChrom chrom;
      const HRESULT hr = request(wrapper, &*chrom);
      // A request may survive the fault, but then its answer has to be right: a BPC that went on
      // without the user's range would give 4000, not 20.
      EXPECT_EQ(IntensitiesOf(*chrom), FAILED(hr) ? Intensities() : PerLoop(firstIntensity)) << "call " << call;
      if (wrapper.Faults().HasFailed()) continue;
      EXPECT_OK(hr);
      break;
    }
  }
}

}  // namespace
}  // namespace ZERN::Test
