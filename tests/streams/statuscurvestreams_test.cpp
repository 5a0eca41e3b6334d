/*
 * Tests how the temperature, vacuum and acquisition status streams turn firmware records or stored
 * bytes into curve values and divisions, the 1-based runs of points where a curve has data. The
 * input is built so that a value tells where it came from: a word holds its own offset or number,
 * and a wrong mapping shows at once. The streams take their format version and sensor counts from
 * a status object, which StatusOf supplies for their Load. What they write is held against exact
 * bytes or against their own size and check sum.
 */
#include "firmware/acqstatusview.h"
#include "firmware/tempvaclogviews.h"
#include "firmware/zernreadbuffer.h"
#include "streams/rawdatastreamacquisitionstatus.h"
#include "streams/rawdatastreaminstrumentlog.h"
#include "streams/rawdatastreamstatus.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using Divisions = std::vector<StatusCurvePosInfo>;

std::shared_ptr<std::recursive_mutex> NewLock() { return std::make_shared<std::recursive_mutex>(); }

// The version goes to byte 0 and the two sensor counts, one byte each, to 40 and 41.
std::shared_ptr<CRawDataStreamStatus> StatusOf(uint16_t formatVersion, uint8_t temperatures = 16, uint8_t gauges = 3) {
  Bytes header(56);
  Patch(header, 0, formatVersion);
  Patch(header, 40, temperatures, gauges);
  auto ptrStatus = std::make_shared<CRawDataStreamStatus>(NewLock());
  ThrowIfFailed(ptrStatus->Load(MakeStream(header)));
  return ptrStatus;
}

// Asks for divisions from number 1 until a result other than S_OK, then holds the stream's own
// count against the number found. An error ends the loop as well.
template <class Stream>
Divisions DivisionsOf(const Stream& stream, int32_t kind) {
  Divisions divisions;
  StatusCurvePosInfo division;
  for (uint32_t i = 1; stream.GetStatusDivisionPos(division, kind, i) == S_OK; ++i) divisions.push_back(division);
  EXPECT_EQ(stream.GetStatusDivisionCount(kind), divisions.size());
  return divisions;
}

void ExpectSumsMatchTheStream(CRawDataStream& object, const CComPtr<IStream>& ptrStream) {
  uint16_t checkSum = 0;
  EXPECT_OK(object.GetCheckSumInStream(checkSum, ptrStream));
  EXPECT_EQ(object.GetCheckSum4Save(), checkSum);
  EXPECT_EQ(object.GetStreamSize4Save(), ContentOf(*ptrStream).size());
}

/// In a valid unit each value word holds its own offset within the unit.
auto FirmwareLog(uint32_t unitCount, const std::vector<uint32_t>& validUnits) {
  Bytes bytes = Pack(unitCount);
  // Units start at byte 16 and take 308 bytes: 4, then 19 items of 16. Item 20 of unit 1 starts at
  // 16 + 308 + 20 = 344 and holds 7, 24, 28, 32, where 7 marks it valid. Units that are not listed
  // are never patched.
  for (const uint32_t unit : validUnits)
    for (uint32_t item = 4; item < 308; item += 16)
      Patch(bytes, 16 + 308 * unit + item, uint32_t{7}, item + 4, item + 8, item + 12);
  CZERNFixedSizeStructWrapper<FW::TS_TempVacLogData, CZERNRORefTempVacLogData> log;
  log.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return log;
}

TEST(InstrumentLog, EachKindShowsItsSensorAfterASaveAndALoad) {
  CRawDataStreamTemperatureLog written(NewLock());
  ASSERT_OK(written.InitialAllocate(16));
  ASSERT_OK(written.SetTemperatureLog(FirmwareLog(8, {0, 1, 2, 5, 6})));
  const CComPtr<IStream> ptrStream = MakeStream();
  ASSERT_OK(written.Save(ptrStream));
  ExpectSumsMatchTheStream(written, ptrStream);

  CRawDataStreamTemperatureLog log(NewLock());
  ASSERT_OK(log.Load(ptrStream, StatusOf(65)));
  EXPECT_EQ(log.GetValidPoints(), 8U);
  // Each pair is the first of a sensor's three kinds and its item offset, in log ID order. The
  // three kinds show the item's fourth, second and third word: with item 4, kind 49 gives 16, 50
  // gives 8 and 51 gives 12.
  const std::pair<int32_t, uint32_t> kindsAndItems[] = {
      {49, 4},   {52, 20},  {55, 36},  {58, 52},  {61, 68},  {64, 84},  {73, 100}, {70, 116},
      {67, 132}, {37, 196}, {40, 212}, {43, 228}, {46, 244}, {85, 148}, {88, 164}, {91, 180}};
  uint32_t logID = 0;
  for (const auto& [kind, item] : kindsAndItems) {
    EXPECT_EQ(log.KindToLogID(kind + 2), ++logID);
    EXPECT_EQ(log.GetTemperatureLog(7, kind), item + 12);
    EXPECT_EQ(log.GetTemperatureLog(7, kind + 1), item + 4);
    EXPECT_EQ(log.GetTemperatureLog(7, kind + 2), item + 8);
  }
  EXPECT_EQ(DivisionsOf(log, 62), (Divisions{{1, 3}, {6, 7}}));
  // Point 0 lies before the first, 4 is the unpatched unit 3, and 9 is past the eight points.
  for (const uint32_t dataIndex : {0, 4, 9}) EXPECT_EQ(log.GetTemperatureLog(dataIndex, 61), std::nullopt);

  StatusCurvePosInfo division;
  EXPECT_FALSE(log.ExistsLogID(76));
  EXPECT_HR(log.GetStatusDivisionPos(division, 76, 1), E_INVALIDARG);
  EXPECT_HR(log.GetStatusDivisionPos(division, 61, 0), E_INVALIDARG);
}

TEST(InstrumentLog, StoresItsTableAndPointsAndKeepsThemFromALoad) {
  CRawDataStreamVacuumLog log(NewLock());
  {
    const LogCapture logged;
    EXPECT_HR(log.SetVacuumLog(FirmwareLog(1, {0})), E_UNEXPECTED);
    EXPECT_THAT(
        logged.Text(),
        testing::HasSubstr(") : CRawDataStreamVacuumLog::SetVacuumLog : 1 : Invariant violation. : [m_idCount"));
  }
  ASSERT_OK(log.InitialAllocate(3));
  ASSERT_OK(log.SetVacuumLog(FirmwareLog(1, {0})));
  // The object already holds data, so Load returns S_FALSE and the empty stream does not wipe it.
  EXPECT_HR(log.Load(MakeStream(), StatusOf(65)), S_FALSE);

  // Save writes 12 bytes of table and 3 * 16 for the one point. Without a cut to these 60 bytes,
  // the old 0xEE would remain behind them.
  const CComPtr<IStream> ptrStream = MakeStream(Bytes(200, 0xEE));
  ASSERT_OK(log.Save(ptrStream));
  // The gauges are the unit's items at 260, 276 and 292. An entry is the three value words and
  // then the validity: 0x108 is 260 + 4, and the firmware's 7 is stored as 1.
  EXPECT_EQ(ContentOf(*ptrStream), Hex("01000000 02000000 03000000"
                                       "08010000 0c010000 10010000 01000000"
                                       "18010000 1c010000 20010000 01000000"
                                       "28010000 2c010000 30010000 01000000"));
}

TEST(InstrumentLog, CopiesNoMoreUnitsThanTheFirmwareHas) {
  CRawDataStreamVacuumLog log(NewLock());
  ASSERT_OK(log.InitialAllocate(3));
  // Unit 1439 becomes point 1440, the last that fits. The announced count of 1500 is larger and
  // must not carry the copy beyond it.
  ASSERT_OK(log.SetVacuumLog(FirmwareLog(1500, {0, 1439})));
  EXPECT_EQ(DivisionsOf(log, 82), (Divisions{{1, 1}, {1440, 1440}}));
}

TEST(InstrumentLog, OldPointsAreAllValidAndTheTableOrdersThem) {
  CRawDataStreamVacuumLog log(NewLock());
  // Entries of version 62 have three words and no validity. The table lists ID 3, then ID 1, so
  // kind 76, of ID 1, reads the third word of the second entry: 12 in point 2. Kind 83, of ID 3,
  // reads the first word of the first entry: 1 in point 1. ID 2 is not listed, so kind 79 does not
  // exist.
  ASSERT_OK(log.Load(MakeStream(Pack(3, 1, /**/ 1, 2, 3, 4, 5, 6, /**/ 7, 8, 9, 10, 11, 12)), StatusOf(62, 16, 2)));
  EXPECT_EQ(log.GetVacuumLog(2, 76), 12U);
  EXPECT_EQ(log.GetVacuumLog(1, 83), 1U);
  EXPECT_EQ(DivisionsOf(log, 76), (Divisions{{1, 2}}));
  EXPECT_FALSE(log.ExistsLogID(79));
}

TEST(InstrumentLog, LoadsShortStreamsAsEmptyAndRefusesOversizedOnes) {
  // Three gauges need 12 bytes of table and 3 * 16 = 48 per point. A stream shorter than its table
  // loads as empty, and an incomplete last point is dropped, so one byte less than 1441 points
  // gives 1440. A complete 1441st point breaks the limit.
  const struct {
    size_t size;
    uint8_t gauges;
    HRESULT hr;
    uint32_t samples;
  } cases[] = {{0, 3, S_OK, 0},
               {11, 3, S_OK, 0},
               {100, 0, S_FALSE, 0},
               {100, 4, E_INVALIDARG, 0},
               {12 + 1441 * 48 - 1, 3, S_OK, 1440},
               {12 + 1441 * 48, 3, E_UNEXPECTED, 0}};
  for (const auto& c : cases) {
    CRawDataStreamVacuumLog log(NewLock());
    const LogCapture logged;
    EXPECT_HR(log.Load(MakeStream(Bytes(c.size)), StatusOf(65, 16, c.gauges)), c.hr) << c.size;
    if (c.hr == E_UNEXPECTED) {
      EXPECT_THAT(logged.Text(),
                  testing::HasSubstr(") : CRawDataStreamInstrumentLog::Load : 1 : Invariant violation."));
    }
    EXPECT_EQ(log.GetValidPoints(), c.samples);
    EXPECT_FALSE(log.ExistsLogID(76));
  }
}

/// A record whose words hold their own numbers.
Bytes NumberedRecord(uint32_t wordCount) {
  Bytes bytes;
  for (uint32_t word = 0; word < wordCount; ++word) Append(bytes, word);
  return bytes;
}

std::vector<uint32_t> ValuesOf(const CRawDataStreamAcquisitionStatus& status, int32_t kind, uint32_t first,
                               uint32_t last) {
  // The 99 must be gone after the call: GetStatusData replaces the content, even when it has
  // nothing to give.
  std::vector<uint32_t> values = {99};
  EXPECT_OK(status.GetStatusData(values, first, last, kind));
  return values;
}

TEST(AcquisitionStatusStream, StoresTheFirmwareWordsInItsOwnOrder) {
  const auto firmware = LoadRecord<FW::TS_AcqStatusData>(NumberedRecord(40).data());
  const AcqStatusRecord record = AcqStatusRecord::FromFirmware(CZERNRORefAcqStatusData(&firmware));
  CRawDataStreamAcquisitionStatus status(NewLock());
  const CComPtr<IStream> ptrStream = MakeStream();
  EXPECT_HR(status.AddAcquisitionStatus(ptrStream, nullptr), E_INVALIDARG);
  ASSERT_OK(status.AddAcquisitionStatus(ptrStream, &record));

  // Of the 40 firmware words 39 are stored: word 1 is dropped, and word 26 keeps its two low bits,
  // which makes it 2.
  EXPECT_EQ(ContentOf(*ptrStream), Pack(2, 3, 4, 5, 13, 0, 11, 12, 18, 19, 20, 21, 22, 23, 24, 25, 26 & 3, 27, 28, 29,
                                        30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 6, 7, 8, 9, 10, 14, 15, 16, 17));
  ExpectSumsMatchTheStream(status, ptrStream);
}

TEST(AcquisitionStatusStream, EachKindShowsItsWordInBothLayouts) {
  // Entry kind - 1 is the stored word that a kind shows. Kind 15 is the exception: its 6 is a code
  // translated from the state, not a word number. Words 36 to 38 do not exist before version 64,
  // so kinds 34 to 36 show 0 there.
  const std::vector<uint32_t> words = {1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 6,  17, 19, 21,
                                       23, 25, 27, 18, 20, 22, 24, 26, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38};
  for (const uint16_t formatVersion : std::array<uint16_t, 2>{63, 64}) {
    const uint32_t wordCount = formatVersion < 64 ? 36 : 39;
    CRawDataStreamAcquisitionStatus status(NewLock());
    // The zero record in front makes record 2 depend on the right record size. The last 24 bytes
    // are too few for a record and are ignored.
    ASSERT_OK(status.Load(MakeStream(Pack(Bytes(4 * wordCount), NumberedRecord(wordCount), Bytes(24, 1))),
                          StatusOf(formatVersion)));
    EXPECT_EQ(DivisionsOf(status, 1), (Divisions{{1, 2}}));
    for (int32_t kind = 1; kind <= 36; ++kind)
      EXPECT_THAT(ValuesOf(status, kind, 2, 2), ElementsAre(words[kind - 1] < wordCount ? words[kind - 1] : 0)) << kind;
  }
}

TEST(AcquisitionStatusStream, DividesByPolarityWhetherLoadedOrAddedLater) {
  CRawDataStreamAcquisitionStatus status(NewLock());
  const CComPtr<IStream> ptrStream = MakeStream();
  const AcqStatusRecord records[] = {{.retention_time_msec = 10, .polarity_flags = 1, .state_code = 0},
                                     {.retention_time_msec = 0xFFFFFFFF, .polarity_flags = 1, .state_code = 1},
                                     {.polarity_flags = 2, .state_code = 2},
                                     {.polarity_flags = 3, .state_code = 6},
                                     {.polarity_flags = 1, .state_code = 7}};
  for (const AcqStatusRecord& record : records) {
    ASSERT_OK(status.AddAcquisitionStatus(ptrStream, &record));
    // Only the first Load reads the stream. The later ones return S_FALSE, so the other four
    // records reach the divisions through AddAcquisitionStatus.
    ASSERT_HR(status.Load(ptrStream, StatusOf(65)), &record == records ? S_OK : S_FALSE);
  }
  EXPECT_EQ(DivisionsOf(status, 15), (Divisions{{1, 5}}));
  // Bit 0 of the flags puts a record in kind 21, bit 1 in kind 22. Flags 1, 1, 2, 3, 1 thus put
  // record 4 in both.
  EXPECT_EQ(DivisionsOf(status, 21), (Divisions{{1, 2}, {4, 5}}));
  EXPECT_EQ(DivisionsOf(status, 22), (Divisions{{3, 4}}));
  EXPECT_THAT(ValuesOf(status, 15, 1, 5), ElementsAre(6, 6, 1, 5, 6));
  ExpectSumsMatchTheStream(status, ptrStream);

  std::vector<int32_t> times;
  EXPECT_OK(status.GetAcquisitionStatusRetTime(1, 2, times));
  // Times are signed here, so 0xFFFFFFFF is held at INT32_MAX instead of becoming -1.
  EXPECT_THAT(times, ElementsAre(10, INT32_MAX));
  EXPECT_EQ(status.GetAcquisitionStatusRetTimeAt(6), std::nullopt);
  // These ranges start before record 1, run backwards, and pass the last record.
  for (const auto& [first, last] : Divisions{{0, 1}, {3, 2}, {5, 6}}) {
    std::vector<uint32_t> values;
    EXPECT_HR(status.GetStatusData(values, first, last, 1), E_INVALIDARG);
    EXPECT_HR(status.GetAcquisitionStatusRetTime(first, last, times), E_INVALIDARG);
  }
}

TEST(AcquisitionStatusStream, HasNoCurvesWithoutRecordsOrForOtherKinds) {
  CRawDataStreamAcquisitionStatus status(NewLock());
  StatusCurvePosInfo division;
  EXPECT_HR(status.GetStatusDivisionPos(division, 1, 1), E_INVALIDARG);
  EXPECT_HR(status.Load(MakeStream(), StatusOf(65)), S_FALSE);
  EXPECT_HR(status.GetStatusDivisionPos(division, 1, 1), S_FALSE);
  // A kind outside 1 to 36 is an error for divisions, but GetStatusData returns S_OK with an empty
  // result.
  for (const int32_t kind : {0, 37}) {
    EXPECT_HR(status.GetStatusDivisionPos(division, kind, 1), E_INVALIDARG);
    EXPECT_THAT(ValuesOf(status, kind, 1, 1), ElementsAre());
  }
}

}  // namespace
}  // namespace ZERN::Test
