/*
 * Feeds firmware blocks to the library and checks the bytes that arrive in the streams. Each test
 * starts the acquisition, adds spectra and usually finishes it, after which ExpectStreamsOf
 * compares the result with streams that the run builder makes independently. Between these steps
 * the tests put queries, damaged spectra and gaps in the scan counter, none of which may leave a
 * trace in the stored run. The library and the stream map are shared by all steps of a test, so a
 * refused call that changed either would show up in a later step or comparison.
 */
#include <set>

#include "facade/mixedrun.h"
#include "spectrum/zernmasschromdata.h"
#include "support/faultinjector.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

class Acquisition : public testing::Test {
 protected:
  // The storage is a temporary, and only the streams in the map are needed afterwards.
  Acquisition() { ThrowIfFailed(CreateStreamMap(map, lib, *MakeStorage())); }

  HRESULT Add(const FirmwareScan& scan) { return AcquireScans(lib, {scan}, map); }
  Bytes Stored(std::u16string_view name) const { return ContentOf(*map.TryFind(name)); }

  /// Compares with the streams that the run builder lays out by itself. It stores neither sums nor log tables.
  void ExpectStreamsOf(const TestRun& run) const {
    StreamContents expected = RawDataStreams(run);
    const Bytes status = Stored(u"Status");
    // Bytes 8 to 17 hold the stream size and the checksum, 8 and 2 bytes long. They are copied
    // from the stored header, so this comparison does not check them.
    Patch(expected[u"Status"], 8, Bytes(status.begin() + 8, status.begin() + 18));
    // An empty log still has its table of sensor ids, 16 * 4 = 64 bytes for temperature and 3 * 4
    // = 12 for vacuum. These runs set no logs, so the tables are all zero.
    expected[u"Temperature Log"].resize(64);
    expected[u"Vacuum Log"].resize(12);
    for (const auto& [name, ptrStream] : map)
      EXPECT_EQ(ContentOf(*ptrStream), expected.at(name)) << std::string(name.begin(), name.end());
  }

  CZERNRawDataLibMain lib;
  MapStreamInfo map;
};

TEST_F(Acquisition, WritesEveryStreamOfAMixedRun) {
  ASSERT_OK(AcquireRun(lib, MixedRun(), map));
  ExpectStreamsOf(MixedRun());
}

TEST_F(Acquisition, QueriesAtAnyMomentLoseNothing) {
  // Most results are ignored, because a query may find nothing yet: the first round runs before
  // any spectrum is added. What counts is that reading does not disturb the appending, which the
  // final comparison shows.
  const auto query = [&] {
    uint32_t scanNo = 0;
    uint16_t checkSum = 0;
    std::vector<uint32_t> scanNos;
    CZERNMassChromData chromatogram;
    constexpr auto kBoth = SpectrumDataType::CreateSpectrumDataType();
    EXPECT_OK(lib.GetSavedCheckSum(checkSum, map));
    lib.GetTotalScan(scanNo, map);
    lib.RetentionTimeToScanNo(scanNo, map, kBoth, Msec(150), 2);
    lib.ExtractScansAlongDDAInfo(scanNos, map, {3});
    lib.GetSumTIC(chromatogram, map, Msec(0), Msec(9000), 100);
    for (const ZERNSpectrumDataType type : {SpectrumDataType_Centroid, SpectrumDataType_Profile})
      lib.GetTIC(chromatogram, map, type, Msec(0), Msec(0), 1, 100, nullptr, nullptr);
  };
  ASSERT_OK(StartAcquisition(lib, MixedRun()));
  for (const FirmwareScan& scan : FirmwareScansOf(MixedRun())) {
    query();
    ASSERT_OK(Add(scan));
  }
  // Tidying comes before the last queries and the finish, and it must not change what is stored
  // either.
  ASSERT_OK(lib.TidyStream(map));
  query();
  ASSERT_OK(FinishAcquisition(lib, map));
  ExpectStreamsOf(MixedRun());
}

TEST_F(Acquisition, ARejectedSpectrumLeavesEveryStreamAsItWas) {
  TestRun run = MixedRun();
  // Moves the scans of loop 4 to loop 5. Loop 4 is then a skipped one, which the last case below
  // needs.
  for (RunScan& scan : run.scans) scan.loop += scan.loop == 4;
  ASSERT_OK(StartAcquisition(lib, run));
  ASSERT_OK(AcquireScans(lib, FirmwareScansOf(run), map));

  using Scan = FirmwareScan&;
  // Each case spoils a good scan and names the text of the check that has to refuse it. Without an
  // explicit result, E_INVALIDARG is expected.
  const struct {
    const char* logged;
    void (*spoil)(Scan);
    HRESULT hr = E_INVALIDARG;
  } cases[] = {
      {"setData.loop_no > 0", [](Scan s) { s.loop = 0; }},
      {"setData.loop_time", [](Scan s) { s.loop_time_msec = 1U << 31; }},
      {"setData.rt_time", [](Scan s) { s.time_msec = 1U << 31; }},
      {"setData.segment_no > 0", [](Scan s) { s.segment = 0; }},
      {"setData.event_no > 0", [](Scan s) { s.event = 0x8000; }},
      {"setData.scan_no > 0", [](Scan s) { s.counter = UINT32_MAX; }},
      {"setData.repeat > 0", [](Scan s) { s.repeat = 0; }},
      {"IsValidAcqMode",
       [](Scan s) {
         s.mode = 6, s.profile = {0, {1}};
       }},
      {"IsValidIonMode", [](Scan s) { s.ion_mode = 6; }},
      {"IsValidAutoMSMSEvent", [](Scan s) { s.auto_msms_event = 0; }},
      {"spec_stream_data.empty()", [](Scan s) { s.profile.emplace(); }},
      {"GetLastAddedScanNo", [](Scan s) { s.counter = 9, s.time_msec = 1000; }},
      {"kMaxMissingScans", [](Scan s) { s.counter = 4'000'000'000; }},
      {"CheckAcqDataConsistency(", [](Scan s) { s.time_msec = 2400; }, E_FAIL},
      {"CheckAcqDataConsistency(", [](Scan s) { s.counter = 23; }, E_FAIL},
      {"Validate()", [](Scan s) { s.event = 5, s.precursor = {.nmz = {1}, .progress_count = 0}; }, E_FAIL},
      {"GetSpectrumData4RawData", [](Scan s) { s.mode = 6; }, E_UNEXPECTED},
      {"ExistsEventNo", [](Scan s) { s.event = 8; }, E_UNEXPECTED},
      {"WasLoopSkipped", [](Scan s) { s.loop = 4; }, E_UNEXPECTED},
  };
  // Follows on from the run in counter, loop and time, so a spoiled copy differs only in what its
  // case changes. It is never added unspoiled to the whole map, since that would change the
  // streams compared at the end.
  const FirmwareScan good = {.counter = 24, .loop = 5, .time_msec = 2500, .peaks = {{1, 1}}};
  for (const auto& c : cases) {
    FirmwareScan scan = good;
    c.spoil(scan);
    // Many cases share a result code, so the log tells which check refused the scan.
    const LogCapture log;
    EXPECT_HR(Add(scan), c.hr) << c.logged;
    EXPECT_THAT(log.Text(), testing::HasSubstr(c.logged));
  }
  EXPECT_HR(lib.AddAcquisitionData(nullptr, 1, map), E_INVALIDARG);
  EXPECT_HR(lib.AddAcquisitionData(MakeCentroidData(FirmwareBlock(good), 3), 1, map), E_INVALIDARG);
  // The copy refers to the same streams, except for the one removed. The refusal must therefore
  // come before anything is written to the others.
  MapStreamInfo incomplete = map;
  incomplete.erase(u"Centroid SumTIC");
  EXPECT_HR(AcquireScans(lib, {good}, incomplete), E_UNEXPECTED);

  ASSERT_OK(FinishAcquisition(lib, map));
  ExpectStreamsOf(run);
}

TEST_F(Acquisition, HugeGapsInTheScanCounterDoNotAddUp) {
  ASSERT_OK(StartAcquisition(lib, {.events = {{}}}));
  EXPECT_OK(Add({.counter = 1'000'000, .loop = 1, .time_msec = 1}));
  // Each gap of about a million scans is below 1 << 20 = 1048576, but the two together are not.
  // The refused counter is not remembered, so 1000100 is accepted next.
  EXPECT_HR(Add({.counter = 2'000'000, .loop = 2, .time_msec = 2}), E_INVALIDARG);
  EXPECT_OK(Add({.counter = 1'000'100, .loop = 2, .time_msec = 2}));
}

TEST_F(Acquisition, AfterARefusedScanCounterTheNextSpectrumIsTakenAndTheRunIsWhole) {
  // With 100 FW scans missing before the first spectrum, the second may leave a longer gap than the 64 scans for each
  // spectrum before it allow.
  TestRun run = {.events = {{}}};
  for (uint32_t scanNo = 1; scanNo <= 103; ++scanNo)
    run.scans.push_back({.event = static_cast<int16_t>(scanNo > 100),
                         .loop = scanNo,
                         .time_msec = 100 * scanNo,
                         .peaks = {PeakAt(400, scanNo)}});
  const std::vector<FirmwareScan> scans = FirmwareScansOf(run);
  ASSERT_OK(StartAcquisition(lib, run));
  ASSERT_OK(Add(scans[0]));

  constexpr uint32_t kLongestGap = 1 << 20;
  // Each counter is one too high for its limit. One spectrum before allows 64 scans beyond the
  // longest gap, so 65 is refused. The scan count is 101 by then, 100 missing and one stored, so
  // 102 goes beyond the count plus the gap.
  const std::pair<uint32_t, const char*> refused[] = {{kLongestGap + 65, "kMaxScansPerSpectrum"},
                                                      {kLongestGap + 102, "GetScanCount() + kMaxMissingScans"}};
  for (const auto& [counter, logged] : refused) {
    FirmwareScan damaged = scans[1];
    damaged.counter = counter;
    const LogCapture log;
    EXPECT_HR(Add(damaged), E_INVALIDARG) << logged;
    EXPECT_THAT(log.Text(), testing::HasSubstr(logged));
  }
  // The undamaged second spectrum is accepted after both refusals, and the streams show no trace
  // of them.
  ASSERT_OK(AcquireScans(lib, {scans.begin() + 1, scans.end()}, map));
  ASSERT_OK(FinishAcquisition(lib, map));
  ExpectStreamsOf(run);
}

TEST_F(Acquisition, StoresTheHeadOfASpectrumAndClampsLargeIntensities) {
  ASSERT_OK(StartAcquisition(lib, {.events = {{}}}));
  ASSERT_OK(lib.SetSumTICRepeatTime(200));
  Bytes block = FirmwareBlock({.loop = 2,
                               .loop_time_msec = 3,
                               .time_msec = 4,
                               .mode = SPEC_ACQ_MODE_SIM,
                               .polarity = 7,
                               .ion_mode = 4,
                               .repeat = 200,
                               .saturated = true,
                               .peaks = {{9, 5'000'000'000}}});
  // These recognisable bytes must reappear unchanged in the stored head.
  Patch(block, 40, Hex("a1a2a3a4 b1b2b3b4 c1c2c3c4 d1d2d3d4"));
  Patch(block, 176, Hex("e1e2e3e4e5e6e7e8"));
  ASSERT_OK(lib.AddAcquisitionData(MakeCentroidData(block), 1, map));
  // The data is in its stream at once, and not held until the commit.
  EXPECT_EQ(Stored(u"Centroid Data"),
            Hex("02000000 04000000 0900000000000000 ffffff7f 00000000 0c000000 0100 0500 0600 0000"
                "04 01 0000 a1a2a3a4 b1b2b3b4 c1c2c3c4 d1d2d3d4 e1e2e3e4e5e6e7e8"
                "0900000000000000 ffffffff"));

  ASSERT_OK(Add({.counter = 1, .loop = 3, .loop_time_msec = 5, .time_msec = 6, .peaks = {{9, 5'000'000'000}}}));
  ASSERT_OK(FinishAcquisition(lib, map));
  // After the repeat time 200 come records of loop time, loop number and sum. Loop 2 keeps the
  // full 5000000000, while loop 3 has INT32_MAX.
  EXPECT_EQ(Stored(u"Centroid SumTIC"), Pack(200, 0, /**/ 3, 2, int64_t{5'000'000'000}, /**/ 5, 3, int64_t{INT32_MAX}));
}

TEST_F(Acquisition, EachScanOfAnOrdinaryEventIsASoftwareScanEvenInOneLoop) {
  ASSERT_OK(
      AcquireRun(lib, {.events = {{}}, .scans = {{.loop = 1, .time_msec = 1}, {.loop = 1, .time_msec = 2}}}, map));
  // The pairs are the first and last FW scan of each SW scan. A shared loop joins only the
  // channels of one event, so two ordinary scans give two pairs.
  EXPECT_EQ(Stored(u"Scan Converter"), Pack(1, 1, 2, 2));
}

TEST_F(Acquisition, ARunWithoutCentroidsHasNoSoftwareScans) {
  const TestRun run = {.events = {{}},
                       .scans = {{.time_msec = 1, .profile = RunProfile{.samples = {1}}, .has_centroid = false}}};
  ASSERT_OK(AcquireRun(lib, run, map));
  ExpectStreamsOf(run);
}

TEST_F(Acquisition, EverySpectrumTakesTheSameNumberOfCalls) {
  FaultInjector calls;
  // Wrapping the streams before the start makes every call that goes through the map count.
  for (auto& [name, ptrStream] : map) ptrStream = calls.Wrap(ptrStream);
  ASSERT_OK(StartAcquisition(lib, {.events = {{}}}));
  std::set<uint64_t> counts;
  for (uint32_t i = 0; i < 300; ++i) {
    // Starts the count again for each spectrum, without a call that fails.
    calls.FailCall(0);
    ASSERT_OK(Add({.counter = i, .loop = i + 1, .time_msec = i + 1, .peaks = {{1, 1}}}));
    counts.insert(calls.CallCount());
  }
  // A single distinct count over 300 spectra means that the cost of adding one does not grow with
  // the run.
  EXPECT_EQ(counts.size(), 1U);
}

TEST_F(Acquisition, KeepsTheSettingsAndFlagsOfARun) {
  ASSERT_OK(StartAcquisition(lib, {.events = {{}}}));
  ASSERT_OK(lib.SetInterfaceType(7));
  EXPECT_FALSE(lib.IsOverflow(map));
  ASSERT_OK(lib.NotifyOverflow());
  ASSERT_OK(FinishAcquisition(lib, map));
  // Drops what the library holds in memory, so the values read below must come from the stream.
  lib.ReleaseStreamData();

  // Storing the sums into a file that nothing has read leaves the rest of its header alone.
  ASSERT_OK(lib.UpdateStreamSizeAndCheckSum(5, 6, map));
  ASSERT_OK(lib.LoadStream(map.TryFind(u"Status")));
  uint16_t interfaceType = 0;
  uint64_t size = 0;
  EXPECT_HR(lib.GetInterfaceType(interfaceType, {}), E_INVALIDARG);
  EXPECT_OK(lib.GetInterfaceType(interfaceType, map));
  EXPECT_OK(lib.GetSavedStreamSize(size, map));
  // The library has only loaded the stream, so it must not count as changed.
  EXPECT_EQ(std::tuple(interfaceType, size, lib.IsOverflow(map), lib.IsStreamDirty()), std::tuple(7, 5U, true, false));

  // The stream has only four bytes, and loading it must fail with this code.
  EXPECT_HR(lib.LoadStream(MakeStream(Hex("4100 00 01"))), STG_E_OLDDLL);
  EXPECT_HR(lib.AppendAdditionalInfo("text", {}), E_INVALIDARG);
  EXPECT_HR(lib.AppendAdditionalInfo(nullptr, map), E_INVALIDARG);
}

}  // namespace
}  // namespace ZERN::Test
