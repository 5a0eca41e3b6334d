// The profile average gives the same samples for any number of threads as adding the decoded spectra one by one.
#include <bit>
#include <random>

#include <tbb/global_control.h>

#include "MassCorrection.pb.h"
#include "fixtures/testrun.h"
#include "reader/profileaddingstore.h"
#include "reader/tofspectrumlist.h"
#include "spectrum/zernprofiledatafwcreator.h"
#include "streams/rawdatastreamcollection.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

using MassCorrection::TofCorrection;

constexpr int kThreadCounts[] = {1, 2, 8};
// These modes choose the decoder in Create(): kPlain for samples stored one word each, kRuns for
// the words that RunLengthWords writes.
constexpr uint16_t kPlain = 0;
constexpr uint16_t kRuns = 1;

/// Each sample's TOF and the bits of its value.
using Samples = std::vector<std::pair<int64_t, uint64_t>>;

// Values are kept as bits, so two results compare equal just when every sample matches to the last
// bit. A sum that was rounded in another order counts as different.
Samples SamplesOf(const RawTofSpectrum& spectrum) {
  Samples samples;
  for (const RawTofSpectrumPoint& point : spectrum)
    samples.emplace_back(point.GetTof().value(), std::bit_cast<uint64_t>(point.GetIntensity()));
  return samples;
}

Samples SamplesOf(const ProfileSpectrumAccumulator& accumulator) {
  RawTofSpectrum spectrum;
  accumulator.GetSpectrum(spectrum);
  return SamplesOf(spectrum);
}

// The count depends on the decimation as well as on the range, so it is taken from an axis built
// with both.
int32_t SampleCount(const ProfileDecimationList& decimation, Tof start, Tof end) {
  return ProfileTofAxis::Build(decimation, start, end, kProfileBaseInterval).GetSampleCount();
}

/// Stretches of zeros, of one small value, and of noise that makes the lines round.
std::vector<uint16_t> Noise(size_t count, std::minstd_rand& random) {
  std::vector<uint16_t> samples(count);
  for (size_t first = 0; first < count; first += 700) {
    // Of the five kinds, two give zeros, one repeats a level from 0 to 99, which is low enough to
    // be stored as a run, and two give noise over all 16 bits.
    const auto kind = random() % 5;
    const auto level = static_cast<uint16_t>(random() % 100);
    for (size_t i = first; i < std::min(count, first + 700); ++i)
      samples[i] = kind < 2 ? 0 : kind == 2 ? level : static_cast<uint16_t>(random());
  }
  return samples;
}

/// Runs of two or more samples of one value below 128, and literal blocks of the others.
std::vector<uint16_t> RunLengthWords(const std::vector<uint16_t>& samples) {
  // A run is one word: the top bit, the value in the next seven bits and the length less one in
  // the low byte. A literal block is its length less one, then the samples. So 5, 5, 5, 300, 7, 7
  // becomes 0x8502, then 1, 300, 7, then 0, 7: the block takes in the first 7 before it sees the
  // repetition, and the second 7 is left alone.
  std::vector<uint16_t> words;
  for (size_t i = 0; i < samples.size();) {
    size_t end = i + 1;
    while (end < samples.size() && end - i < 256 && samples[end] == samples[i]) ++end;
    if (end - i >= 2 && samples[i] < 128) {
      words.push_back(static_cast<uint16_t>(0x8000 | samples[i] << 8 | (end - i - 1)));
    } else {
      // The search starts again at i + 1 because the run search may have moved end over equal
      // samples of 128 or more. Those end up in blocks of one sample each, as a block stops before
      // a repetition. The limit of 256 keeps the length less one within a byte.
      for (end = i + 1; end < samples.size() && end - i < 256 && samples[end] != samples[end - 1];) ++end;
      words.push_back(static_cast<uint16_t>(end - i - 1));
      words.insert(words.end(), samples.begin() + static_cast<ptrdiff_t>(i),
                   samples.begin() + static_cast<ptrdiff_t>(end));
    }
    i = end;
  }
  return words;
}

// std::to_string writes six decimals, which is enough for slopes such as 0.99998.
TofCorrection Stretch(double a0, double a1) {
  return TofCorrection(FromText<Mass::MassCorrection::TofCorrectionCoefficients>("a0: " + std::to_string(a0) +
                                                                                 " a1: " + std::to_string(a1)));
}

TEST(ProfileAverage, AddsInBatchesOnAnyNumberOfThreadsWhatTheSpectraAddUpTo) {
  struct Profile {
    Bytes block;
    Tof start;
    uint32_t count;
    TofCorrection correction;
  };
  constexpr int kProfiles = 6;
  constexpr double kSampleTof = 4294967296.0;
  const Tof end(int64_t{300} << 41);
  const ProfileDecimationList decimation = {{2, Tof(int64_t{250} << 41)}, {4, Tof(int64_t{280} << 41)}};

  for (const uint16_t mode : {kPlain, kRuns}) {
    for (const ProfileDecimationList& decimationList : {ProfileDecimationList(), decimation}) {
      for (const bool isCorrected : {false, true}) {
        SCOPED_TRACE(testing::Message() << "run-length " << mode << ", decimation " << decimationList.size()
                                        << ", corrected " << isCorrected);
        // This engine turns a seed of 0 into 1, so both modes draw the same noise and differ just
        // in how it is stored.
        std::minstd_rand random(mode);
        std::vector<Profile> profiles;
        for (int k = 0; k < kProfiles; ++k) {
          // The starts are 0, a half and one whole kSampleTof past tick 200. Profile 0 has the
          // earliest start, and the common axis is built from it.
          const Tof start(static_cast<int64_t>((int64_t{200} << 41) + (k % 3) * 0.5 * kSampleTof));
          // This is the number of decoded samples. It has to be taken before run-length coding
          // changes the size of the vector.
          const auto count = static_cast<uint32_t>(SampleCount(decimationList, start, end));
          std::vector<uint16_t> samples = Noise(count, random);
          if (mode == kRuns) samples = RunLengthWords(samples);
          // The header holds nothing but filler; the decoder gets the count and the range as
          // arguments.
          Bytes block(GetProfileBlockHeaderSize(count), 0xA5);
          Append(block, ArrayBytes(samples));
          // The slopes go from 0.99998 to 1.00003 and the offsets from 0 to 5e9. At tick 300 the
          // first slope alone moves a sample by about three times kSampleTof.
          profiles.push_back(
              {std::move(block), start, count, isCorrected ? Stretch(1e9 * k, 1 + 1e-5 * (k - 2)) : TofCorrection()});
        }
        // The block is a parameter of its own, so that a decoder can read either the profile's
        // bytes or the copy in an adder's room.
        const auto decoderOf = [&](const Profile& profile, const Bytes& block) {
          return CZERNProfileDataFWCreator(2, block.data(), static_cast<uint32_t>(block.size()), profile.start, end,
                                           kProfileBaseInterval, profile.count, decimationList)
              .Create(mode);
        };
        const ProfileTofAxis axis = ProfileTofAxis::Build(decimationList, profiles[0].start, end, kProfileBaseInterval);

        ProfileSpectrumAccumulator expected(axis);
        {
          // TBB applies the smallest limit that is alive. This one must end with its block, or it
          // would hold the later runs with 2 and 8 threads to one.
          const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
          for (const Profile& profile : profiles) {
            RawTofSpectrum spectrum;
            ASSERT_OK(decoderOf(profile, profile.block)->GetProfileData(spectrum));
            profile.correction.Correct(spectrum);
            expected.Add(spectrum);
          }
        }
        const Samples expectedSamples = SamplesOf(expected);
        // Two empty results would also be equal, so the reference has to be of real length first.
        ASSERT_GT(expectedSamples.size(), 20'000U);

        for (const int threads : kThreadCounts) {
          const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
          ProfileSpectrumAccumulator actual(axis);
          // The size given is that of two blocks like the first, while six are pushed.
          ProfileAdder adder(actual, 2 * profiles[0].block.size());
          for (const Profile& profile : profiles) {
            StoredProfile& room = adder.Room();
            // The bytes come first, because the decoder is built from the address and size of this
            // copy.
            room.bytes = profile.block;
            room.decoder = decoderOf(profile, room.bytes);
            room.correction = profile.correction;
            ASSERT_OK(adder.Push());
          }
          // The sum is read after Finish(), which can report a failure just as Push() can.
          ASSERT_OK(adder.Finish());
          EXPECT_TRUE(SamplesOf(actual) == expectedSamples) << threads << " threads";
        }
      }
    }
  }
}

TEST(ProfileAverage, ReadsTheScansOnAnyNumberOfThreadsAsOneByOne) {
  constexpr uint32_t kTicks = 80;
  constexpr uint32_t kStartTicks[] = {200, 201, 199, 200};
  const auto tofOfTick = [](uint32_t tick) { return Tof(int64_t{tick} << 41); };
  SpectrumInterpretationParameter stretched;
  // Entry n of the list belongs to scan n, so the empty entry 0 is a placeholder. Scan 4 has no
  // entry and therefore no correction of its own.
  stretched.massCorrectionCache = std::make_shared<Mass::MassCorrection::Cache>(FromText<Mass::MassCorrection::Cache>(
      "int_std_cache { result_list {} result_list { coefs { a0: 3e9 a1: 1.00001 } } "
      "result_list { coefs { a0: -5e9 a1: 0.99999 } } result_list { coefs { a0: 1e9 a1: 1 } } }"));

  for (const bool isRunLength : {false, true}) {
    for (const bool isDecimated : {false, true}) {
      for (const bool isCorrected : {false, true}) {
        SCOPED_TRACE(testing::Message() << "run-length " << isRunLength << ", decimated " << isDecimated
                                        << ", corrected " << isCorrected);
        SpectrumInterpretationParameter interpretParam = isCorrected ? stretched : SpectrumInterpretationParameter();
        if (isDecimated) interpretParam.profileDecimationList = {{2, tofOfTick(230)}, {4, tofOfTick(260)}};

        std::minstd_rand random(7);
        TestRun run{.events = {{}}};
        std::vector<uint32_t> scanNos;
        for (const uint32_t startTick : kStartTicks) {
          // Scans start one tick after and one tick before the first, so they overlap its axis
          // without matching it.
          const int32_t count =
              SampleCount(interpretParam.profileDecimationList, tofOfTick(startTick), tofOfTick(startTick + kTicks));
          run.scans.push_back({.time_msec = 100 * static_cast<uint32_t>(run.scans.size() + 1),
                               .profile = RunProfile{startTick, Noise(count, random), isRunLength, kTicks}});
          scanNos.push_back(static_cast<uint32_t>(run.scans.size()));
        }
        CRawDataStreamCollection collection;
        ASSERT_OK(collection.Initialize());
        std::shared_ptr<TofSpectrumList> ptrList;
        ASSERT_OK(TofSpectrumList::Create(SpectrumDataType_Profile, MakeStreamMap(run), collection, ptrList));

        CZERNRawDHead header;
        ASSERT_OK(ptrList->GetHeader(1, header));
        // The axis is that of scan 1. It is taken before the loop passes the same header to each
        // read.
        ProfileSpectrumAccumulator oneByOne(header.GetProfileTofAxis(interpretParam.profileDecimationList));
        {
          const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
          for (const uint32_t scanNo : scanNos) {
            RawTofSpectrum spectrum;
            CMassSpectrumState state;
            ASSERT_OK(
                ptrList->GetInternalStandardTofCorrectedTofSpectrum(scanNo, interpretParam, header, spectrum, state));
            oneByOne.Add(spectrum);
          }
          // Dividing by four scans is exact in binary, so any difference in the bits comes from
          // the sums.
          oneByOne /= static_cast<double>(scanNos.size());
        }
        const Samples expected = SamplesOf(oneByOne);
        ASSERT_GT(expected.size(), 20'000U);

        for (const int threads : kThreadCounts) {
          const tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
          TofSpectrumList::RawResult average;
          ASSERT_OK(ptrList->GetAverageProfileRawTofSpectrum(scanNos, false, interpretParam, average));
          EXPECT_TRUE(SamplesOf(average.spectrum) == expected) << threads << " threads";
        }
      }
    }
  }
}

}  // namespace
}  // namespace ZERN::Test
