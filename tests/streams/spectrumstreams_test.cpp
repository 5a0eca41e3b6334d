/*
 * Checks the streams that hold spectra, their index records and the tables kept beside them,
 * mostly by comparing stored bytes with records packed by hand. LoadStatus supplies the run header
 * that the index, converter and base peak calls need, since its format version and scan total
 * steer how they work. IndexRecord and Block build the two main layouts: an index record of 24
 * bytes, and a header of 64 bytes followed by its data. Index records count scans and loops from
 * zero, while the getters return them from one.
 */
#include "streams/rawdatastreamadditionalinformation.h"
#include "streams/rawdatastreamcentroiddata.h"
#include "streams/rawdatastreamcentroidindexsw.h"
#include "streams/rawdatastreamprofiledata.h"
#include "streams/rawdatastreamscanconverter.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatussw.h"
#include "support/faultinjector.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Point = RawTofSpectrumPoint;

template <class Stream>
std::shared_ptr<Stream> Make() {
  return std::make_shared<Stream>(std::make_shared<std::recursive_mutex>());
}

/// A run of one event with a repeat of 100, in which every scan has a centroid spectrum.
std::shared_ptr<CRawDataStreamStatus> LoadStatus(uint16_t formatVersion, uint32_t scans) {
  // Byte 28 takes the scan total and byte 32 the number of centroid spectra, here the same value.
  Bytes stored = Pack(formatVersion, Bytes(18), uint16_t{1}, Bytes(6), scans, scans, Bytes(20));
  // The event record starts after a header of 48 bytes before version 60 and of 56 bytes from then
  // on. Its repeat lies 8 bytes in.
  Patch(stored, (formatVersion < 60 ? 48 : 56) + 8, uint32_t{100});
  auto ptrStatus = Make<CRawDataStreamStatus>();
  ThrowIfFailed(ptrStatus->Load(MakeStream(stored)));
  return ptrStatus;
}

Bytes IndexRecord(uint64_t position, uint32_t loop, uint32_t next, uint32_t scan, uint16_t event) {
  return Pack(position, loop, next, scan, event, uint16_t{0});
}

// Byte 8 takes the base peak, byte 24 the data size followed by event number 1, and byte 36 the
// width of one intensity. All other fields stay zero, including the compress mode at byte 34.
Bytes Block(uint8_t intensitySize, const Bytes& data, int64_t basePeakTof = 0, int32_t basePeakIntensity = 0) {
  Bytes header(64);
  Patch(header, 8, basePeakTof, basePeakIntensity);
  Patch(header, 24, static_cast<uint32_t>(data.size()), uint16_t{1});
  Patch(header, 36, intensitySize);
  return Pack(header, data);
}

// Both ends belong to the range.
TofRange Range(int64_t start, int64_t end) { return {Tof(start), Tof(end)}; }

TEST(SpectrumIndex, LinksEachEventFillsGapsAndRejectsWithoutATrace) {
  const auto ptrIndex = Make<CRawDataStreamProfileIndex>();
  // The position needs more than 32 bits, so a narrowed field would show in the saved record.
  ASSERT_OK(ptrIndex->AddSpectrumIndex(1, {.seek_pos = 1ULL << 33, .loop_no = 4, .scan_no = 7, .event_no = 2}));
  ASSERT_OK(ptrIndex->AddSpectrumIndex(3, {.seek_pos = 64, .loop_no = 5, .scan_no = 9, .event_no = 2}));
  // Index 3 is already taken.
  EXPECT_HR(ptrIndex->AddSpectrumIndex(3, {.scan_no = 10, .event_no = 1}), E_INVALIDARG);
  // Scan 9 is already the latest of event 2, and a further record of that event must have a later
  // scan.
  EXPECT_HR(ptrIndex->AddSpectrumIndex(4, {.scan_no = 9, .event_no = 2}), E_UNEXPECTED);

  const CComPtr<IStream> ptrStream = MakeStream(Bytes(240, 1));
  EXPECT_HR(ptrIndex->Load(ptrStream, LoadStatus(65, 0)), S_FALSE) << "loading must not drop acquired records";
  ASSERT_OK(ptrIndex->Save(ptrStream));
  // Adding index 3 set the link of record 1 to 3, because both belong to event 2. Record 2 is a
  // gap of zeros, and neither refused call left a link or a record.
  EXPECT_EQ(ContentOf(*ptrStream), Pack(IndexRecord(1ULL << 33, 4, 3, 7, 2), Bytes(24), IndexRecord(64, 5, 0, 9, 2)));
  // The sum runs over 16-bit words: 1 << 33 has its only bit in the third word, where it counts as
  // 2.
  EXPECT_EQ(ptrIndex->GetCheckSum4Save(), 2 + 4 + 3 + 7 + 2 + 64 + 5 + 9 + 2);
  // A gap lies within the table but is no record, so nothing is returned for it.
  EXPECT_FALSE(ptrIndex->GetIndexInfo(2));
  EXPECT_EQ(ptrIndex->GetLoopNo(3), 6);

  ASSERT_OK(Make<CRawDataStreamProfileIndex>()->Save(ptrStream));
  EXPECT_EQ(ContentOf(*ptrStream).size(), 72) << "an object that was never loaded must not wipe the stream";
}

TEST(SpectrumIndex, ACyclicChainEndsAndACutStreamFails) {
  const auto ptrIndex = Make<CRawDataStreamCentroidIndex>();
  // 100 bytes are four records of 24 and four bytes over.
  EXPECT_HR(ptrIndex->Load(MakeStream(Bytes(100)), LoadStatus(65, 2)), E_FAIL);
  ASSERT_OK(
      ptrIndex->Load(MakeStream(Pack(IndexRecord(0, 0, 2, 0, 1), IndexRecord(0, 1, 1, 1, 1))), LoadStatus(65, 2)));
  EXPECT_EQ(ptrIndex->GetLastIndexInfoInEvent(*ptrIndex->GetIndexInfo(1))->GetScanNo(), 2);
  // The link from 2 to 1 does not lead forward, so it counts as the end of the chain.
  EXPECT_FALSE(ptrIndex->GetNextIndexInfo(*ptrIndex->GetIndexInfo(2)));
}

TEST(SpectrumData, BlocksOfOddSizeAreSummedEachByItself) {
  const auto ptrData = Make<CRawDataStreamCentroidData>();
  FaultInjector faults;
  const CComPtr<IStream> ptrStream = faults.Wrap(MakeStream());
  // Nearly every field has a value of its own, so two swapped fields would change the expected
  // bytes.
  const CZERNRawDHead header({.loop_no = 1,
                              .retention_time_msec = 2,
                              .base_peak_tof = 3,
                              .base_peak_intensity = 4,
                              .scan_index = 5,
                              .data_size = 3,
                              .event_no = 6,
                              .acq_mode = 7,
                              .ion_mode = 8,
                              .compress_mode = 9,
                              .data_type_size = 10,
                              .saturated = 1,
                              .first_quantity = 11,
                              .second_quantity = 12,
                              .start_tof_profile = 13,
                              .end_tof_profile = 14,
                              .extended_value = 15});
  const Bytes block =
      Hex("01000000 02000000 0300000000000000 04000000 05000000 03000000 0600 0700 0800 0900 0A 01 0000"
          "0B000000 0C000000 0D000000 0E000000 0F00000000000000 1000FF");
  ASSERT_OK(ptrData->AddSpectrumData(header, Hex("1000FF"), ptrStream));
  ASSERT_OK(ptrData->AddSpectrumData(header, Hex("1000FF"), ptrStream));
  EXPECT_EQ(ContentOf(*ptrStream), Pack(block, block));

  uint16_t checkSum = 0;
  ASSERT_OK(ptrData->GetCheckSumInStream(checkSum, ptrStream));
  // Each block is summed alone: 120 for the values 1 to 15, 3 for the data size, 256 for the
  // saturated flag in the upper half of its word, and 16 for the data word 0x0010. The odd FF is
  // dropped. Summed as one run, it would pair with the first byte of the second block and shift
  // all that follows.
  EXPECT_EQ(checkSum, 2 * (120 + 3 + 256 + 16));
  EXPECT_EQ(ptrData->GetCheckSum4Save(), checkSum);
  // Two blocks of 64 + 3 bytes.
  EXPECT_EQ(ptrData->GetStreamSize4Save(), 134);

  // A fault in the middle of the walk must come back as an error, not as the sum so far.
  faults.FailCall(4);
  EXPECT_HR(ptrData->GetCheckSumInStream(checkSum, ptrStream), STG_E_READFAULT);
  EXPECT_HR(Make<CRawDataStreamProfileData>()->AddSpectrumData(header, {}, ptrStream), E_INVALIDARG);
}

TEST(CentroidData, DecodesEveryIntensityWidthAndRefusesCutBlocks) {
  const auto ptrData = Make<CRawDataStreamCentroidData>();
  const Bytes tofs = Pack(int64_t{10}, int64_t{20});
  // All times of flight come first, 8 bytes each, then the intensities, little-endian and
  // unsigned. The surplus 77 of the third case fills no peak and is ignored. A width of 5 gives an
  // empty spectrum, not an error.
  const struct {
    uint8_t size;
    const char* intensities;
    RawTofSpectrum expected;
  } cases[] = {
      {1, "01 FF", {{Tof(10), 1}, {Tof(20), 255}}},
      {2, "0102 FFFF", {{Tof(10), 0x201}, {Tof(20), 0xFFFF}}},
      {3, "010203 FFFFFF 77", {{Tof(10), 0x30201}, {Tof(20), 0xFFFFFF}}},
      {4, "01020304 FFFFFFFF", {{Tof(10), 0x4030201}, {Tof(20), 4294967295.0}}},
      {5, "0102030405 0102030405", {}},
  };
  RawTofSpectrum spectrum;
  CZERNRawDHead header;
  for (const auto& [size, intensities, expected] : cases) {
    // Seven bytes in front put the block at an odd position other than zero.
    Bytes stored = Pack(Bytes(7), Block(size, Pack(tofs, Hex(intensities))));
    ASSERT_OK(ptrData->GetSpectrum(spectrum, header, MakeStream(stored), 7, {}));
    EXPECT_EQ(spectrum, expected);

    // Adding the 64 header bytes to this position wraps round to 58, which lies inside the stream,
    // so the bounds check must not rely on the plain sum.
    EXPECT_HR(ptrData->GetSpectrum(spectrum, header, MakeStream(stored), UINT64_MAX - 5, {}), E_FAIL);
    // The length is checked against the data size in the header. Even the third case fails, though
    // it loses only its unused byte.
    stored.pop_back();
    EXPECT_HR(ptrData->GetSpectrum(spectrum, header, MakeStream(stored), 7, {}), E_FAIL);
  }
}

TEST(SpectrumData, AWindowGivesEveryBlockInAnyOrder) {
  // Blocks of no data, of one byte, of a usual size and of more than a window reads ahead, each of its own bytes.
  const std::vector<size_t> dataSizes = {24'000, 0, 1, 24'000, 300'000, 24'000, 5, 24'000};
  Bytes stored(3);
  std::vector<uint64_t> positions;
  std::vector<Bytes> blocks;
  for (size_t i = 0; i < dataSizes.size(); ++i) {
    Bytes data(dataSizes[i]);
    // The pattern depends on the block number, so data taken from the wrong block does not match.
    for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(k * 7 + i);
    positions.push_back(stored.size());
    blocks.push_back(Block(1, data));
    Append(stored, blocks.back());
  }
  const CComPtr<IStream> ptrStream = MakeStream(stored);
  const auto ptrData = Make<CRawDataStreamCentroidData>();

  // The orders run forwards, backwards, and mixed with blocks 3 and 4 asked for twice.
  const std::vector<std::vector<size_t>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1, 0}, {3, 3, 0, 7, 4, 1, 6, 2, 5, 4}};
  for (const std::vector<size_t>& order : orders) {
    // One window serves a whole order, so what it holds from earlier blocks is put to use or
    // replaced.
    SpectrumBlockWindow window;
    for (const size_t i : order) {
      CZERNRawDHead header;
      ByteSpan data;
      ASSERT_OK(ptrData->LoadSpectrumBlock(ptrStream, positions[i], header, window, data));
      // The span does not own its bytes, so they are compared before the window is used again.
      EXPECT_EQ(Pack(RecordBytes(header), Bytes(data.begin(), data.end())), blocks[i]) << "block " << i;
    }
  }

  SpectrumBlockWindow window;
  CZERNRawDHead header;
  ByteSpan data;
  // Only 63 bytes are left here, one less than a header.
  EXPECT_HR(ptrData->LoadSpectrumBlock(ptrStream, stored.size() - 63, header, window, data), E_FAIL);
  stored.pop_back();
  // A fresh window, so that nothing read from the uncut stream can answer for the cut one.
  SpectrumBlockWindow windowOfCutStream;
  EXPECT_HR(ptrData->LoadSpectrumBlock(MakeStream(stored), positions.back(), header, windowOfCutStream, data), E_FAIL)
      << "the last block is cut short";
}

TEST(CentroidData, RangesIncludeTheirEndsAndFindTheBasePeak) {
  // The header names 250 with intensity 1000 as the base peak, while the peak itself holds 9. This
  // tells the two sources apart in the results.
  const Bytes peaks =
      Pack(int64_t{120}, int64_t{160}, int64_t{160}, int64_t{250}, int64_t{300}, 5, 7, 7, 9, 0x80000000);
  const CComPtr<IStream> ptrStream = MakeStream(Block(4, peaks, 250, 1000));
  const Point a(Tof(120), 5), b(Tof(160), 7), c(Tof(250), 9), d(Tof(300), 0x80000000);
  const struct {
    std::vector<TofRange> ranges;
    RawTofSpectrum expected;
    BasePeakPoint doubledBasePeak;
  } cases[] = {
      {{}, {}, {}},
      {{Range(0, 119), Range(121, 159), Range(301, 400), Range(250, 120)}, {}, {}},
      {{Range(100, 200), Range(160, 160)}, {a, b, b, b, b}, {Tof(160), 14}},
      {{Range(120, 250)}, {a, b, b, c}, {Tof(250), 2000}},
      {{Range(300, 300), Range(120, 120)}, {d, a}, {Tof(300), INT32_MAX}},
  };
  const auto ptrData = Make<CRawDataStreamCentroidData>();
  for (const auto& [ranges, expected, doubledBasePeak] : cases) {
    RawTofSpectrum spectrum;
    CZERNRawDHead header;
    BasePeakPoint basePeak;
    ASSERT_OK(ptrData->GetSpectrumWithTofRanges(spectrum, header, ptrStream, 0, ranges));
    EXPECT_EQ(spectrum, expected);
    // The repeat is 100, so 200 doubles the intensity: 7 becomes 14. When 250 lies in a range, the
    // stored 1000 is used and gives 2000. Twice 0x80000000 does not fit and is held at INT32_MAX.
    ASSERT_OK(ptrData->GetSpectrumBasePeak(basePeak, LoadStatus(65, 1), ptrStream, 0, 200, ranges));
    EXPECT_EQ(basePeak, doubledBasePeak);
  }
}

TEST(CentroidData, ANegativeStoredBasePeakNeverWins) {
  const CComPtr<IStream> ptrStream = MakeStream(Block(4, Pack(int64_t{120}, int64_t{250}, 5, 9), 250, -5));
  const struct {
    std::vector<TofRange> ranges;
    BasePeakPoint basePeak;
  } cases[] = {
      {{Range(200, 300)}, {}},
      {{Range(200, 300), Range(100, 130)}, {Tof(120), 5}},
  };
  const auto ptrData = Make<CRawDataStreamCentroidData>();
  for (const auto& [ranges, expected] : cases) {
    BasePeakPoint basePeak;
    ASSERT_OK(ptrData->GetSpectrumBasePeak(basePeak, LoadStatus(65, 1), ptrStream, 0, 0, ranges));
    EXPECT_EQ(basePeak, expected);
  }
}

TEST(ProfileData, SamplesLieOnTheAxisOfTheirHeader) {
  const auto ptrData = Make<CRawDataStreamProfileData>();
  Bytes stored = Block(2, Pack(Bytes(16), Hex("0300 0400")));
  // Bytes 48 and 52 hold the start and end of the profile, here 1 and 2.
  Patch(stored, 48, uint32_t{1}, uint32_t{2});
  RawTofSpectrum spectrum;
  CZERNRawDHead header;
  ASSERT_OK(ptrData->GetSpectrum(spectrum, header, MakeStream(stored), 0, {}));
  // One unit of the start is 1 << 41 and samples lie 1 << 32 apart.
  EXPECT_THAT(spectrum, ElementsAre(Point(Tof(1LL << 41), 3), Point(Tof((1LL << 41) + (1LL << 32)), 4)));
  // From start 1 to end 2 there are (1 << 41) / (1 << 32) = 512 points, however few samples are
  // stored.
  EXPECT_EQ(header.ProfileDataPoint({}), 512);

  Patch(stored, 34, uint16_t{2});
  EXPECT_HR(ptrData->GetSpectrum(spectrum, header, MakeStream(stored), 0, {}), E_FAIL) << "mode 2 has no decoder";
}

TEST(CentroidIndexSW, IsStoredFromVersion60AndMadeFromTheIndexBefore) {
  const auto ptrIndex = Make<CRawDataStreamCentroidIndex>();
  ASSERT_OK(
      ptrIndex->Load(MakeStream(Pack(IndexRecord(0, 0, 0, 4, 1), IndexRecord(0, 0, 0, 6, 2))), LoadStatus(59, 2)));
  const auto ptrSW = Make<CRawDataStreamCentroidIndexSW>();
  const CComPtr<IStream> ptrStream = MakeStream();
  // Before version 60 the table is made from the centroid index, which has two records and cannot
  // serve a larger total.
  EXPECT_HR(ptrSW->Load(ptrStream, LoadStatus(59, UINT32_MAX), ptrIndex), E_UNEXPECTED);
  ASSERT_OK(ptrSW->Load(ptrStream, LoadStatus(59, 2), ptrIndex));
  ASSERT_OK(ptrSW->AddCentroidIndexSW(4, {.sw_scan_index = 3, .sw_event_no = 9, .channel_no = 2}));
  // Slot 3 is only a gap, but records may be added just behind the last one, which is now 4.
  EXPECT_HR(ptrSW->AddCentroidIndexSW(3, {}), E_UNEXPECTED);
  ASSERT_OK(ptrSW->Save(ptrStream));
  EXPECT_EQ(ContentOf(*ptrStream),
            Hex("04000000 0100 0000  06000000 0200 0000  00000000 0000 0000  03000000 0900 0200"));

  // Empties the object, so that the next load takes its records from the stream.
  ASSERT_OK(ptrSW->Initialize());
  // The stream holds four records of 8 bytes, and these set the count. The huge scan total must
  // not size anything.
  ASSERT_OK(ptrSW->Load(ptrStream, LoadStatus(60, UINT32_MAX), ptrIndex));
  EXPECT_EQ(ptrSW->GetSWScanNo(2), 7);
  EXPECT_EQ(ptrSW->GetSWScanNo(3), 0);
  EXPECT_EQ(ptrSW->GetChannelNo(4), 2);
  // This comes from the last record, 3 + 1, although record 2 holds the higher number 7.
  EXPECT_EQ(ptrSW->GetMaxSWScanNo(), 4);
}

TEST(ScanConverter, IsStoredFromVersion60AndTheIdentityBefore) {
  const auto ptrConverter = Make<CRawDataStreamScanConverter>();
  const auto load = [&](uint16_t formatVersion, uint32_t scans, IStream* pStream) {
    const auto ptrStatus = LoadStatus(formatVersion, scans);
    const auto ptrStatusSW = Make<CRawDataStreamStatusSW>();
    // Below version 61 these values are taken from the status, so an empty stream is enough.
    ThrowIfFailed(ptrStatusSW->Load(MakeStream(), ptrStatus));
    ptrConverter->Initialize();
    return ptrConverter->Load(pStream, ptrStatus, ptrStatusSW);
  };

  // Each record is the first and last FW scan of one SW scan. Record 1 is unset, record 3 runs
  // backwards and record 4 ends at -1. All three must give an empty list, the last one above all,
  // since its end taken as unsigned would span billions of scans.
  const CComPtr<IStream> ptrStream = MakeStream(Pack(0, 0, 7, 9, 9, 7, 1, -1));
  ASSERT_OK(load(60, UINT32_MAX, ptrStream));
  EXPECT_THAT(ptrConverter->GetFWScanInfo(2), ElementsAre(7, 8, 9));
  for (const uint32_t swScanNo : {0, 1, 3, 4, 5}) EXPECT_THAT(ptrConverter->GetFWScanInfo(swScanNo), IsEmpty());

  ASSERT_OK(load(59, UINT32_MAX, ptrStream));
  // The identity is worked out on demand. A table for this many scans would need gigabytes.
  EXPECT_THAT(ptrConverter->GetFWScanInfo(4'000'000'000), ElementsAre(4'000'000'000));

  ASSERT_OK(load(59, 2, ptrStream));
  EXPECT_EQ(ptrConverter->GetCheckSum4Save(), 6);
  ASSERT_OK(ptrConverter->SetScanInfo(4, {7, 9}));
  ASSERT_OK(ptrConverter->Save(ptrStream));
  // Saving writes the identity out as real records: 1 to 1, 2 to 2, a gap of zeros for scan 3,
  // then the new one.
  EXPECT_EQ(ContentOf(*ptrStream), Pack(1, 1, 2, 2, 0, 0, 7, 9));
}

TEST(AdditionalInformation, AppendsToOneEncipheredText) {
  const auto ptrInfo = Make<CRawDataStreamAdditionalInformation>();
  const CComPtr<IStream> ptrStream = MakeStream();
  // Each append has to replace the closing zero byte of the text before it, so the result is one
  // text of 5 + 1 bytes. These bytes hold only while ZERN_PASS_PHRASE is not set from outside.
  for (const char* pText : {"abc", "", "de"}) ASSERT_OK(ptrInfo->AppendAdditionalInfo(ptrStream, pText));
  const Bytes expected = Hex("2d41aa4cacfc");  // "abcde" and a zero byte
  EXPECT_EQ(ContentOf(*ptrStream), expected);
  EXPECT_EQ(ptrInfo->GetStreamSize4Save(), 6);
  EXPECT_EQ(ptrInfo->GetCheckSum4Save(), CRawDataStream::CalculateCheckSum(expected));

  setenv("ZERN_PASS_PHRASE", "another", 1);
  const auto ptrOther = Make<CRawDataStreamAdditionalInformation>();
  // The phrase is gone before anything is enciphered, yet the bytes differ, so it is taken when
  // the object is made. Removing it also keeps it from later tests.
  unsetenv("ZERN_PASS_PHRASE");
  const CComPtr<IStream> ptrOtherStream = MakeStream();
  ASSERT_OK(ptrOther->AppendAdditionalInfo(ptrOtherStream, "abcde"));
  EXPECT_NE(ContentOf(*ptrOtherStream), expected);
}

}  // namespace
}  // namespace ZERN::Test
