/*
 * Checks the decoders that turn a block of profile bytes into points, for plain samples and for
 * run-length words. CZERNProfileDataFWCreator picks a decoder by mode; the decoder skips the block
 * header, reads little-endian values and places them on the TOF axis. Results go to a spectrum or
 * to a pair of arrays, through stores that are also tested alone. Positions are written in
 * samples, by the helpers of the fixture.
 */
#include "profileaxisfixture.h"
#include "spectrum/zernprofiledataarraystore.h"
#include "spectrum/zernprofiledatafwcreator.h"
#include "spectrum/zernprofiledatamassspecstore.h"
#include "support/testbytes.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

constexpr uint16_t kPlain = 0;
constexpr uint16_t kRuns = 1;

// The axis ends at `count` base samples, which with decimation is less than `count` samples need.
// An unknown mode gives a null pointer, so callers must check before decoding.
std::shared_ptr<IZERNProfileDataFW> MakeDecoder(uint16_t mode, uint32_t width, const Bytes& block, uint32_t count,
                                                const ProfileDecimationList& decimationList = {}) {
  return CZERNProfileDataFWCreator(width, block.data(), static_cast<uint32_t>(block.size()), At(0), At(count),
                                   kProfileBaseInterval, count, decimationList)
      .Create(mode);
}

// In run mode the top bit of a word marks a run, the low byte counts the samples after the first,
// and the bits between hold the intensity. 0x8305 is thus intensity 3 from sample 0 to 5. With the
// top bit clear, the low byte plus one full-width literals follow: 0x0002 announces three.
// Adjoining runs of equal intensity become one, but a literal between them keeps its own point and
// stops this.
TEST(ProfileDecoding, DecodesEveryEncodingAndWidth) {
  const struct {
    const char* name;
    uint16_t mode;
    uint32_t width;
    const char* samples;
    SamplePoints expected;
  } cases[] = {
      {"one byte", kPlain, 1, "ff 02", {{0, 255}, {1, 2}}},
      {"an odd byte is ignored", kPlain, 2, "0100 0200 ffff 09", {{0, 1}, {1, 2}, {2, 65535}}},
      {"three bytes", kPlain, 3, "010203", {{0, 0x030201}}},
      {"the top bit is the sign", kPlain, 4, "ffffffff", {{0, -1}}},
      {"an unknown width", kPlain, 5, "0000000000", {{0, 0x7FFFFFFF}}},
      {"a run", kRuns, 2, "0583", {{0, 3}, {5, 3}}},
      {"a run of two words", kRuns, 2, "0283 0183", {{0, 3}, {4, 3}}},
      {"single samples make a run", kRuns, 2, "0083 0083 0083 0084", {{0, 3}, {2, 3}, {3, 4}}},
      {"literals", kRuns, 2, "0200 1000 0180 0000", {{0, 16}, {1, 32769}, {2, 0}}},
      {"a literal parts runs", kRuns, 2, "0183 0000 0300 0183", {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {"cut literals", kRuns, 2, "0200 1000 01", {{0, 16}}},
      {"nothing starts beyond the end", kRuns, 2, "1383 0184", {{0, 3}, {19, 3}}},
      {"three-byte words", kRuns, 3, "01ffff 000000 010080", {{0, 0x7FFF}, {1, 0x7FFF}, {2, 0x800001}}},
      {"four-byte words", kRuns, 4, "00ffffff", {{0, 0x7FFFFF}}},
      {"an unknown width has runs of 0", kRuns, 1, "01ffffff", {{0, 0}, {1, 0}}},
      {"no words", kRuns, 2, "", {}},
  };
  for (const auto& [name, mode, width, samples, expected] : cases) {
    SCOPED_TRACE(name);
    // The 16 filler bytes stand for the block header; if they were decoded, 0xEE would show up in
    // the samples.
    const Bytes block = Pack(Bytes(16, 0xEE), Hex(samples));
    const auto ptrDecoder = MakeDecoder(mode, width, block, 10);

    // A stale point, to prove that decoding replaces the content instead of appending to it.
    RawTofSpectrum spectrum = ToSpectrum({{7, 7}});
    ASSERT_OK(ptrDecoder->GetProfileData(spectrum));
    EXPECT_EQ(ToSamplePoints(spectrum), expected);

    std::vector<Tof> tofs;
    std::vector<int32_t> intensities;
    // The overload with two arrays must yield the same points as the one with a spectrum.
    ASSERT_OK(ptrDecoder->GetProfileData(tofs, intensities));
    ASSERT_EQ(tofs.size(), expected.size());
    ASSERT_EQ(intensities.size(), expected.size());
    for (size_t i = 0; i < tofs.size(); ++i) EXPECT_EQ(RawTofSpectrumPoint(tofs[i], intensities[i]), spectrum[i]);
  }
}

// The header grows from 16 to 32 bytes at 1024 samples and to 48 at 5120, so the counts lie on
// both sides of each step. Sample values equal their index, which makes a wrong offset visible at
// once.
TEST(ProfileDecoding, SkipsTheBlockHeaderAndFollowsTheDecimation) {
  for (const auto& [count, headerSize] : {std::pair(1023, 16), {1024, 32}, {5119, 32}, {5120, 48}}) {
    Bytes block(headerSize, 0xEE);
    SamplePoints expected;
    // Five samples more than `count` follow in the block and must not be decoded.
    for (int i = 0; i < count + 5; ++i) Append(block, static_cast<uint16_t>(i));
    // From 700 on, one sample merges two base samples and stands at their centre: sample 700 at
    // 700.5, sample 701 at 702.5.
    for (int i = 0; i < count; ++i) expected.emplace_back(i < 700 ? i : 700.5 + 2 * (i - 700), i);

    RawTofSpectrum spectrum;
    ASSERT_OK(MakeDecoder(kPlain, 2, block, count, {{2, At(700)}})->GetProfileData(spectrum));
    EXPECT_EQ(ToSamplePoints(spectrum), expected);
  }
}

TEST(ProfileDecoding, AFailureLeavesNoPoints) {
  const Bytes block(20);
  // 20 bytes can't hold the 32-byte header that 1024 samples imply; a width of 0 fails with a
  // different code; and a count of 0 is refused in run mode too.
  const struct {
    std::shared_ptr<IZERNProfileDataFW> ptrDecoder;
    HRESULT expected;
  } cases[] = {{MakeDecoder(kPlain, 2, block, 1024), E_INVALIDARG},
               {MakeDecoder(kPlain, 0, block, 10), E_FAIL},
               {MakeDecoder(kRuns, 2, block, 0), E_INVALIDARG}};
  for (const auto& [ptrDecoder, expected] : cases) {
    RawTofSpectrum spectrum = ToSpectrum({{7, 7}});
    EXPECT_HR(ptrDecoder->GetProfileData(spectrum), expected);
    EXPECT_TRUE(spectrum.empty());
  }
  EXPECT_EQ(MakeDecoder(2, 2, block, 10), nullptr);
}

// Create still returns a decoder for such arguments, but logs the condition that was not met, and
// decoding then fails. A null block must have size 0, and a size of 0 needs a null block.
TEST(ProfileDecoding, ContradictoryBlockArgumentsAreLoggedAndLeaveNoSamples) {
  const Bytes block(64, 0x01);
  const struct {
    const uint8_t* pBlock;
    uint32_t size;
    uint32_t count;
    const char* text;
  } cases[] = {{block.data(), 64, 0, "(dataPoint > 0UL)"},
               {nullptr, 64, 10, "(profileDataBlockSize == 0)"},
               {block.data(), 0, 10, "(pProfileDataBlock == 0)"}};
  for (const auto& [pBlock, size, count, text] : cases) {
    const LogCapture log;
    const auto ptrDecoder =
        CZERNProfileDataFWCreator(2, pBlock, size, At(0), At(10), kProfileBaseInterval, count, {}).Create(kPlain);
    // The text is matched around the source line number, so that edits to the decoder don't break
    // the test.
    EXPECT_THAT(log.Text(),
                testing::AllOf(testing::StartsWith("fwprofiledata.cpp("),
                               testing::EndsWith(std::string(") : CFWProfileData::SkipPointerToIntensityData"
                                                             " : 1 : Invalid argument. : [") +
                                                 text + "] is false.\n")));
    RawTofSpectrum spectrum;
    EXPECT_HR(ptrDecoder->GetProfileData(spectrum), E_INVALIDARG) << "no samples to decode";
  }
}

// One run word yields at most two points, its start and its end, so the room reserved is 2
// whatever count the caller claims. A damaged count therefore can't cause a huge allocation.
TEST(ProfileDecoding, AClaimedSampleCountReservesNoMoreThanTheBytesCanYield) {
  const Bytes block = Pack(Bytes(GetProfileBlockHeaderSize(1'000'000)), Hex("0583"));
  RawTofSpectrum spectrum;
  ASSERT_OK(MakeDecoder(kRuns, 2, block, 1'000'000)->GetProfileData(spectrum));
  EXPECT_EQ(spectrum.capacity(), 2U);
}

// A refused Allocate(0) keeps the point already stored, whereas a successful Allocate discards it
// and starts again at 0 points.
TEST(ProfileDataStores, RefuseNoRoomAndAMoveWithoutAPoint) {
  std::vector<Tof> tofs;
  std::vector<int32_t> intensities;
  RawTofSpectrum spectrum;
  CZERNProfileDataArrayStore arrayStore(tofs, intensities);
  CZERNProfileDataMassSpecStore spectrumStore(spectrum);
  for (IZERNProfileDataStore* pStore : std::initializer_list<IZERNProfileDataStore*>{&arrayStore, &spectrumStore}) {
    EXPECT_HR(pStore->UpdateLastTOF(At(1)), E_FAIL);
    EXPECT_OK(pStore->AddData(At(1), 5));
    EXPECT_HR(pStore->Allocate(0), E_INVALIDARG);
    EXPECT_EQ(pStore->GetSettedDataPoint(), 1U);
    EXPECT_OK(pStore->Allocate(5));
    EXPECT_EQ(pStore->GetSettedDataPoint(), 0U);
  }
}

}  // namespace
}  // namespace ZERN::Test
