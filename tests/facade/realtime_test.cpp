/*
 * Checks the view of a run while it is still being acquired. FW scans go in one at a time, and
 * MakeSWAcquisitionData answers S_OK with a SW scan, or S_FALSE when this FW scan yields none.
 * Some tests look at the points and fields of one such scan. The numbering tests also store the
 * scans through AcquireScans and compare the numbers given on the way with the Scan Converter
 * stream of the finished file. Each test calibrates the library and starts the acquisition before
 * it converts a scan.
 */
#include "acquisition/zernrealtimeacquisitiondata.h"
#include "facade/mixedrun.h"
#include "fixtures/navigationrun.h"
#include "spectrum/zernmassspecdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;

class RealtimeView : public testing::Test {
 protected:
  RealtimeView() {
    Calibrate(lib);
    // GoogleTest's ASSERT macros can't be used in a constructor, so a failed start has to throw to
    // stop the test.
    ThrowIfFailed(StartAcquisition(lib, MixedRun()));
  }

  // Converts one FW scan and leaves the result in ptrSW, which Spectrum() then reads. Spectrum()
  // may therefore be called only after a Make that returned S_OK.
  HRESULT Make(const FirmwareScan& scan) {
    CZERNSpectrumExtendData extendData;
    extendData.SetData(static_cast<ZERNPolarity>(scan.polarity), ZERN_PULSE_FREQUENCY_2);
    return lib.MakeSWAcquisitionData(ptrSW, MakeAcquisitionData(scan), scan.segment, extendData);
  }

  CZERNMassSpecData Spectrum() const {
    CZERNMassSpecData spectrum;
    EXPECT_OK(ptrSW->GetSpectrumData(spectrum));
    return spectrum;
  }

  CZERNRawDataLibMain lib;
  RealtimeAcquisitionDataPtr ptrSW;
};

// Matches a point by the TOF that its m/z converts to, give or take one kPicosecond with both ends
// excluded. The polarity takes part in that conversion. The second field has to be 0: these points
// carry a TOF and no m/z.
auto PointAt(double mz, int32_t intensity, ZERNPolarity polarity = ZERN_POLARITY_POSI) {
  constexpr int64_t kPicosecond = 21'474'836;
  const int64_t tof = TofOf(mz, polarity);
  return testing::FieldsAre(testing::AllOf(testing::Gt(tof - kPicosecond), testing::Lt(tof + kPicosecond)), 0,
                            intensity, 0);
}

/// Channels cut short in mid-run, and later a FW scan that is really missing after them ("-"):
///
///   SW event   1    2 (MRM)   SW scans
///   loop 1     1    2  3      1 2
///   loop 2     4    5         3
///   loop 3     6    7  8      4 5
///   loop 4     9   10  -      6
///   loop 5    12              8
TestRun CutRun() {
  TestRun run{.events = {{}, {.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{500, 200}, {500, 300}}}}};
  const auto add = [&run](uint32_t loop, int16_t event, int16_t channel = 0) {
    // The size is read before the scan is added, so the time is 100 times the FW scan number: the
    // third scan gets 300.
    const auto time = static_cast<uint32_t>(run.scans.size() + 1) * 100;
    run.scans.push_back({.event = event, .channel = channel, .loop = loop, .time_msec = time});
  };
  for (uint32_t loop = 1; loop <= 4; ++loop) {
    add(loop, 1);
    add(loop, 2, 1);
    // Loops 1 and 3 get both channels, loops 2 and 4 just the first, which makes ten FW scans in
    // all.
    if (loop % 2 == 1) add(loop, 2, 2);
  }
  // Event 0 stands for the missing scan. It still uses up FW number 11, so the scan of loop 5
  // becomes number 12.
  add(4, 0);
  add(5, 1);
  return run;
}

TEST(RealtimeNumbering, NumbersTheScansAsTheFinishedFileDoes) {
  const struct {
    const char* name;
    TestRun run;
    // A number can come twice when a later FW scan belongs to the same SW scan, and a number can
    // be left out. In CutRun 8 follows 6, because event 2 of loop 4 keeps number 7 although it is
    // never shown.
    std::vector<uint32_t> swScanNos;
  } cases[] = {
      {"FW scans missing among and before channels", MixedRun(), {1, 1, 2, 3, 4, 5, 5, 7, 8, 9, 9, 10, 12, 13, 13}},
      {"channels cut at a segment change", NavigationRun(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"channels cut in mid-run", CutRun(), {1, 2, 3, 4, 5, 6, 8}},
  };
  for (const auto& c : cases) {
    CZERNRawDataLibMain lib;
    Calibrate(lib);
    MapStreamInfo map;
    ASSERT_OK(StartAcquisition(lib, c.run));
    ASSERT_OK(CreateStreamMap(map, lib, *MakeStorage()));
    std::vector<uint32_t> swScanNos;
    Bytes scanConverter;
    for (const FirmwareScan& scan : FirmwareScansOf(c.run)) {
      // The scan is stored first and converted second, one at a time, so that the view is asked at
      // each point of the run and not just at its end.
      ASSERT_OK(AcquireScans(lib, {scan}, map));
      CZERNSpectrumExtendData extendData;
      extendData.SetData(static_cast<ZERNPolarity>(scan.polarity), ZERN_PULSE_FREQUENCY_2);
      RealtimeAcquisitionDataPtr ptrSW;
      const HRESULT hr = lib.MakeSWAcquisitionData(ptrSW, MakeAcquisitionData(scan), scan.segment, extendData);
      // This FW scan completes no SW scan, so there is no result to read numbers from.
      if (hr == S_FALSE) continue;
      ASSERT_OK(hr);
      swScanNos.push_back(ptrSW->GetSWScanNo());
      // An entry takes 8 bytes, the first and the last FW scan counted from 1, so SW scan 3 is
      // written at byte 16. When a number comes again its entry is overwritten, and the last
      // answer counts.
      Patch(scanConverter, 8 * (ptrSW->GetSWScanNo() - 1), ptrSW->GetFWTopScanNo() + 1, ptrSW->GetFWLastScanNo() + 1);
    }
    EXPECT_EQ(swScanNos, c.swScanNos) << c.name;
    EXPECT_EQ(scanConverter, RawDataStreams(c.run).at(u"Scan Converter")) << c.name;

    ASSERT_OK(FinishAcquisition(lib, map));
    // The real-time entries are compared twice: above with the stream that the fixture builds, and
    // here with what the library itself stored.
    EXPECT_EQ(ContentOf(*map.TryFind(u"Scan Converter")), scanConverter) << c.name;
  }
}

/// Where the firmware drops a scan inside a loop, or sends a profile without its centroids, the file keeps its own
/// rule, which the real-time view can follow only in part. The FW scans, with "-" for one that is missing:
///
///   FW scan     1   2 3 - 5                 6   7, profile only   8   9 - 11, cut short   12
///   SW scan     1   2                       3   3                 5                       6
///   in the file 1   2, without FW scans     3   none              5   none                6
TEST(RealtimeNumbering, KeepsTheStoredRuleWhereTheFirmwareDropsScansInALoop) {
  const TestRun run{.events = {{}, {.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{500}, {500}, {500}}}},
                    .scans = std::vector<RunScan>(12)};
  // Builds a FW scan from its number in the run: scan 5 has counter 4 and time 500. FW event 1 is
  // the ordinary event, and FW events 2 to 4 are the three channels of SW event 2.
  const auto at = [](uint32_t fwScanNo, uint16_t fwEventNo, uint32_t loop) {
    return FirmwareScan{.counter = fwScanNo - 1,
                        .event = fwEventNo,
                        .loop = loop,
                        .time_msec = 100 * fwScanNo,
                        .mode = fwEventNo == 1 ? SPEC_ACQ_MODE_TOF_MS : SPEC_ACQ_MODE_MRM,
                        .peaks = {{1000, 5}}};
  };
  FirmwareScan profileOnly = at(7, 1, 3);
  profileOnly.peaks.clear();
  profileOnly.profile = FirmwareProfile{0, {1, 2}};
  // Numbers 4 and 10 are absent. The counters of the scans after them still count the gap, which
  // is how it can be noticed.
  const std::vector<FirmwareScan> scans = {at(1, 1, 1), at(2, 2, 1), at(3, 3, 1), at(5, 4, 1),  at(6, 1, 2),
                                           profileOnly, at(8, 1, 4), at(9, 2, 2), at(11, 3, 2), at(12, 1, 5)};

  CZERNRawDataLibMain lib;
  Calibrate(lib);
  MapStreamInfo map;
  ASSERT_OK(StartAcquisition(lib, run));
  ASSERT_OK(CreateStreamMap(map, lib, *MakeStorage()));
  std::vector<std::pair<uint32_t, uint32_t>> swScanAndTopFWScan;
  for (const FirmwareScan& scan : scans) {
    ASSERT_OK(AcquireScans(lib, {scan}, map));
    CZERNSpectrumExtendData extendData;
    extendData.SetData(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_2);
    RealtimeAcquisitionDataPtr ptrSW;
    const HRESULT hr = lib.MakeSWAcquisitionData(ptrSW, MakeAcquisitionData(scan), scan.segment, extendData);
    ASSERT_TRUE(SUCCEEDED(hr));
    if (hr == S_OK) swScanAndTopFWScan.emplace_back(ptrSW->GetSWScanNo(), ptrSW->GetFWTopScanNo() + 1);
  }
  // The view shows SW scan 2 although FW scan 4 is missing, and gives number 3 to both FW scans 6
  // and 7. FW scans 3, 5, 9 and 11 yield no pair.
  EXPECT_THAT(swScanAndTopFWScan, ElementsAre(testing::Pair(1, 1), testing::Pair(2, 2), testing::Pair(3, 6),
                                              testing::Pair(3, 7), testing::Pair(5, 8), testing::Pair(6, 12)));

  ASSERT_OK(FinishAcquisition(lib, map));
  // Each pair is one SW scan. The stored file gives scan 2 the pair 0, 0, unlike the view, and
  // keeps FW scan 6 for scan 3. The missing FW scans are also why its retention time below is -1.
  EXPECT_EQ(ContentOf(*map.TryFind(u"Scan Converter")), Pack(1, 1, 0, 0, 6, 6, 0, 0, 8, 8, 12, 12));
  Msec time;
  EXPECT_OK(lib.ScanNoToRetentionTime(time, map, 2));
  EXPECT_EQ(time, Msec(-1));
}

TEST_F(RealtimeView, EachChannelIsOnePointAtItsProductOrPrecursor) {
  const std::vector<FirmwareScan> scans = FirmwareScansOf(MixedRun());
  EXPECT_HR(Make(scans[2]), S_FALSE);
  // A scan with a profile but no peaks is slipped in between two channels. It must not count as a
  // channel, or the spectrum below would not have its three points.
  EXPECT_HR(Make({.event = 2, .mode = SPEC_ACQ_MODE_MRM, .profile = FirmwareProfile{0, {1}}}), S_FALSE);
  EXPECT_HR(Make(scans[3]), S_FALSE);
  EXPECT_EQ(ptrSW, nullptr);
  ASSERT_OK(Make(scans[4]));
  // The channel at 250 has intensity 0 and still gets its point, so the number of points matches
  // the number of channels.
  EXPECT_THAT(Spectrum().m_centroidPoints, ElementsAre(PointAt(200, 20), PointAt(250, 0), PointAt(300, 11)));
  EXPECT_EQ(ptrSW->GetEventNo(), 2);

  EXPECT_HR(Make(scans[6]), S_FALSE);
  ASSERT_OK(Make(scans[7]));
  EXPECT_THAT(Spectrum().m_centroidPoints,
              ElementsAre(PointAt(150, 3, ZERN_POLARITY_NEGA), PointAt(160, 4, ZERN_POLARITY_NEGA)));
}

TEST_F(RealtimeView, AnOrdinaryScanKeepsItsPeaksAndClampsItsBasePeak) {
  // The values are chosen to overflow: the time UINT32_MAX and the intensity 2147483648 both have
  // to come out as 2147483647, not as negative numbers.
  ASSERT_OK(Make({.event = 5,
                  .time_msec = UINT32_MAX,
                  .mode = SPEC_ACQ_MODE_MS_MS,
                  .polarity = 1,
                  .ion_mode = 5,
                  .saturated = true,
                  .peaks = {{10, 3}, {20, 1U << 31}},
                  .segment = 2}));
  const CZERNMassSpecData s = Spectrum();
  EXPECT_THAT(s.m_centroidPoints, ElementsAre(S_ZERN_SPEC_DATA{10, 0, 3}, S_ZERN_SPEC_DATA{20, 0, INT32_MAX}));
  // Widening the fields to one type lets a single matcher check them in order. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments. FW event 5
  // has become event 3, and ion mode 5 has become 4.
  EXPECT_THAT((std::vector<int64_t>{s.m_kind, s.m_segmentNo, s.m_eventNo, s.m_scanNo, s.m_retentionTime, s.m_polarity,
                                    s.m_ionMode, s.m_acquisitionMode, s.m_centroidSaturated, s.m_basePeakTof,
                                    s.m_basePeakIntensity}),
              ElementsAre(1, 2, 3, 1, INT32_MAX, 1, 4, 2, 1, 20, INT32_MAX));
}

TEST_F(RealtimeView, NeedsASpectrumASegmentAndAConverter) {
  EXPECT_EQ(lib.GetEventNoFromAcqData(MakeAcquisitionData({.event = 7})), 4);
  EXPECT_EQ(lib.GetEventNoFromAcqData(nullptr), 0);
  EXPECT_HR(lib.MakeSWAcquisitionData(ptrSW, nullptr, 1, {}), E_INVALIDARG);
  // Segments count from 1, so 0 is an invalid argument. Peaks with a falling TOF are well-formed
  // input with bad content and give E_UNEXPECTED.
  EXPECT_HR(Make({.segment = 0}), E_INVALIDARG);
  EXPECT_HR(Make({.peaks = {{2, 1}, {1, 1}}}), E_UNEXPECTED);
  // This has to come last, since without the converter even a plain scan fails.
  EXPECT_OK(lib.DestroySWAcqDataConverter());
  EXPECT_HR(Make({}), E_UNEXPECTED);
  EXPECT_EQ(ptrSW, nullptr);
}

}  // namespace
}  // namespace ZERN::Test
