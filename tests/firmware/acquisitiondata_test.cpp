/*
 * Checks how blocks of bytes from the firmware are read as acquisition data: the head fields, then
 * centroids, Q1 scans and profiles. The tests build a block with FirmwareBlock, change bytes with
 * Patch where needed, and make a data object from it. PointsOf and SumOf call the object and
 * return its outputs. The later tests cut blocks short or give them false counts, and check both
 * the error codes and the log.
 */
#include "fixtures/firmwarescan.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The defaults are deliberately not the cleared values: a call that forgets to reset an output
// leaves a 9 or a true behind for the test to find.
struct Points {
  HRESULT hr = S_OK;
  std::vector<int64_t> tofs;
  std::vector<uint32_t> intensities = {9};
  bool saturated = true;
  uint32_t counter = 9;
};

// A repeat time of 0 asks for the intensities as they were acquired. The TOF list starts with one
// element for the same reason as the defaults of Points.
Points PointsOf(const AcquisitionDataPtr& ptrData, uint32_t repeatTime = 0) {
  Points points;
  std::vector<Tof> tofs(1);
  points.hr = ptrData->GetSpectrumData(tofs, points.intensities, points.saturated, points.counter, repeatTime);
  for (const Tof tof : tofs) points.tofs.push_back(tof.value());
  return points;
}

uint64_t SumOf(const AcquisitionDataPtr& ptrData, int64_t startTof, int64_t endTof) {
  // Starting at 9 shows that the call sets the sum and does not add to it.
  uint64_t sum = 9;
  EXPECT_OK(ptrData->GetIntensityInTofRange(sum, Tof(startTof), Tof(endTof)));
  return sum;
}

Bytes Q1NarrowBlock() {
  Bytes block = FirmwareBlock({.mode = SPEC_ACQ_MODE_Q1_NARROW});
  // The body starts at 216 with the first TOF, the step, the number of points and their
  // intensities. It takes 32 bytes, so the whole block has 248. The step has its top bit set and
  // would turn negative if it were read as signed.
  Patch(block, 216, int64_t{1000}, uint32_t{0x80000000}, uint32_t{2}, uint64_t{5}, uint64_t{6});
  return block;
}

Bytes Q1WideBlock() {
  Bytes block = FirmwareBlock({.mode = SPEC_ACQ_MODE_Q1_WIDE});
  Patch(block, 216, int64_t{1000}, uint64_t{7});
  return block;
}

TEST(AcquisitionData, ReadsEachFieldOfTheHeadAtItsOffset) {
  Bytes block(216);
  // Each 4-byte word holds its own offset, so a wrong value names the place it was read from. The
  // loop stops before 212, where the count of peaks stays 0 and the block is complete without a
  // body.
  for (uint32_t offset = 0; offset < 212; offset += 4) Patch(block, offset, offset);
  Patch(block, 80, uint8_t{1});
  // From the low end the groups are a flag of 1 bit, then 133 in 8 bits, 9 in 4 bits and 4099 in
  // 13 bits. Each number has its top bit set, so a signed or too narrow field would show. The six
  // bits above are set as well and must not leak into the index.
  Patch(block, 88, uint32_t{0b111111'1000000000011'1001'10000101'1});
  Patch(block, 64, uint32_t{SPEC_ACQ_MODE_SIM});
  // A zero in the second place ends the precursor list, so just the m/z at 104 comes back. The
  // intensities have no such end and all four are returned.
  Patch(block, 112, int64_t{0});
  // An 8-byte field covers two of the words, with the lower one first: at 176 it reads 176 + (180
  // << 32).
  const auto wide = [](int64_t offset) { return offset + ((offset + 4) << 32); };

  const AcquisitionDataPtr ptr = MakeCentroidData(block);
  EXPECT_THAT(
      (std::vector<int64_t>{ptr->GetLoopNo(), ptr->GetLoopTime().value(), ptr->GetRetentionTime().value(),
                            ptr->GetEventNo(), ptr->GetScanNo(), ptr->GetRawHeadValue40(), ptr->GetRawHeadValue44(),
                            ptr->GetStartTofProfile().value(), ptr->GetEndTofProfile().value(), ptr->GetIonMode(),
                            ptr->GetPolarity(), ptr->GetAutoMsmsEvent(), ptr->GetCompressMode(),
                            ptr->GetProgressCount(), ptr->GetRepeatTime()}),
      ElementsAre(8, 12, 16, 20, 28, 40, 44, 48, 52, 56, 60, 68, 76, 96, 208));
  EXPECT_THAT(
      (std::vector{ptr->GetExtendedValue(), ptr->GetTIC(), ptr->GetBasePeakIntensity(), ptr->GetBasePeakTof().value()}),
      ElementsAre(wide(176), wide(184), wide(192), wide(200)));
  EXPECT_THAT((std::vector{ptr->GetChargeState(), ptr->GetSelectMethod(), ptr->GetSelectIndex()}),
              ElementsAre(133, 9, 4099));
  EXPECT_TRUE(ptr->IsMonoIsotopic() && ptr->IsSaturated() && ptr->IsSIMMode());
  EXPECT_FALSE(ptr->IsScanMode() || ptr->IsMRMMode() || ptr->IsDataTypeProfile());

  // The two old entries have to be replaced, not added to.
  std::vector<int64_t> mzs = {9, 9};
  ptr->GetPrecursorMzList(mzs);
  EXPECT_THAT(mzs, ElementsAre(wide(104)));
  std::vector<uint64_t> intensities;
  ptr->GetPrecursorIntensityList(intensities);
  EXPECT_THAT(intensities, ElementsAre(wide(136), wide(144), wide(152), wide(160)));
}

TEST(AcquiredCentroids, SumsThePeaksInsideATofRange) {
  const AcquisitionDataPtr ptrData = MakeAcquisitionData({.peaks = {{10, 1}, {20, 2}, {30, 4}}});
  // Both ends belong to the range: 20 to 30 gives 2 + 4 = 6, and 10 to 10 gives 1. A range whose
  // end comes before its start is empty and gives 0.
  const std::array<int64_t, 3> cases[] = {{20, 30, 6}, {21, 29, 0}, {0, 100, 7}, {31, 40, 0}, {10, 10, 1}, {30, 10, 0}};
  for (const auto& [start, end, sum] : cases) EXPECT_EQ(SumOf(ptrData, start, end), sum) << start << " to " << end;
}

TEST(AcquiredCentroids, AreStoredAsTofsAndThenSaturatedIntensities) {
  const Bytes block = FirmwareBlock({.peaks = {{0x0102030405, 0x0607}, {0x1112131415, 0x100000001}}});
  Bytes data;
  EXPECT_OK(MakeCentroidData(block)->GetSpectrumData4RawData(data));
  // The TOFs all come first, then the intensities, low byte first. The second intensity,
  // 0x100000001, does not fit in 4 bytes and becomes the largest value, where cutting it off would
  // leave 1.
  EXPECT_EQ(data, Hex("0504030201000000 1514131211000000 07060000 ffffffff"));
  // The intensities now take 2 bytes and the TOFs 4. A TOF is not saturated like an intensity: it
  // keeps its low bytes, so 0x0102030405 loses its leading 01.
  EXPECT_OK(MakeCentroidData(block, 2, 4)->GetSpectrumData4RawData(data));
  EXPECT_EQ(data, Hex("05040302 15141312 0706 ffff"));
  // A scan without peaks succeeds, and has to clear the bytes left from the call above.
  EXPECT_OK(MakeAcquisitionData({})->GetSpectrumData4RawData(data));
  EXPECT_EQ(data, Bytes());

  // A width of 9 bytes is refused for the intensities and, in the next call, for the TOFs.
  EXPECT_HR(MakeCentroidData(block, 9)->GetSpectrumData4RawData(data), E_INVALIDARG);
  EXPECT_HR(MakeCentroidData(block, 4, 9)->GetSpectrumData4RawData(data), E_INVALIDARG);
}

TEST(AcquiredCentroids, AreScaledToTheRepeatTimeAskedFor) {
  FirmwareScan scan = {.counter = 41, .saturated = true, .peaks = {{10, 3}, {10, 5'000'000'000}}};
  const Points points = PointsOf(MakeAcquisitionData(scan));
  EXPECT_OK(points.hr);
  // Equal TOFs are in order; a spectrum fails only when a TOF falls.
  EXPECT_THAT(points.tofs, ElementsAre(10, 10));
  // The limit is the largest signed 32-bit value, although the list itself is unsigned.
  EXPECT_THAT(points.intensities, ElementsAre(3, 0x7FFFFFFF));
  EXPECT_TRUE(points.saturated);
  EXPECT_EQ(points.counter, 41U);

  // The scan was acquired with a repeat time of 100, so 3 becomes 3 * 50 / 100 = 1.5 and is
  // rounded to 2. With a repeat time of 0 there is nothing to divide by, and below the 3 stays as
  // it is.
  EXPECT_EQ(PointsOf(MakeAcquisitionData(scan), 50).intensities[0], 2U);
  scan.repeat = 0;
  EXPECT_EQ(PointsOf(MakeAcquisitionData(scan), 50).intensities[0], 3U);
}

TEST(AcquiredCentroids, AFallingTofFailsAndLogsThePeaks) {
  const LogCapture log;
  const Points points = PointsOf(MakeAcquisitionData({.peaks = {{10, 1}, {30, 2}, {20, 3}}}));
  EXPECT_HR(points.hr, E_UNEXPECTED);
  // Reading stops at the falling peak. The two TOFs before it are already in the list, and the
  // third place keeps its 0.
  EXPECT_THAT(points.tofs, ElementsAre(10, 30, 0));
  // The log names the index where the order breaks and lists the peaks as index, TOF and
  // intensity, separated by tabs.
  EXPECT_THAT(log.Text(), testing::AllOf(HasSubstr("current index : 2"), HasSubstr("2\t20\t3")));
  EXPECT_THAT(log.Text(), HasSubstr(") : CZERNAcquisitionCentroidData::GetSpectrumData : 1 : dataPoint : 3\n"));
  // The entry has to appear under the public method, not under the helper that writes it.
  EXPECT_THAT(log.Text(), Not(HasSubstr("LogPeaksOutOfOrder")));
}

TEST(AcquiredCentroids, Q1ScansHavePointsButNoStoredForm) {
  const AcquisitionDataPtr ptrNarrow = MakeCentroidData(Q1NarrowBlock());
  EXPECT_THAT(PointsOf(ptrNarrow).tofs, ElementsAre(1000, 1000 + 0x80000000L));
  EXPECT_THAT(PointsOf(ptrNarrow, 200).intensities, ElementsAre(10, 12));
  // Starting at 1001 leaves out the first point with its 5. The end is the largest possible TOF,
  // so the range check must not add anything to it.
  EXPECT_EQ(SumOf(ptrNarrow, 1001, INT64_MAX), 6U);

  const AcquisitionDataPtr ptrWide = MakeCentroidData(Q1WideBlock());
  EXPECT_THAT(PointsOf(ptrWide).intensities, ElementsAre(7));
  EXPECT_EQ(SumOf(ptrWide, 1000, 1000), 7U);

  for (const AcquisitionDataPtr& ptrData : {ptrNarrow, ptrWide}) {
    Bytes data;
    EXPECT_FALSE(ptrData->IsEmptySpectrum());
    EXPECT_HR(ptrData->GetSpectrumData4RawData(data), E_UNEXPECTED);
  }
}

TEST(AcquisitionData, NoPointsIsSFalseWithClearedOutputs) {
  // Three ways to have no points: no peaks, a mode whose peaks are not read, and a profile without
  // samples. Mode 6 also reports a repeat time of 0, where the others give their 100.
  const FirmwareScan scans[] = {{}, {.mode = 6, .peaks = {{1, 1}}}, {.profile = FirmwareProfile()}};
  for (FirmwareScan scan : scans) {
    // The scan carries a counter and the saturated flag, so the test shows that S_FALSE clears
    // them and doesn't pass them on.
    scan.counter = 5;
    scan.saturated = true;
    const AcquisitionDataPtr ptrData = MakeAcquisitionData(scan);
    const Points points = PointsOf(ptrData);
    EXPECT_HR(points.hr, S_FALSE);
    EXPECT_TRUE(ptrData->IsEmptySpectrum() && points.tofs.empty() && points.intensities.empty());
    EXPECT_FALSE(points.saturated || points.counter != 0);
    EXPECT_EQ(ptrData->GetRepeatTime(), scan.mode == 6 ? 0U : 100U);
  }
}

TEST(AcquiredProfile, DecodesAndScalesItsSamples) {
  Bytes block = FirmwareBlock({.counter = 7, .profile = FirmwareProfile{3, {4, 0, 65535}}});
  const AcquisitionDataPtr ptrData = MakeProfileData(block);
  const Points points = PointsOf(ptrData, 200);
  ASSERT_OK(points.hr);
  // The three samples given are filled up to a stretch of 512 points.
  ASSERT_EQ(points.tofs.size(), 512U);
  // Samples lie 2^32 apart and a stretch covers 512 of them, which is 2^41. Point 2 of stretch 3
  // is therefore sample 3 * 512 + 2 = 1538.
  EXPECT_EQ(points.tofs[2], (int64_t{3} << 41) + (int64_t{2} << 32));
  // Going from repeat time 100 to 200 doubles the samples. 65535 becomes 131070, which no longer
  // fits the 16 bits it fitted before.
  EXPECT_THAT(std::span(points.intensities).first(4), ElementsAre(8, 0, 131070, 0));
  EXPECT_EQ(points.counter, 7U);

  Bytes data;
  EXPECT_OK(ptrData->GetSpectrumData4RawData(data));
  // The stored form is the body of the block byte for byte, without decoding or scaling.
  EXPECT_EQ(data, Bytes(block.begin() + 216, block.end()));
  uint64_t sum = 0;
  EXPECT_HR(ptrData->GetIntensityInTofRange(sum, Tof(0), Tof(1)), E_NOTIMPL);

  // The low 16 bits of 0x10000 are 0, so it is refused only if the whole 32-bit field is checked.
  for (const uint32_t compressMode : {2, 3, 0x10000}) {
    const LogCapture log;
    Patch(block, 76, compressMode);
    EXPECT_HR(PointsOf(MakeProfileData(block)).hr, E_FAIL);
    EXPECT_THAT(log.Text(),
                HasSubstr(") : CZERNAcquisitionProfileData::GetSpectrumData : 1 :     [E_FAIL] = [0x80004005]"));
  }
}

TEST(AcquisitionData, ABlockCutAnywhereYieldsNoData) {
  // Damaged data has to fail in each operation and must not pass for empty, or a cut block would
  // look like a scan without peaks. The sum is checked just for failure, because a profile does
  // not support it at all.
  const auto expectDamaged = [](const AcquisitionDataPtr& ptrData) {
    Bytes data;
    uint64_t sum = 0;
    EXPECT_HR(PointsOf(ptrData).hr, E_UNEXPECTED);
    EXPECT_HR(ptrData->GetSpectrumData4RawData(data), E_UNEXPECTED);
    EXPECT_TRUE(FAILED(ptrData->GetIntensityInTofRange(sum, Tof(0), Tof(INT64_MAX))));
    EXPECT_FALSE(ptrData->IsEmptySpectrum());
  };
  for (const Bytes& block : {FirmwareBlock({.peaks = {{1, 1}, {2, 2}}}), Q1NarrowBlock(), Q1WideBlock()})
    for (size_t size = 0; size < block.size(); ++size) expectDamaged(MakeCentroidData(ByteSpan(block).first(size)));
  const Bytes profile = FirmwareBlock({.profile = FirmwareProfile{0, {1}}});
  for (size_t size = 0; size < profile.size(); ++size) expectDamaged(MakeProfileData(ByteSpan(profile).first(size)));

  Bytes wrapping = FirmwareBlock({.peaks = {{1, 1}}});
  // The block really holds one peak of 16 bytes, so a size worked out in 32 bits would match it
  // exactly and the huge count would be believed.
  Patch(wrapping, 212, uint32_t{0x10000001});  // Times 16 it is 16 in 32 bits.
  expectDamaged(MakeCentroidData(wrapping));
}

TEST(AcquisitionData, ACutBlockIsLoggedWithItsCountUnderTheOperationsThatFindIt) {
  // In Shift-JIS: "The byte size of the file data".
  const std::string fileDataSize =
      "\x83\x74\x83\x40\x83\x43\x83\x8B\x83\x66\x81\x5B\x83\x5E\x82\xCC\x83\x6F\x83\x43\x83\x67\x83\x54\x83\x43\x83"
      "\x59";
  Bytes profile = FirmwareBlock({.profile = FirmwareProfile{0, {1}}});
  // The count now promises 3 bytes after the 216 of the head, 219 in total, of which the case
  // below passes 218.
  Patch(profile, 212, uint32_t{3});

  const struct {
    Bytes block;
    size_t size;
    bool isProfile;
    uint64_t announced;
    std::string count;  // empty where the count is not received
  } cases[] = {
      {FirmwareBlock({.peaks = {{1, 1}, {2, 2}}}), 247, false, 248, "centroid peak number = 2"},
      {Q1NarrowBlock(), 247, false, 248, "q1 narrow data point number = 2"},
      {FirmwareBlock({.peaks = {{1, 1}}}), 100, false, 208, ""},
      {profile, 218, true, 219, fileDataSize + " 3 bytes."},
  };
  for (const auto& [block, size, isProfile, announced, count] : cases) {
    // The capture starts before the data object is made, so that it also holds what is logged
    // while the block is checked.
    const LogCapture log;
    const AcquisitionDataPtr ptrData =
        isProfile ? MakeProfileData(ByteSpan(block).first(size)) : MakeCentroidData(ByteSpan(block).first(size));
    EXPECT_HR(PointsOf(ptrData).hr, E_UNEXPECTED);

    const std::string holder =
        isProfile ? ") : CZERNAcqProfileData::ValidateDataSize : 1 : " : ") : CZERNAcqData::ValidateDataSize : 1 : ";
    const std::string operation = isProfile ? ") : CZERNAcquisitionProfileData::GetSpectrumData : 1 : "
                                            : ") : CZERNAcquisitionCentroidData::GetSpectrumData : 1 : ";
    const std::string pointer = isProfile ? "m_pProfileData" : "m_pCentroidData";
    // In Shift-JIS: "... size received N bytes, size that the members give M bytes."
    EXPECT_THAT(log.Text(), HasSubstr(holder + "FW\x82\xA9"));
    EXPECT_THAT(log.Text(), HasSubstr("\x83\x59 " + std::to_string(size) + " bytes, \x83\x81"));
    EXPECT_THAT(log.Text(), HasSubstr("\x83\x59 " + std::to_string(announced) + " bytes.\n"));
    if (count.empty())
      EXPECT_THAT(log.Text(), Not(HasSubstr("number =")));
    else
      EXPECT_THAT(log.Text(), HasSubstr(holder + count + "\n"));
    // The size check leaves the pointer to the data null. The operation then finds that and logs
    // it under its own name.
    EXPECT_THAT(log.Text(), HasSubstr(operation + "Invariant violation. : [" + pointer + " != 0] is false.\n"));
  }
}

}  // namespace
}  // namespace ZERN::Test
