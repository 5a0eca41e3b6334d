/*
 * Compares two ways of adding a profile to an accumulator, which must agree exactly. One passes
 * the decoded samples through ProfileAddingStore piece by piece; the other stores the whole
 * profile, corrects it and adds it at once. Decode feeds both with the same data, with and without
 * a correction.
 */
#include "reader/profileaddingstore.h"

#include <random>

#include "MassCorrection.pb.h"
#include "spectrum/zernprofiledatamassspecstore.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

using MassCorrection::TofCorrection;

// The axis is 44 ticks long. The decimation entries stay at ticks 308 and 324 whatever the start,
// so axes with different starts still share them.
ProfileTofAxis AxisFrom(int64_t startTick) {
  const ProfileDecimationList decimation = {{2, Tof(int64_t{308} << 41)}, {3, Tof(int64_t{324} << 41)}};
  return ProfileTofAxis::Build(decimation, Tof(startTick << 41), Tof((startTick + 44) << 41), kProfileBaseInterval);
}

/// Stretches of noise and runs, as the decoders deliver them, with values large enough for the lines to round.
void Decode(IZERNProfileDataStore& store, const ProfileTofAxis& axis) {
  // Default-seeded, so both stores receive identical values.
  std::minstd_rand random;
  ASSERT_OK(store.Allocate(axis.GetSampleCount()));
  std::vector<int32_t> values(256);
  for (auto sample = axis.Begin(); sample.GetSampleIndex() < axis.GetSampleCount(); sample += 256) {
    if (sample.GetSampleIndex() % 3072 != 2816) {
      for (int32_t& value : values) value = random() % 3 == 0 ? 0 : static_cast<int32_t>(random());
      store.AddSamples(sample, values);
    } else {
      // Every twelfth block is a run of 7s given by its first two samples and its end: 1 + 254 =
      // 255, the last sample of the block.
      auto last = sample;
      EXPECT_OK(store.AddData(*sample, 7));
      EXPECT_OK(store.AddData(*++last, 7));
      EXPECT_OK(store.UpdateLastTOF(*(last += 254)));
    }
  }
}

TEST(ProfileAddingStore, GivesTheVerySumsOfAddingTheWholeProfile) {
  const TofCorrection stretch(FromText<Mass::MassCorrection::TofCorrectionCoefficients>("a0: 1e9 a1: 1.00001"));
  for (const TofCorrection& correction : {TofCorrection(), stretch}) {
    // The accumulator starts at tick 300, so the profile begins level with it, before it or after
    // it.
    for (const int64_t startTick : {300, 297, 305}) {
      ProfileSpectrumAccumulator inPieces(AxisFrom(300));
      ProfileAddingStore addingStore(inPieces, correction);
      Decode(addingStore, AxisFrom(startTick));
      // Must come before the sums are read below.
      addingStore.Finish();

      RawTofSpectrum profile;
      CZERNProfileDataMassSpecStore wholeStore(profile);
      Decode(wholeStore, AxisFrom(startTick));
      correction.Correct(profile);

      RawTofSpectrum expected;
      RawTofSpectrum actual;
      ProfileSpectrumAccumulator(AxisFrom(300)).Add(profile).GetSpectrum(expected);
      inPieces.GetSpectrum(actual);
      // Keeps two empty spectra from passing as equal.
      EXPECT_GT(expected.size(), 5000U);
      EXPECT_TRUE(actual == expected) << "from tick " << startTick << ", corrected: " << correction.IsValid();
    }
  }
}

}  // namespace
}  // namespace ZERN::Test
