/*
 * Checks the streams that store chromatogram values: a total or a base peak for each scan, and
 * sums for each loop. The first kind takes its number of values from a status stream, so that one
 * must be loaded first, and scans are numbered from 1. The sums carry their own header and loop
 * numbers instead. Most tests fill or load a stream, read values back, and compare the saved
 * bytes.
 */
#include "streams/rawdatastreambpc.h"
#include "streams/rawdatastreamcentroidsumtic.h"
#include "streams/rawdatastreamtic.h"
#include "support/faultinjector.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::shared_ptr<std::recursive_mutex> NewLock() { return std::make_shared<std::recursive_mutex>(); }

// The two counts stand at offsets 32 and 36, after a two-byte number and 30 filler bytes.
std::shared_ptr<CRawDataStreamStatus> StatusCounting(uint32_t centroidSpectra, uint32_t profileSpectra) {
  auto ptrStatus = std::make_shared<CRawDataStreamStatus>(NewLock());
  EXPECT_OK(ptrStatus->Load(MakeStream(Pack(uint16_t{65}, Bytes(30), centroidSpectra, profileSpectra))));
  return ptrStatus;
}

// The target starts longer than anything saved here, so a Save that didn't cut the stream would
// leave a tail of 0xEE.
Bytes SavedOverOldContent(CRawDataStream& stream) {
  const auto ptrTarget = MakeStream(Bytes(100, 0xEE));
  EXPECT_OK(stream.Save(ptrTarget));
  return ContentOf(*ptrTarget);
}

TEST(TICStream, FillsGapsWithZerosAndOverwrites) {
  CRawDataStreamCentroidTIC tic(NewLock());
  EXPECT_HR(tic.AddIntensity(0, 1), E_INVALIDARG);
  // Adding scan 3 first creates scans 1 and 2 with 0. The value needs more than 32 bits, to show
  // that none are lost.
  EXPECT_OK(tic.AddIntensity(3, 0x100000007));
  EXPECT_OK(tic.AddIntensity(2, 4));
  EXPECT_OK(tic.AddIntensity(2, 5));
  // With values already added, Load does nothing and reports S_FALSE, so the stored stream can't
  // replace them.
  EXPECT_HR(tic.Load(MakeStream(), StatusCounting(0, 0)), S_FALSE);

  uint64_t value = 99;
  EXPECT_HR(tic.GetIntensity(value, 0), S_FALSE);
  EXPECT_HR(tic.GetIntensity(value, 4), S_FALSE);
  EXPECT_EQ(value, 99U);
  EXPECT_OK(tic.GetIntensity(value, 3));
  EXPECT_EQ(value, 0x100000007U);
  EXPECT_EQ(SavedOverOldContent(tic), Hex("0000000000000000 0500000000000000 0700000001000000"));
  // The checksum adds 32-bit halves: 5 + 7 + 1, the last from the upper half of 0x100000007.
  EXPECT_EQ(tic.GetCheckSum4Save(), 13);
}

TEST(TICStream, HasAsManyValuesAsStatusCountsSpectraOfItsType) {
  const auto ptrStored = MakeStream(Pack(uint64_t{10}, uint64_t{20}));
  // One count is smaller than the two stored values and the other far larger. The first hides the
  // second value; the second makes the absent values read as 0 with success.
  const auto ptrStatus = StatusCounting(1, UINT32_MAX);
  CRawDataStreamCentroidTIC centroid(NewLock());
  CRawDataStreamProfileTIC profile(NewLock());
  EXPECT_HR(centroid.Load(ptrStored, nullptr), E_INVALIDARG);
  ASSERT_OK(centroid.Load(ptrStored, ptrStatus));
  // The same stream is loaded twice without a rewind in between, so Load itself must start at the
  // beginning.
  ASSERT_OK(profile.Load(ptrStored, ptrStatus));

  uint64_t value = 0;
  EXPECT_HR(centroid.GetIntensity(value, 2), S_FALSE);
  EXPECT_OK(profile.GetIntensity(value, 2));
  EXPECT_EQ(value, 20U);
  EXPECT_OK(profile.GetIntensity(value, UINT32_MAX));
  EXPECT_EQ(value, 0U);

  profile.Initialize();
  EXPECT_HR(profile.GetIntensity(value, 1), S_FALSE);
}

TEST(BPCStream, StoresTofAndIntensity) {
  // A value takes 16 bytes: TOF, a 32-bit intensity and four zero bytes. The first 16 bytes are
  // scan 1, which was never added.
  const Bytes stored = Pack(Bytes(16), Hex("0807060504030201 2c010000 00000000"));
  CRawDataStreamProfileBPC written(NewLock());
  EXPECT_HR(written.AddBPCData(0, {}), E_INVALIDARG);
  EXPECT_OK(written.AddBPCData(2, {Tof(0x0102030405060708), 300}));
  EXPECT_EQ(SavedOverOldContent(written), stored);

  CRawDataStreamCentroidBPC loaded(NewLock());
  ASSERT_OK(loaded.Load(MakeStream(Pack(stored, Hex("0000000000000000 fbffffff 00000000"))), StatusCounting(3, 0)));
  int32_t intensity = 0;
  EXPECT_OK(loaded.GetIntensity(intensity, 2));
  EXPECT_EQ(intensity, 300);
  EXPECT_OK(loaded.GetIntensity(intensity, 3));
  EXPECT_EQ(intensity, -5);
  EXPECT_HR(loaded.GetIntensity(intensity, 4), S_FALSE);
}

TEST(ChromatogramStreams, AValueThatTheStreamCutsShortKeepsTheBytesThatItHas) {
  // The second total has 3 of its 8 bytes and reads as 0x020107, the missing high bytes being 0.
  // In the base peaks below, 2c01 gives 0x012C = 300. A third value has no bytes at all and reads
  // as 0.
  const Bytes tics = Hex("0a00000000000000 070102");
  const Bytes bpcs = Hex("0000000000000000 00000000 00000000 0807060504030201 2c01");
  CRawDataStreamCentroidTIC tic(NewLock());
  CRawDataStreamCentroidBPC bpc(NewLock());
  ASSERT_OK(tic.Load(MakeStream(tics), StatusCounting(3, 0)));
  ASSERT_OK(bpc.Load(MakeStream(bpcs), StatusCounting(3, 0)));

  uint64_t value = 0;
  int32_t intensity = 0;
  EXPECT_OK(tic.GetIntensity(value, 2));
  EXPECT_EQ(value, 0x020107U);
  EXPECT_OK(bpc.GetIntensity(intensity, 2));
  EXPECT_EQ(intensity, 300);
  EXPECT_OK(tic.GetIntensity(value, 3));
  EXPECT_EQ(value, 0U);
}

TEST(ChromatogramStreams, AFailedReadIsLoggedUnderLoad) {
  FaultInjector faults;
  const LogCapture log;
  CRawDataStreamProfileBPC bpc(NewLock());
  // The failure is injected into the third call on the wrapped stream; Load must hand that code on
  // unchanged and log it.
  faults.FailCall(3);
  EXPECT_HR(bpc.Load(faults.Wrap(MakeStream(Bytes(16))), StatusCounting(0, 1)), STG_E_READFAULT);
  EXPECT_THAT(log.Text(), HasSubstr(") : CRawDataStreamSpectrumValues::Load : 1 :     [Read(buffer, ptrIStream)] = "));
}

// Entries hold a time, a loop number and a total. The second entry for loop 1 adds 5 + 6 = 11 and
// moves its time from 10 to 16, although a higher loop came between. Loops 2 and 0 have no entry
// and lie below the highest one, so they are refused.
TEST(SumTICStream, SumsEachLoopAndRefusesOneThatWasSkipped) {
  const auto ptrStream = MakeStream();
  CRawDataStreamCentroidSumTIC sums(NewLock());
  sums.SetSumTICRepeatTime(200);
  EXPECT_OK(sums.SetTICData(ptrStream, {10, 1, 5}));
  EXPECT_OK(sums.SetTICData(ptrStream, {32, UINT32_MAX, 9}));
  EXPECT_OK(sums.SetTICData(ptrStream, {16, 1, 6}));
  EXPECT_HR(sums.SetTICData(ptrStream, {20, 2, 1}), E_UNEXPECTED);
  EXPECT_HR(sums.SetTICData(ptrStream, {20, 0, 1}), E_UNEXPECTED);
  EXPECT_HR(sums.Load(ptrStream), S_FALSE);
  {
    const LogCapture log;
    EXPECT_HR(sums.Save(nullptr), E_INVALIDARG);
    EXPECT_THAT(log.Text(),
                HasSubstr(") : CRawDataStreamCentroidSumTIC::Save : 1 : Invalid argument. : [ptrIStream != 0]"));
  }

  EXPECT_EQ(SavedOverOldContent(sums), Hex("c8000000 00000000"
                                           "10000000 01000000 0b00000000000000"
                                           "20000000 ffffffff 0900000000000000"));
  // 8 bytes of header and two entries of 16 bytes.
  EXPECT_EQ(sums.GetStreamSize4Save(), 40U);
  EXPECT_EQ(sums.GetCheckSum4Save(), 200 + 16 + 1 + 11 + 32 - 2 + 9);
}

TEST(SumTICStream, FallsToZeroOverMissingLoops) {
  CRawDataStreamCentroidSumTIC sums(NewLock());
  // The repeat time and a zero make up the header; four entries follow, and the 5 bytes at the end
  // are too few for another and are ignored.
  ASSERT_OK(sums.Load(MakeStream(Pack(50U, 0U, 1000, 1U, uint64_t{7}, 2000, 2U, uint64_t{8}, 5000, 5U, uint64_t{9},  //
                                      6000, 5U, uint64_t{1}, Bytes(5)))));
  EXPECT_EQ(sums.GetSumTICRepeatTime(), 50U);

  std::vector<SumTICInfo> data;
  EXPECT_OK(sums.GetData(data, 0, 2000));
  // Loops 3 and 4 are missing, so zeros at 2500 and 4500 bring the curve down between 2000 and
  // 5000. They are added although they lie beyond the requested end.
  EXPECT_THAT(data, ElementsAre(SumTICInfo{1000, 1, 7}, SumTICInfo{2000, 2, 8}, SumTICInfo{2500}, SumTICInfo{4500}));
  EXPECT_OK(sums.GetData(data, 5000, 9000));
  EXPECT_THAT(data, ElementsAre(SumTICInfo{5000, 5, 9}, SumTICInfo{6000, 5, 1}));

  // The start must lie before the end, so an empty range is an error and not merely without data.
  EXPECT_HR(sums.GetData(data, 2000, 2000), E_INVALIDARG);
  EXPECT_HR(sums.GetData(data, 0, 999), S_FALSE);
  // S_FALSE doesn't tell what became of the output: a range before the first entry keeps the old
  // content, one inside a gap clears it.
  EXPECT_EQ(data.size(), 2U);
  EXPECT_HR(sums.GetData(data, 2001, 4999), S_FALSE);
  EXPECT_TRUE(data.empty());
}

// 7 bytes are one short of the header. Load still succeeds with the default repeat time of 100,
// and saving would write just a header.
TEST(SumTICStream, WithoutAWholeHeaderLoadsEmpty) {
  for (const size_t size : {0, 7}) {
    CRawDataStreamCentroidSumTIC sums(NewLock());
    EXPECT_OK(sums.Load(MakeStream(Bytes(size, 1))));
    EXPECT_EQ(sums.GetSumTICRepeatTime(), 100U);
    EXPECT_EQ(sums.GetStreamSize4Save(), 8U);
  }
}

}  // namespace
}  // namespace ZERN::Test
