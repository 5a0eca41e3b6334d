/*
 * Checks the streams that describe a run as a whole: the status with its totals and events, its SW
 * counterpart, and the table that maps FW events to SW events and channels. StoredStatus writes
 * the same run in any format version, so one set of tests covers loading, conversion and saving
 * for each of them. A loaded status is handed on to the other two streams, which take from it the
 * version and, for old formats, the values they do not store themselves. Other tests fill the
 * objects spectrum by spectrum and compare the saved bytes.
 */
#include "streams/rawdatastreameventinformation.h"
#include "streams/rawdatastreamstatussw.h"
#include "support/faultinjector.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;
using i64 = int64_t;

template <class Stream>
std::shared_ptr<Stream> Make() {
  return std::make_shared<Stream>(std::make_shared<std::recursive_mutex>());
}

Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

/// Two events in segments 1 and 2, in the layout of a format version.
Bytes StoredStatus(u16 format) {
  // Written in the current layout and then cut. This works because later versions only added
  // fields at the end of the header and of the event record.
  const Bytes header = Pack(format, Bytes(6), uint64_t{999}, u16{0x1234}, u16{2}, u16{2}, u16{1}, u32{9000}, u32{9},
                            u32{7}, u32{3}, u8{16}, u8{3}, u16{0}, u16{60}, u16{120}, u16{2}, u16{0}, u32{9});
  const Bytes event1 =
      Pack(u32{0}, u32{0}, u32{50}, u32{5}, u32{0}, u16{1}, u16{0}, u16{1}, u16{2}, u16{1}, u16{0}, i64{100}, i64{200});
  // First scans are stored from zero: 7 and 5 stand for scan 8 in centroid and scan 6 in profile
  // data.
  const Bytes event2 =
      Pack(u32{7}, u32{5}, u32{70}, u32{2}, u32{3}, u16{2}, u16{1}, u16{3}, u16{4}, u16{2}, u16{0}, i64{300}, i64{400});
  const size_t eventSize = format < 59 ? 28 : format < 62 ? 32 : 48;
  return Pack(Cut(header, format < 60 ? 48 : 56), Cut(event1, eventSize), Cut(event2, eventSize));
}

std::shared_ptr<CRawDataStreamStatus> LoadStatus(const Bytes& content) {
  auto ptrStatus = Make<CRawDataStreamStatus>();
  EXPECT_OK(ptrStatus->Load(MakeStream(content)));
  return ptrStatus;
}

// The fixed values are segment 1, repeat 50, polarity 1, acquisition mode 2 and, last, the auto
// MS/MS code 1.
StatusData Spectrum(int16_t eventNo, u32 scanNo, u32 time, u16 ionMode = 2) {
  return {1, eventNo, UMsec(time), scanNo, 50, 1, 2, ionMode, 1};
}

class EveryFormat : public testing::TestWithParam<u16> {};
// The end is excluded, so the versions run from 57 to 65. The layout changes these tests look for
// come at 58, 59, 60, 61, 62 and 65.
INSTANTIATE_TEST_SUITE_P(StatusStreams, EveryFormat, testing::Range<u16>(57, 66));

TEST_P(EveryFormat, StatusIsConvertedToTheCurrentLayout) {
  const u16 format = GetParam();
  const auto ptrStatus = LoadStatus(StoredStatus(format));
  EXPECT_EQ(ptrStatus->GetFormatVersion(), format);
  EXPECT_EQ(ptrStatus->GetPulseFrequencyForCompatibility(Nmz(1)), format < 58 ? 2 : 1);
  // Event 1 stores 0 for both types, but it has no profile spectrum, so that side gives 0 and not
  // scan 1.
  EXPECT_EQ(ptrStatus->GetFirstScanNoInEvent(1), (PerDataType{1, 0}));
  EXPECT_EQ(ptrStatus->GetFirstScanNoInEvent(2), (PerDataType{8, 6}));

  // Save writes version 65 whatever was loaded. The 9 at byte 52 is expected from every format,
  // even where the header ends at byte 48; it equals the scan total at byte 28.
  Bytes expected = StoredStatus(65);
  // The field at byte 48 is taken over from version 65 only, although headers have room for it
  // from version 60.
  if (format < 65) Patch(expected, 48, u16{0});
  // The two event records start at 56 and 56 + 48. Fields their format did not have yet are saved
  // as zeros.
  for (const size_t event : {56, 104}) {
    if (format < 59) Patch(expected, event + 28, u16{0});
    if (format < 62) Patch(expected, event + 32, Bytes(16));
  }
  const auto ptrTarget = MakeStream(Bytes(500, 0xEE));
  ASSERT_OK(ptrStatus->Save(ptrTarget));
  EXPECT_EQ(ContentOf(*ptrTarget), expected);
}

TEST_P(EveryFormat, StatusSWIsStoredOrTakenFromStatus) {
  const Bytes stored = Pack(u16{1}, Bytes(6), u32{8000}, u32{4}, u32{4}, u32{1},  //
                            u32{0}, u32{2}, u32{4}, u32{1}, u16{1}, Bytes(6));
  // The totals and each event's first scans, counts and segment are copied from the status.
  const Bytes derived = Pack(u16{2}, Bytes(6), u32{9000}, u32{9}, u32{7}, u32{3},  //
                             u32{0}, u32{0}, u32{5}, u32{0}, u16{1}, Bytes(6),     //
                             u32{7}, u32{5}, u32{2}, u32{3}, u16{2}, Bytes(6));
  const auto ptrStatusSW = Make<CRawDataStreamStatusSW>();
  const auto ptrStream = MakeStream(stored);
  ASSERT_OK(ptrStatusSW->Load(ptrStream, LoadStatus(StoredStatus(GetParam()))));
  ASSERT_OK(ptrStatusSW->Save(ptrStream));
  // Below version 61 the stream is not used, even when it holds a valid record, and saving
  // replaces it.
  EXPECT_EQ(ContentOf(*ptrStream), GetParam() < 61 ? derived : stored);
}

TEST_P(EveryFormat, EventInformationIsStoredOrOneEventEach) {
  const u16 format = GetParam();
  const Bytes channels = Pack(u16{1}, u16{1}, u32{0}, i64{500}, i64{60}, u16{1}, u16{2}, u32{0}, i64{500}, i64{70});
  // Records grew from 4 to 24 bytes with version 62, when the two masses were added.
  const auto ptrStream = MakeStream(format < 62 ? Hex("0100 0100 0100 0200") : channels);
  const auto ptrEvents = Make<CRawDataStreamEventInformation>();
  ASSERT_OK(ptrEvents->Load(ptrStream, LoadStatus(StoredStatus(format))));
  // Before version 60 the stream is left unread and each event stands alone. Later, both records
  // name SW event 1, as its channels 1 and 2. Without masses they count as SIM, with them as MRM.
  EXPECT_EQ(ptrEvents->GetChannelCount(1), format < 60 ? 1 : 2);
  EXPECT_EQ(ptrEvents->IsSIM(1), format == 60 || format == 61);
  EXPECT_EQ(ptrEvents->IsMRM(1), format >= 62);

  ASSERT_OK(ptrEvents->Save(ptrStream));
  EXPECT_EQ(ContentOf(*ptrStream), format < 60   ? Pack(u16{1}, Bytes(22), u16{2}, Bytes(22))
                                   : format < 62 ? Pack(u16{1}, u16{1}, Bytes(20), u16{1}, u16{2}, Bytes(20))
                                                 : channels);
}

TEST(StatusStream, AnEmptyStreamIsAnEmptyRunWhoseFrequencyFollowsTheMass) {
  const auto ptrStatus = LoadStatus({});
  EXPECT_EQ(ptrStatus->GetFormatVersion(), 65);
  EXPECT_EQ(ptrStatus->GetTotalEvent(), 0);
  // Loading an empty stream counts as loading, so a second load is refused.
  EXPECT_HR(ptrStatus->Load(MakeStream(StoredStatus(65))), S_FALSE);

  // Each limit belongs to the band below it, which is why every pair differs by one.
  const std::pair<i64, int> cases[] = {{2'800'000'000'000, 2},  {2'800'000'000'001, 1},  {11'000'000'000'000, 1},
                                       {11'000'000'000'001, 0}, {40'000'000'000'000, 0}, {40'000'000'000'001, 2}};
  for (const auto& [mz, frequency] : cases) EXPECT_EQ(ptrStatus->GetPulseFrequencyForCompatibility(Nmz(mz)), frequency);
}

TEST(StatusStream, UnknownEventsAndCodesGiveTheDefaults) {
  Bytes stored = StoredStatus(65);
  // Overwrites polarity, acquisition mode, ion mode and auto MS/MS code of event 1 with a code
  // that none of them knows.
  Patch(stored, 56 + 22, u16{9}, u16{9}, u16{9}, u16{9});
  const auto ptrStatus = LoadStatus(stored);
  // Event 1 has the unknown codes. The other numbers name no event, as the run has two.
  for (const int16_t eventNo : std::initializer_list<int16_t>{-1, 0, 1, 3}) {
    EXPECT_EQ(ptrStatus->GetPolarity(eventNo), 0xFFFF);
    EXPECT_EQ(ptrStatus->GetPolarityForCalibration(eventNo), ZERN_POLARITY_POSI);
    EXPECT_EQ(ptrStatus->GetAcqMode(eventNo), 0);
    EXPECT_EQ(ptrStatus->GetIonMode(eventNo), 0xFFFF);
    EXPECT_EQ(ptrStatus->GetAutoMSMSEvent(eventNo), 0xFFFF);
  }
  // The raw value is handed out as stored, without the check that GetIonMode makes.
  EXPECT_EQ(ptrStatus->GetIonModeValue(1), 9);
  EXPECT_EQ(ptrStatus->GetPolarityForCalibration(2), ZERN_POLARITY_NEGA);
  EXPECT_EQ(ptrStatus->GetEventNo(2, 1), 2);
  // The arguments are the segment and the place within it. Segment 2 has one event, so place 2
  // gives -1.
  EXPECT_EQ(ptrStatus->GetEventNo(2, 2), -1);
}

TEST(StatusStream, SpectraAreCountedIntoTheStoredLayout) {
  const auto ptrStatus = Make<CRawDataStreamStatus>();
  ASSERT_OK(ptrStatus->InitialAllocate(2));
  // The scans arrive out of order on purpose, to separate the first to arrive from the lowest, and
  // the latest scan from the latest time.
  ASSERT_OK(ptrStatus->AddStatusData(Spectrum(1, 12, 6000), SpectrumDataType_Centroid));
  ASSERT_OK(ptrStatus->AddStatusData(Spectrum(1, 10, 7000, 3), SpectrumDataType_Centroid));
  EXPECT_EQ(ptrStatus->GetIonMode(1), ZERNSpecChromData::IonMode_Mixed);
  ASSERT_OK(ptrStatus->AddStatusData(Spectrum(1, 11, 5000, 4), SpectrumDataType_Profile));
  // Three refusals: only two events were allocated, the time does not fit a signed 32-bit number,
  // and ion mode 7 is unknown. None may reach the totals below.
  EXPECT_HR(ptrStatus->AddStatusData(Spectrum(3, 13, 8000), SpectrumDataType_Centroid), E_INVALIDARG);
  EXPECT_HR(ptrStatus->AddStatusData(Spectrum(1, 13, 1u << 31), SpectrumDataType_Centroid), E_INVALIDARG);
  EXPECT_HR(ptrStatus->AddStatusData(Spectrum(1, 13, 8000, 7), SpectrumDataType_Centroid), E_INVALIDARG);
  ptrStatus->SetIntegratingRange(1, Nmz(5), Nmz(6));
  ptrStatus->SetInterfaceType(8);
  ASSERT_OK(ptrStatus->NotifyOverflow());
  ASSERT_OK(ptrStatus->UpdateStreamSizeAndCheckSum(777, 0xABCD));

  const auto ptrStream = MakeStream();
  EXPECT_HR(ptrStatus->Load(ptrStream), S_FALSE);
  ASSERT_OK(ptrStatus->Save(ptrStream));
  // The run time is 6000, that of the highest scan 12, and not the largest time 7000.
  const Bytes header = Pack(u16{65}, u8{1}, Bytes(5), uint64_t{777}, u16{0xABCD}, u16{1}, u16{1}, u16{0}, u32{6000},
                            u32{12}, u32{2}, u32{1}, u8{16}, u8{3}, Bytes(6), u16{8}, Bytes(6));
  const Bytes event =
      Pack(u32{11}, u32{10}, u32{50}, u32{2}, u32{1}, u16{1}, u16{1}, u16{2}, u16{4}, u16{1}, u16{0}, i64{5}, i64{6});
  // The second allocated event is saved as zeros, although the header counts one event. This gives
  // 56 + 2 * 48 = 152 bytes.
  EXPECT_EQ(ContentOf(*ptrStream), Pack(header, event, Bytes(48)));
  EXPECT_EQ(ptrStatus->GetStreamSize4Save(), 152u);

  // The words above, without the saved checksum and without bytes that fill no record.
  constexpr u16 kCheckSum = 65 + 1 + 777 + 2 + 6000 + 12 + 3 + 0x0310 + 8 + 94;
  // The 94 is the event record: 11 + 10 + 50 + 2 + 1 + 1 + 1 + 2 + 4 + 1 + 5 + 6. The 2 and the 3
  // join the two ones and the two spectrum counts of the header.
  EXPECT_EQ(ptrStatus->GetCheckSum4Save(), kCheckSum);
  u16 checkSum = 0;
  // 47 bytes are one short of an event record, so they must not count.
  ASSERT_OK(ptrStatus->GetCheckSumInStream(checkSum, MakeStream(Pack(ContentOf(*ptrStream), Bytes(47, 1)))));
  EXPECT_EQ(checkSum, kCheckSum);
}

TEST(StatusStream, AnObjectThatWasNeverFilledDoesNotWipeOutAFile) {
  const auto ptrStream = MakeStream(StoredStatus(60));
  ASSERT_OK(Make<CRawDataStreamStatus>()->Save(ptrStream));
  EXPECT_EQ(ContentOf(*ptrStream), StoredStatus(60));
}

TEST(StatusStream, ALaterMajorVersionAndAFailedReadAreReported) {
  // Byte 3 is the major version, and 1 there is too new. In the next line the 1 sits in byte 2,
  // which does not matter for this, and the missing byte 3 is no error.
  EXPECT_HR(CRawDataStreamStatus::IsSupportedVersion(MakeStream(Hex("4100 00 01"))), STG_E_OLDDLL);
  EXPECT_OK(CRawDataStreamStatus::IsSupportedVersion(MakeStream(Hex("4100 01"))));

  FaultInjector faults;
  const auto ptrStream = faults.Wrap(MakeStream(StoredStatus(65)));
  const auto ptrStatus = Make<CRawDataStreamStatus>();
  u16 formatVer = 0;
  // Each of the first three calls on the stream has to pass its own failure on. A failed load also
  // leaves the object unfilled, or the load after the loop would give S_FALSE.
  for (const uint64_t call : {1, 2, 3}) {
    faults.FailCall(call);
    EXPECT_HR(CRawDataStreamStatus::IsSupportedVersion(ptrStream), STG_E_READFAULT);
    faults.FailCall(call);
    EXPECT_HR(CRawDataStreamStatus::GetOriginalFormatVer(formatVer, ptrStream), STG_E_READFAULT);
    faults.FailCall(call);
    EXPECT_HR(ptrStatus->Load(ptrStream), STG_E_READFAULT);
  }
  // Call 0 never comes, so this disarms the injector.
  faults.FailCall(0);
  ASSERT_OK(ptrStatus->Load(ptrStream));
  EXPECT_EQ(ptrStatus->GetRepeatTime(2), 70u);
}

TEST(StatusSWStream, SpectraAreCountedIntoTheStoredLayout) {
  const auto ptrStatusSW = Make<CRawDataStreamStatusSW>();
  ASSERT_OK(ptrStatusSW->InitialAllocate(2));
  ASSERT_OK(ptrStatusSW->AddStatusData({3, 2, UMsec(900), 9}, SpectrumDataType_Centroid));
  ASSERT_OK(ptrStatusSW->AddStatusData({3, 2, UMsec(700), 7}, SpectrumDataType_Centroid));
  EXPECT_HR(ptrStatusSW->AddStatusData({3, 2, UMsec(700), 0}, SpectrumDataType_Centroid), E_INVALIDARG);

  const auto ptrStream = MakeStream();
  ASSERT_OK(ptrStatusSW->Save(ptrStream));
  // Scan 9 arrived first and is also the highest: it gives the first scan 8, counted from zero,
  // and the time 900. Event 1 saw no spectrum and stays zero.
  EXPECT_EQ(ContentOf(*ptrStream), Pack(u16{2}, Bytes(6), u32{900}, u32{9}, u32{2}, u32{0}, Bytes(24),  //
                                        u32{8}, u32{0}, u32{2}, u32{0}, u16{3}, Bytes(6)));
}

TEST(EventInformationStream, ChannelsFormOneSWEvent) {
  // The place in the list is the FW event number. Records 2 and 3 are channels 1 and 2 of SW event
  // 2, and no record names SW event 3.
  const ZERNEventInformation records[] = {{1, 0}, {2, 1, 0, 500, 60}, {2, 2, 0, 500, 70}, {4, 0}};
  const auto ptrEvents = Make<CRawDataStreamEventInformation>();
  ASSERT_OK(ptrEvents->AddEventInfo(records));
  EXPECT_HR(ptrEvents->Load(MakeStream(), LoadStatus({})), S_FALSE);
  EXPECT_EQ(ptrEvents->GetSWEventInfo(3), SWEventInfo(2, 2));
  // Past the last record a number stands for itself, without a channel.
  EXPECT_EQ(ptrEvents->GetSWEventInfo(5), SWEventInfo(5, 0));

  // SW event 3 lies within the four records but none names it, so it gives {0}. 32767 lies beyond
  // them and maps to itself.
  const std::pair<int16_t, std::vector<int16_t>> cases[] = {{2, {2, 3}}, {3, {0}}, {4, {4}}, {32767, {32767}}};
  std::vector<int16_t> fwEventNos;
  for (const auto& [swEventNo, expected] : cases) {
    ptrEvents->GetFWEventInfo(fwEventNos, swEventNo);
    EXPECT_EQ(fwEventNos, expected);
    EXPECT_EQ(ptrEvents->HasChannel(swEventNo), swEventNo == 2);
  }

  int16_t fwEventNo = 0;
  EXPECT_TRUE(ptrEvents->GetFWEventNo(fwEventNo, 2, 2));
  EXPECT_EQ(fwEventNo, 3);
  EXPECT_FALSE(ptrEvents->GetFWEventNo(fwEventNo, 2, 3));
  // When the channel is not found, the output is still set, to the first FW event of the SW event.
  EXPECT_EQ(fwEventNo, 2);

  fwEventNos.clear();
  EXPECT_FALSE(ptrEvents->GetFWEventNoByTransition(fwEventNos, 2, Nmz(500), Nmz(71)));
  EXPECT_TRUE(ptrEvents->GetFWEventNoByTransition(fwEventNos, 2, Nmz(500), Nmz(70)));
  // The list is not cleared between the two calls, so this is what both together leave in it.
  EXPECT_THAT(fwEventNos, ElementsAre(2, 3));
}

TEST(EventInformationStream, MissingRecordsReadAsZeros) {
  const auto ptrEvents = Make<CRawDataStreamEventInformation>();
  ASSERT_OK(ptrEvents->Load(MakeStream(), LoadStatus(StoredStatus(62))));
  // Event 2 belongs to the run, which has two events, so its missing record gives zeros and not
  // the event's own number.
  EXPECT_EQ(ptrEvents->GetSWEventInfo(2), SWEventInfo(0, 0));
  EXPECT_EQ(ptrEvents->GetSWEventTotalCount(), 0);
}

}  // namespace
}  // namespace ZERN::Test
