/*
 * Checks how a converted mass spectrum is cut to an m/z range, compensated for hydrogen,
 * thresholded and summed up in its base peak and total. Most checks go through a helper whose
 * constructor converts a short peak list, cuts it and formats it, in that order. The finished
 * record is then read back in the same mass units as the input.
 */
#include "wrapper/spectrumpostprocessing.h"

#include <cmath>

#include "support/testing.h"
#include "wrapper/spectrumconversion.h"

namespace ZERN::Test {
namespace {

using namespace IOModuleZERN;
using testing::ElementsAre;
using testing::IsEmpty;

// Masses are in 10^-4 m/z.
using Peak = std::pair<int64_t, int32_t>;
using Peaks = std::vector<Peak>;
constexpr int64_t kNmzPerMass = 100'000;

// The same peaks as centroids and as a profile, cut to a range and formatted.
class Processed {
 public:
  Processed(const Peaks& peaks, const S_MASS_SPC_FORM& form, int64_t low = 0, int64_t high = 20'000'000) {
    CZERNMassSpecData from;
    for (const auto& [mass, intensity] : peaks)
      from.AddCentroidData({.mz = mass * kNmzPerMass, .intensity = intensity});
    from.m_profilePoints = from.m_centroidPoints;
    EXPECT_OK(ZERNRawData_ConvertMassSpec(*record, from));
    // The limits apply to compensated masses, since the form is already used here.
    ZERNRawData_AdjustMassSpectrumHighPrecisionMZRange(*record, form,
                                                       {Nmz(low * kNmzPerMass), Nmz(high * kNmzPerMass)});
    ZERNRawData_ConvertMassSpectrumBySpectrumFormat(*record, form);
  }

  Peaks Centroids() { return ToPeaks(record->centroid_points, record->centroid_count); }
  Peaks Profile() { return ToPeaks(record->profile_points, record->profile_count); }
  Peak BasePeak() { return {record->base_peak_mz / kNmzPerMass, +record->base_peak_intensity}; }
  int32_t Total() { return record->total_intensity; }

  OwnedMassSpec record;

 private:
  static Peaks ToPeaks(const ZERNLIB_S_ZERN_SPEC_DATA* points, int32_t count) {
    Peaks peaks;
    // The unary plus passes a copy of the intensity, so emplace_back binds no reference to the
    // record's field.
    for (int32_t i = 0; i < count; ++i) peaks.emplace_back(points[i].mz / kNmzPerMass, +points[i].intensity);
    return peaks;
  }
};

TEST(SpectrumPostProcessing, CutsToTheRangeAndInterpolatesTheProfileOnItsBorders) {
  const Peaks peaks = {{990'000, 99}, {999'000, 10}, {1'001'000, 30}, {1'003'000, 50}, {1'010'000, 99}};
  // Both limits fall between profile points: 1'000'000 is halfway from 10 to 30 and gives 20,
  // 1'002'000 halfway from 30 to 50 and gives 40. Centroids are only dropped, never interpolated.
  Processed spectrum(peaks, {}, 1'000'000, 1'002'000);
  EXPECT_THAT(spectrum.Profile(), ElementsAre(Peak(1'000'000, 20), Peak(1'001'000, 30), Peak(1'002'000, 40)));
  EXPECT_EQ(+spectrum.record->profile_max_intensity, 40);
  EXPECT_THAT(spectrum.Centroids(), ElementsAre(Peak(1'001'000, 30)));
  EXPECT_EQ(spectrum.BasePeak(), Peak(1'001'000, 30));

  // The lower limit is a quarter of the way from 30 to 50, hence 35. No centroid lies inside, so
  // base peak and total are 0 although the profile has points.
  Processed between(peaks, {}, 1'001'500, 1'002'000);
  EXPECT_THAT(between.Profile(), ElementsAre(Peak(1'001'500, 35), Peak(1'002'000, 40)));
  EXPECT_EQ(between.BasePeak(), Peak(0, 0));
  EXPECT_EQ(between.Total(), 0);
  EXPECT_THAT(Processed(peaks, {}, 0, 900'000).Profile(), IsEmpty());
}

TEST(SpectrumPostProcessing, TheTotalSaturatesAndTheFirstHighestPeakIsTheBasePeak) {
  Processed spectrum({{1, INT32_MAX}, {2, INT32_MAX}, {3, INT32_MAX}}, {});
  EXPECT_EQ(spectrum.Total(), INT32_MAX);
  EXPECT_EQ(spectrum.BasePeak(), Peak(1, INT32_MAX));
}

TEST(SpectrumPostProcessing, HydrogenIsCompensatedBeforeTheCut) {
  // The references' ratio of 1.001 moves 5'000'000 to 5'005'000. A cut made before that would drop
  // the peak, as the lower limit is 5'004'000.
  S_MASS_SPC_FORM form = {.flags = 16, .hydrogen_reference_1 = 1.0, .hydrogen_reference_2 = 1.001};
  EXPECT_THAT(Processed({{5'000'000, 1}}, form, 5'004'000).Centroids(), ElementsAre(Peak(5'005'000, 1)));
  EXPECT_EQ(ZERNRawData_HydrogenCompensateMassIntToReal(5'005'000, form), 5'000'000);

  form.hydrogen_reference_2 = INFINITY;
  EXPECT_FALSE(form.IsValid());
  // A zero first reference makes the form valid again and turns compensation off, even with flag
  // 16 set.
  form.hydrogen_reference_1 = 0;
  EXPECT_TRUE(form.IsValid());
  EXPECT_EQ(ZERNRawData_HydrogenCompensateMassIntToReal(5'005'000, form), 5'005'000);
}

TEST(SpectrumPostProcessing, TheChosenBasePeakMatchesToATenth) {
  // The accepted masses run from 123.4250 to 123.5249 m/z, a window that is not centred on the
  // target 123.4567. Inside it the weaker peak of 5 wins over the 9; outside it the highest peak
  // is taken.
  const S_MASS_SPC_FORM form = {.flags = 4, .base_peak_mass = 1'234'567};
  for (const auto& [mass, matches] :
       {std::pair(1'234'249, false), {1'234'250, true}, {1'235'249, true}, {1'235'250, false}})
    EXPECT_EQ(Processed({{mass, 5}, {2'000'000, 9}}, form).BasePeak(), matches ? Peak(mass, 5) : Peak(2'000'000, 9));
}

TEST(SpectrumPostProcessing, ThresholdsKeepOnlyWhatLiesAboveThem) {
  const Peaks peaks = {{1, 100}, {2, 101}, {3, 123}, {4, 124}, {5, 10'000}};
  // 100 means 1% of the highest peak, here 100 counts, and a peak equal to the threshold goes. The
  // absolute threshold is ignored without flag 128, and the profile is not filtered.
  Processed relative(peaks, {.flags = 2, .relative_threshold = 100, .absolute_threshold = 12'345});
  EXPECT_EQ(relative.Centroids().front(), Peak(2, 101));
  EXPECT_EQ(relative.Total(), 10'348);
  EXPECT_EQ(relative.Profile(), peaks);
  // 12'345 hundredths are 123.45 counts, which removes 123 and keeps 124.
  EXPECT_THAT(Processed(peaks, {.flags = 128, .absolute_threshold = 12'345}).Centroids(),
              ElementsAre(Peak(4, 124), Peak(5, 10'000)));

  // At 100% even the highest peak is not above the threshold, so nothing is left.
  Processed none(peaks, {.flags = 2, .relative_threshold = 10'000});
  EXPECT_EQ(none.BasePeak(), Peak(0, 0));
  EXPECT_EQ(none.Total(), 0);
}

TEST(SpectrumPostProcessing, TheUserRangeHasAMarginAndAppliesOnlyOnRequest) {
  const S_MASS_SPC_FORM form = {.flags = 1, .start_mass = 1'000'000, .end_mass = 2'000'000};
  Processed spectrum({{995'749, 9}, {995'750, 1}, {2'005'749, 2}, {2'005'750, 9}}, form);
  EXPECT_EQ(spectrum.Centroids().size(), 4u);

  bool isConverted = false;
  // Formatting left all four peaks despite flag 1; this separate call applies the range and picks
  // the base peak anew from what remains.
  ZERNRawData_ConvertMassSpectrumByMassRange(form, *spectrum.record, isConverted);
  EXPECT_TRUE(isConverted);
  EXPECT_THAT(spectrum.Centroids(), ElementsAre(Peak(995'750, 1), Peak(2'005'749, 2)));
  EXPECT_EQ(spectrum.BasePeak(), Peak(2'005'749, 2));
}

}  // namespace
}  // namespace ZERN::Test
