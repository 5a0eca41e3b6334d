/*
 * Tests the stream collection on whole runs: files of format versions 57 to 65 must leave Commit
 * as version 65, byte for byte. StoredRun builds the same run in any of these versions, so
 * StoredRun(65) serves as the expected result. One route loads the streams into memory and saves
 * them to other targets, while the other loads just the status and lets Commit convert the file in
 * place. The remaining tests cover a damaged file, a file that was never loaded, the stream names
 * and the getters by data type.
 */
#include <functional>

#include "fixtures/testrun.h"
#include "streams/rawdatastreambpc.h"
#include "streams/rawdatastreamcentroidindexsw.h"
#include "streams/rawdatastreamcentroidsumtic.h"
#include "streams/rawdatastreamcollection.h"
#include "streams/rawdatastreameventinformation.h"
#include "streams/rawdatastreaminstrumentlog.h"
#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamscanconverter.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatussw.h"
#include "streams/rawdatastreamtic.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

/// A run that every format version can express.
StreamContents StoredRun(uint16_t formatVersion) {
  const RunProfile profile{.start_tick = 300, .samples = {0, 5, 9}};
  StreamContents streams = RawDataStreams({
      .events = {{}, {.segment = 2, .polarity = ZERN_POLARITY_NEGA, .repeat = 50}},
      .scans = {{.time_msec = 100, .peaks = {PeakAt(200, 7)}, .profile = profile},
                {.event = 2, .time_msec = 200, .peaks = {PeakAt(300, 8), PeakAt(400, 9)}},
                {.time_msec = 300, .profile = profile}},
      .format_version = formatVersion,
      .pulse_frequency = ZERN_PULSE_FREQUENCY_0,
  });
  // Each log gets its table of IDs and then one point, so the table loop has to finish first. From
  // version 63 an entry ends with a validity word: the temperature log takes 64 + 16 * 16 = 320
  // bytes, and 64 + 16 * 12 = 256 before.
  for (const auto& [name, sensorCount] : {std::pair(u"Temperature Log", 16U), std::pair(u"Vacuum Log", 3U)}) {
    for (uint32_t id = 1; id <= sensorCount; ++id) Append(streams[name], id);
    for (uint32_t id = 1; id <= sensorCount; ++id)
      Append(streams[name], Pack(id + 2, id, id + 1, formatVersion >= 63 ? Pack(1U) : Bytes()));
  }
  // A record has 4 + 152 = 156 bytes from version 64 and 4 + 140 = 144 before, with zeros after
  // the time.
  for (const uint32_t time : {100U, 200U})
    Append(streams[u"Acquisition Status"], Pack(time, Bytes(formatVersion >= 64 ? 152 : 140)));
  return streams;
}

/// Loads the streams that are held in memory, and returns a map with an old tail in the place of each.
MapStreamInfo LoadRecordStreams(const CRawDataStreamCollection& streams, const MapStreamInfo& file) {
  StreamContents targets;
  const auto load = [&](const auto& ptrStream, const auto&... sources) {
    EXPECT_TRUE(SUCCEEDED(ptrStream->Load(file.TryFind(ptrStream->GetStreamName()), sources...)));
    // The filler shows up in the comparison if a save leaves old bytes behind its new ones.
    targets[std::u16string(ptrStream->GetStreamName())] = Bytes(1000, 0xEE);
  };
  // The order matters. The status comes first because nearly all the others are loaded with it,
  // and Status SW and the centroid index come before the streams that take them as sources.
  const auto& ptrStatus = streams.Get<CRawDataStreamStatus>();
  load(ptrStatus);
  load(streams.Get<CRawDataStreamStatusSW>(), ptrStatus);
  load(streams.Get<CRawDataStreamEventInformation>(), ptrStatus);
  load(streams.Get<CRawDataStreamRetentionTime>(), ptrStatus);
  for (const ZERNSpectrumDataType type : {SpectrumDataType_Centroid, SpectrumDataType_Profile}) {
    load(streams.GetSpectrumIndexStreamObject(type), ptrStatus);
    load(streams.GetTICStreamObject(type), ptrStatus);
    load(streams.GetBPCStreamObject(type), ptrStatus);
  }
  load(streams.Get<CRawDataStreamCentroidIndexSW>(), ptrStatus, streams.Get<CRawDataStreamCentroidIndex>());
  load(streams.Get<CRawDataStreamScanConverter>(), ptrStatus, streams.Get<CRawDataStreamStatusSW>());
  load(streams.Get<CRawDataStreamCentroidSumTIC>());
  load(streams.Get<CRawDataStreamTemperatureLog>(), ptrStatus);
  load(streams.Get<CRawDataStreamVacuumLog>(), ptrStatus);
  // Streams that are not loaded above, such as the spectrum data and the acquisition status, are
  // not in the map, so Commit and the totals cover only what is held in memory.
  return MakeStreamMap(targets);
}

class FileOfVersion : public testing::TestWithParam<uint16_t> {};
// Range leaves out its end, so the versions are 57 to 65.
INSTANTIATE_TEST_SUITE_P(StreamCollection, FileOfVersion, testing::Range<uint16_t>(57, 66));

TEST_P(FileOfVersion, IsSavedInTheCurrentFormatWithTheForetoldSizeAndCheckSum) {
  CRawDataStreamCollection streams;
  const MapStreamInfo saved = LoadRecordStreams(streams, MakeStreamMap(StoredRun(GetParam())));
  ASSERT_OK(streams.Commit(saved));

  StreamContents expected = StoredRun(65);
  // The run has three scans, hence 3. From version 60 on, StoredRun(65) is the right expectation
  // as it stands.
  if (GetParam() < 60) Patch(expected[u"Status"], 52, uint32_t{3});  // the copy of the last scan number
  uint64_t expectedSize = 0;
  uint16_t expectedCheckSum = 0;
  for (const auto& [name, ptrStream] : saved) {
    const Bytes& bytes = expected[name];
    EXPECT_EQ(ContentOf(*ptrStream), bytes) << testing::PrintToString(name);
    expectedSize += bytes.size();
    // The check sum adds 16-bit words and wraps at 65536. Taking two bytes at a time relies on
    // each stream having an even size.
    for (size_t i = 0; i < bytes.size(); i += 2) expectedCheckSum += LoadRecord<uint16_t>(&bytes[i]);
  }

  uint64_t size = 0;
  uint16_t checkSum = 0;
  // The totals can be had with a result code or as a plain return value, and both ways must agree
  // with the sums made by hand.
  EXPECT_OK(streams.CalculateAllStreamSize(saved, size));
  EXPECT_OK(streams.CalculateAllStreamCheckSum(saved, checkSum));
  EXPECT_EQ(size, expectedSize);
  EXPECT_EQ(checkSum, expectedCheckSum);
  EXPECT_EQ(streams.GetAllStreamSize(saved), expectedSize);
  EXPECT_EQ(streams.GetAllStreamCheckSum(saved), expectedCheckSum);
}

TEST_P(FileOfVersion, IsConvertedAsAWholeOnceItsStatusIsSaved) {
  const MapStreamInfo file = MakeStreamMap(StoredRun(GetParam()));
  CRawDataStreamCollection streams;
  ASSERT_OK(streams.Get<CRawDataStreamStatus>()->Load(file.TryFind(u"Status")));
  // Source and target are the same file here, and only the status is in memory, so the other
  // streams have to be converted from their stored bytes.
  ASSERT_OK(streams.Commit(file));

  StreamContents expected = StoredRun(65);
  if (GetParam() < 60) Patch(expected[u"Status"], 52, uint32_t{3});
  for (const auto& [name, bytes] : expected)
    EXPECT_EQ(ContentOf(*file.TryFind(name)), bytes) << testing::PrintToString(name);
}

TEST(StreamCollection, ADamagedOldFileIsNotHalfConverted) {
  constexpr size_t kTotalScan = 28;
  StreamContents stored = StoredRun(59);
  // The retention times cover three scans, so a total of 4294967295 breaks the invariant that
  // Commit checks. The status must then keep its old bytes: with a new version number in it, the
  // unconverted streams would pass for current ones.
  Patch(stored[u"Status"], kTotalScan, UINT32_MAX);
  const MapStreamInfo file = MakeStreamMap(stored);
  CRawDataStreamCollection streams;
  ASSERT_OK(streams.Get<CRawDataStreamStatus>()->Load(file.TryFind(u"Status")));
  const LogCapture log;
  EXPECT_HR(streams.Commit(file), E_UNEXPECTED);
  EXPECT_EQ(ContentOf(*file.TryFind(u"Status")), stored[u"Status"]);
  EXPECT_THAT(log.Text(), testing::HasSubstr(") : CRawDataStreamCollection::Commit : 1 : Invariant violation. : "
                                             "[ptrStmStatus->GetTotalScan() <= ptrStmRT->GetScanCount()] is false."));
}

TEST(StreamCollection, NamesItsStreamsInOrder) {
  // The stale entry must vanish, since the call replaces the list and does not add to it.
  std::vector<std::u16string> names = {u"stale"};
  CRawDataStreamCollection().GetAllStreamNames(names);
  EXPECT_THAT(names, testing::ElementsAre(
                         u"Status", u"Status SW", u"Retention Time", u"Centroid Index", u"Centroid Index SW",
                         u"Profile Index", u"Centroid Data", u"Profile Data", u"Centroid TIC", u"Profile TIC",
                         u"Centroid BPC", u"Profile BPC", u"Centroid SumTIC", u"DDA", u"Temperature Log", u"Vacuum Log",
                         u"Acquisition Status", u"Additional Information", u"Event Information", u"Scan Converter"));
}

TEST(StreamCollection, AGetterByDataTypeRefusesAnyOtherTypeUnderItsOwnName) {
  const CRawDataStreamCollection streams;
  constexpr auto kOther = static_cast<ZERNSpectrumDataType>(2);
  const struct {
    std::function<bool()> getsNothing;
    std::string name;
  } cases[] = {
      {[&] { return !streams.GetSpectrumIndexStreamObject(kOther); }, "GetSpectrumIndexStreamObject"},
      {[&] { return !streams.GetSpectrumDataStreamObject(kOther); }, "GetSpectrumDataStreamObject"},
      {[&] { return !streams.GetTICStreamObject(kOther); }, "GetTICStreamObject"},
      {[&] { return !streams.GetBPCStreamObject(kOther); }, "GetBPCStreamObject"},
  };
  // Each getter runs under its own LogCapture, so the text found can only come from that call and
  // must carry that getter's name.
  for (const auto& [getsNothing, name] : cases) {
    const LogCapture log;
    EXPECT_TRUE(getsNothing()) << name;
    EXPECT_THAT(log.Text(),
                testing::HasSubstr(") : CRawDataStreamCollection::" + name +
                                   " : 1 : Invalid argument. : [IsValidSpectrumDataType(eSpectrumDataType)]"));
  }
}

TEST(StreamCollection, CommittingWhatWasNeverLoadedLosesNothing) {
  const StreamContents stored = StoredRun(65);
  const MapStreamInfo file = MakeStreamMap(stored);
  CRawDataStreamCollection streams;
  // With nothing loaded, Tidy and Commit must both succeed and leave the file as it is. Saving the
  // empty objects over it would destroy the run.
  ASSERT_OK(streams.Tidy(file));
  ASSERT_OK(streams.Commit(file));
  for (const auto& [name, bytes] : stored)
    EXPECT_EQ(ContentOf(*file.TryFind(name)), bytes) << testing::PrintToString(name);
}

}  // namespace
}  // namespace ZERN::Test
