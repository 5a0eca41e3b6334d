/*
 * Checks the export of raw profile data: the description of a run, the index of its spectra, and
 * the samples copied into buffers of the caller. The run has three spectra, each recognisable by
 * its scan number in the first sample, so a wrong range or order shows in the bytes. Later tests
 * patch or shorten the profile stream to check how block sizes are handled.
 */
#include "facade/zernrawdatalibmain.h"
#include "fixtures/testrun.h"
#include "streams/rawdatastreamstatus.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

constexpr size_t kDataSizeField = 24;
// The last term is the samples, 512 of 2 bytes each.
constexpr size_t kSpectrumBytes = 64 + 16 + 1024;

/// Each spectrum has 512 samples, of which the first is its scan number.
TestRun MakeRun() {
  TestRun run{
      .events = {{.mode = ZERNSpecChromData::AnalysisMode_MSMS, .polarity = ZERN_POLARITY_NEGA, .ion_mode = 4}}};
  for (uint16_t scanNo = 1; scanNo <= 3; ++scanNo)
    run.scans.push_back({.time_msec = 100U * scanNo, .profile = RunProfile{10, {scanNo}}, .saturated = scanNo == 3});
  return run;
}

// The scan number takes 2 bytes and zeros fill the other 1022 of the 1024.
Bytes SamplesOf(uint16_t scanNo) { return Pack(scanNo, Bytes(1022)); }

// The export gets bare pointers without a length, so the caller must size both buffers for the
// scans that exist in the range: 1024 bytes of samples and one saturation byte per full spectrum.
HRESULT ExportData(const StreamContents& streams, uint32_t startScanNo, uint32_t endScanNo, Bytes& data,
                   Bytes& saturated) {
  uint8_t* pData = data.data();
  uint8_t* pSaturated = saturated.data();
  return CZERNRawDataLibMain().WOSKConvertGetProfileData(MakeStreamMap(streams), startScanNo, endScanNo, &pData,
                                                         &pSaturated);
}

TEST(Export, DescribesARunOfOneEvent) {
  // Starting at 9 shows that the expected compression mode of 0 was really written.
  uint16_t events = 0, polarity = 0, acqMode = 0, ionMode = 0, compressMode = 9;
  uint32_t spectra = 0, points = 0;
  uint8_t width = 0;
  const auto describe = [&](const TestRun& run) {
    return CZERNRawDataLibMain().WOSKConvertGetProfileInformation(MakeStreamMap(run), events, spectra, polarity,
                                                                  acqMode, ionMode, compressMode, width, points);
  };
  TestRun run = MakeRun();
  ASSERT_OK(describe(run));
  EXPECT_EQ(std::tuple(events, spectra, polarity, acqMode, ionMode, compressMode, width, points),
            std::tuple(1, 3U, 1, 2, 4, 0, 2, 512U));

  StatusHeader header{};
  ASSERT_OK(CZERNRawDataLibMain().WOSKConvertGetStatus(MakeStreamMap(run), header));
  EXPECT_EQ(std::tuple(header.format_version, header.total_scan), std::tuple(65, 0U));
  EXPECT_HR(CZERNRawDataLibMain().WOSKConvertGetStatus({}, header), E_INVALIDARG);

  run.events.emplace_back();
  run.scans.push_back({.event = 2, .time_msec = 400});
  // A second event gives S_FALSE, but the number of events is still filled in.
  EXPECT_HR(describe(run), S_FALSE);
  EXPECT_EQ(events, 2);
}

TEST(Export, GivesTheSamplesWithoutTheirHeaders) {
  const StreamContents streams = RawDataStreams(MakeRun());
  std::vector<uint64_t> offsets;
  ASSERT_OK(CZERNRawDataLibMain().WOSKConvertGetProfileIndex(MakeStreamMap(streams), offsets));
  // Entries are the ends of the spectra, counted in sample bytes alone: 1024 for the first, not 0.
  EXPECT_THAT(offsets, testing::ElementsAre(1024, 2048, 3072));

  Bytes data(2048), saturated(2);
  // The range is cut at the last scan, 3, so two spectra fill the buffer. Only scan 3 is
  // saturated.
  ASSERT_OK(ExportData(streams, 2, 9, data, saturated));
  EXPECT_EQ(data, Pack(SamplesOf(2), SamplesOf(3)));
  EXPECT_EQ(saturated, Hex("00 01"));
  EXPECT_HR(ExportData(streams, 4, 9, data, saturated), S_FALSE);
  EXPECT_HR(CZERNRawDataLibMain().WOSKConvertGetProfileData(MakeStreamMap(streams), 1, 3, nullptr, nullptr),
            E_INVALIDARG);
}

TEST(Export, CopiesABlockByItsOwnSizeAndRejectsADamagedOne) {
  StreamContents streams = RawDataStreams(MakeRun());
  // The size field counts 16 bytes besides the samples, so 18 leaves one sample of 2 bytes. The
  // second spectrum is still found in its place and follows directly in the output.
  Patch(streams[u"Profile Data"], kDataSizeField, uint32_t{18});
  Bytes data(2 + 1024), saturated(2);
  ASSERT_OK(ExportData(streams, 1, 2, data, saturated));
  EXPECT_EQ(data, Pack(uint16_t{1}, SamplesOf(2)));

  // A size of 15 is less than those 16 bytes and can't be valid.
  Patch(streams[u"Profile Data"], kDataSizeField, uint32_t{15});
  EXPECT_HR(ExportData(streams, 1, 2, data, saturated), E_UNEXPECTED);
  // The last spectrum now lacks its final byte. Exporting scan 3 alone keeps the damaged first
  // block out of this check.
  streams[u"Profile Data"].resize(3 * kSpectrumBytes - 1);
  EXPECT_HR(ExportData(streams, 3, 3, data, saturated), E_UNEXPECTED);
}

}  // namespace
}  // namespace ZERN::Test
