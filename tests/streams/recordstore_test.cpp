/*
 * Checks the layer under the record streams: whole-stream reads and writes, a vector that reads
 * its records from a stream until they are cached, and the checksum and version lookup shared by
 * the streams. FaultInjector wraps a stream and makes one chosen call fail, counted from the
 * latest FailCall, so every fault is armed just before the call it is meant for.
 */
#include "streams/rawdatastream.h"
#include "streams/streambackedvector.h"
#include "support/faultinjector.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

namespace helper = COMHelper::IStreamHelper;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(IStreamHelper, FailuresAndShortTransfersAreNeverSuccess) {
  FaultInjector faults;
  const CComPtr<IStream> ptrStream = faults.Wrap(MakeStream(Hex("0100 0200")));
  std::vector<uint16_t> values;
  const LogCapture log;

  faults.FailCall(1);
  // ReadAll makes three calls: Stat, Seek and Read. FailCall(1), (2) and (3) hit them in that
  // order.
  EXPECT_HR(helper::ReadAll(*ptrStream, values), STG_E_READFAULT) << "a failed Stat is not an empty stream";
  faults.FailCall(2);
  EXPECT_HR(helper::ReadAll(*ptrStream, values), STG_E_READFAULT);
  EXPECT_THAT(log.Text(), ContainsRegex("SeekToHead : .*ReadFromHead : .*IStreamHelper::ReadAll : "));
  faults.FailCall(3, FaultInjector::kShortTransfer);
  EXPECT_HR(helper::ReadAll(*ptrStream, values), E_FAIL);
  faults.FailCall(1, FaultInjector::kShortTransfer);
  EXPECT_HR(helper::Write(*ptrStream, Hex("0300")), STG_E_MEDIUMFULL);

  std::vector<uint64_t> tooWide = {7};
  // The stream's length is no multiple of eight, so the check fails before the vector is touched
  // and the 7 survives.
  EXPECT_HR(helper::ReadAll(*ptrStream, tooWide), E_UNEXPECTED);
  EXPECT_THAT(tooWide, ElementsAre(7));
  EXPECT_THAT(log.Text(), HasSubstr("[streamSize % sizeof(value_type) == 0] is false."));
}

TEST(StreamBackedVector, WritesKeepEarlierRecordsAndSavingCutsTheTarget) {
  StreamBackedVector<uint16_t> records;
  const CComPtr<IStream> ptrTarget = MakeStream(Bytes(100, 0xEE));
  records.Assign({1, 2});
  records.Append(3);
  // Writing past the end grows the vector. Records 3 and 4 become zeros.
  records.SetAt(5, 6);
  records.SetAt(0, 9);
  EXPECT_EQ(records.GetCount(), 6);
  EXPECT_EQ(records.GetAt(1), 2);
  ASSERT_OK(records.AssignTo(*ptrTarget));
  EXPECT_EQ(ContentOf(*ptrTarget), Hex("0900 0200 0300 0000 0000 0600"));

  records.Attach(ptrTarget);
  records.Append(7);
  // Source and target are now the same stream, so the old records must be read before the target
  // is cut or overwritten.
  ASSERT_OK(records.AssignTo(*ptrTarget));
  EXPECT_EQ(ContentOf(*ptrTarget), Hex("0900 0200 0300 0000 0000 0600 0700")) << "saved onto itself";

  records.Reset();
  // After Reset an empty vector is a real value, and saving it empties the target.
  ASSERT_OK(records.AssignTo(*ptrTarget));
  EXPECT_EQ(ContentOf(*ptrTarget), Bytes());
}

TEST(StreamBackedVector, ACachedStreamIsNotAskedAgain) {
  FaultInjector faults;
  StreamBackedVector<uint16_t> records;
  records.Attach(faults.Wrap(MakeStream(Hex("0100 0200"))));
  faults.FailCall(1);
  EXPECT_THROW(records.GetAt(1), COleException);

  ASSERT_OK(records.Cache());
  // The armed fault is never reached, because count and record both come from memory.
  faults.FailCall(1);
  EXPECT_EQ(records.GetAt(records.GetCount() - 1), 2);

  records.Attach(MakeStream(Hex("0100 02")));
  // Three bytes hold one whole record. GetCount ignores the odd byte, but Cache refuses it.
  EXPECT_EQ(records.GetCount(), 1);
  EXPECT_HR(records.Cache(), E_FAIL);
}

TEST(RawDataStream, ChecksumsWrapAndIgnoreAnOddByte) {
  // Words are little-endian: 01 02 gives 0x0201, and 03 has no partner.
  EXPECT_EQ(CRawDataStream::CalculateCheckSum(Hex("01 02 03")), 0x0201);
  // 0xFFFF + 2 is 0x10001, of which the low 16 bits are kept.
  EXPECT_EQ(CRawDataStream::CalculateCheckSum(Hex("FFFF 0200")), 1);
}

TEST(RawDataStream, TheFormatVersionSelectsTheLayout) {
  constexpr uint16_t kThresholds[] = {0, 60, 61, 65};
  // The layout is the number of thresholds not above the format: 64 passes 0, 60 and 61, which
  // gives 3.
  for (const auto& [format, layout] : {std::pair{59, 1}, {60, 2}, {64, 3}, {65, 4}, {70, 4}})
    EXPECT_EQ(CRawDataStream::GetStructVersion(kThresholds, static_cast<uint16_t>(format)), layout);
  EXPECT_EQ(CRawDataStream::GetStructVersion(std::span(kThresholds).subspan(1), 59), 0);
}

}  // namespace
}  // namespace ZERN::Test
