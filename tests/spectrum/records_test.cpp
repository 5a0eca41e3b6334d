/*
 * Checks the plain records that hold spectra, chromatograms and their extra data. The tests
 * concentrate on what the records keep consistent by themselves, such as totals, extremes, scan
 * lists and states, and on what remains after a refused call.
 */
#include "spectrum/rawtofspectrum.h"
#include "spectrum/zernmasschromdata.h"
#include "spectrum/zernmassspecdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

// An empty spectrum sets both outputs to 0, so values from an earlier call don't survive.
TEST(RawTofSpectrum, BasePeakIsTheFirstOfTheHighest) {
  double intensity = 0;
  Tof tof;
  RawTofSpectrum{{Tof(1), 5}, {Tof(2), 9}, {Tof(3), 9}}.GetBasePeak(intensity, tof);
  EXPECT_EQ(std::pair(intensity, tof.value()), std::pair(9.0, int64_t{2}));
  RawTofSpectrum().GetBasePeak(intensity, tof);
  EXPECT_EQ(std::pair(intensity, tof.value()), std::pair(0.0, int64_t{0}));
}

TEST(RawTofSpectrum, IntensitiesAreRoundedBeforeTheyAreScaled) {
  const RawTofSpectrum spectrum = {{Tof(10), 2.4}, {Tof(20), 1.5e9}};
  std::vector<S_ZERN_SPEC_DATA> points(3, {1, 2, 3, 4});
  ConvertRawTofSpectrumToSpecData(100, 50, spectrum, points);
  EXPECT_THAT(points, ElementsAre(FieldsAre(10, 0, 4, 0), FieldsAre(20, 0, INT32_MAX, 0)));
  ConvertRawTofSpectrumToSpecData(100, 0, spectrum, points);
  EXPECT_THAT(points, ElementsAre(FieldsAre(10, 0, 2, 0), FieldsAre(20, 0, 1500000000, 0)));
}

TEST(MassSpecData, CentroidPointsKeepASaturatingTotal) {
  CZERNMassSpecData spectrum;
  spectrum.AddCentroidData({.mz = 100, .intensity = 0x7FFFFFF0});
  spectrum.AddCentroidData({.mz = 200, .intensity = 0x20});
  // Reserving 0 points changes nothing, as the total below still shows.
  EXPECT_HR(spectrum.ReserveCentroid(0), S_FALSE);
  EXPECT_EQ(spectrum.m_totalIntensity, INT32_MAX);
  // The sum is taken from the points as a double, so it exceeds the saturated total: 0x7FFFFFF0 +
  // 0x20 = 2147483664. Both bounds are inclusive.
  EXPECT_EQ(spectrum.GetCentroidIntensitySum(Nmz(100), Nmz(200)), 2147483664.0);
  EXPECT_EQ(spectrum.GetCentroidIntensitySum(Nmz(101), Nmz(199)), 0.0);

  // A failed reservation still clears the points and the total.
  EXPECT_HR(spectrum.ReserveCentroid(SIZE_MAX), E_FAIL);
  EXPECT_EQ(spectrum.GetTotalCentroidPoints(), 0u);
  EXPECT_EQ(spectrum.m_totalIntensity, 0);
}

TEST(MassSpecData, OnlyASingleBackgroundScanIsNamed) {
  CZERNMassSpecData spectrum;
  spectrum.SetBackgroundScanNoList({7});
  EXPECT_EQ(spectrum.m_backScanNo, 7u);
  // Several scans must also reset the number set before, or 7 would remain as a wrong name.
  spectrum.SetBackgroundScanNoList({3, 9});
  EXPECT_EQ(spectrum.m_backScanNo, 0u);
}

// Scan 3 is in both lists but appears once in the merged, ascending list, while the profile list
// is taken over as it is.
TEST(MassSpecData, MergingTakesTheProfilePartAndTheHigherState) {
  CZERNMassSpecData centroid;
  centroid.SetScanNoList(SpectrumDataType_Centroid, {1, 3});
  centroid.m_state = CMassSpectrumState::kNoData;
  CZERNMassSpecData profile;
  profile.SetScanNoList(SpectrumDataType_Profile, {2, 3});
  profile.m_profilePoints.resize(4);
  profile.m_state = CMassSpectrumState::kSaturated;

  centroid.MergeProfileSpectrum(profile);
  EXPECT_THAT(centroid.m_rawScanNoRange, ElementsAre(1, 2, 3));
  EXPECT_THAT(centroid.m_rawProfileScanNoRange, ElementsAre(2, 3));
  EXPECT_EQ(centroid.GetTotalProfilePoints(), 4u);
  // Combine never lowers a state: kNoData leaves kSaturated alone, and kRead replaces it.
  centroid.m_state.Combine(CMassSpectrumState::kNoData);
  EXPECT_EQ(centroid.m_state.GetState(), CMassSpectrumState::kSaturated);
  centroid.m_state.Combine(CMassSpectrumState::kRead);
  EXPECT_EQ(centroid.m_state.GetState(), CMassSpectrumState::kRead);
}

TEST(MassChromData, EveryAddedPointWidensTheExtremes) {
  CZERNMassChromData chromatogram;
  chromatogram.AddData(0, -5, false);
  const int32_t xs[] = {10, 20};
  const int32_t ys[] = {-3, -1};
  // Arrays of different lengths are refused before a point is added; three points in all remain at
  // the end.
  EXPECT_HR(chromatogram.AddDataArray(xs, ys, {true}), E_INVALIDARG);
  EXPECT_OK(chromatogram.AddDataArray(xs, ys, {true, false}));
  // SetData overwrites the point but not the extremes: 99 isn't the maximum below, and the -1 it
  // replaced still is. The negative maximum also shows that the extremes don't start at 0.
  EXPECT_TRUE(chromatogram.SetData(21, 99, false, 2));
  EXPECT_THAT(chromatogram.GetPoints(), ElementsAre(FieldsAre(0, -5, 0), FieldsAre(10, -3, 1), FieldsAre(21, 99, 0)));

  int32_t low = 0;
  int32_t high = 0;
  chromatogram.GetMinMaxYValue(low, high);
  EXPECT_EQ(std::pair(low, high), std::pair(-5, -1));

  const LogCapture log;
  uint8_t flag = 0;
  // Index 3 is one past the last of three points.
  EXPECT_FALSE(chromatogram.GetData(low, high, flag, 3));
  EXPECT_THAT(log.Text(), HasSubstr("Invalid argument. : [index < GetChromatoPoint()] is false."));
  EXPECT_HR(chromatogram.AllocateChromato(SIZE_MAX), E_OUTOFMEMORY);
  EXPECT_OK(chromatogram.AllocateChromato(0));
  EXPECT_EQ(chromatogram.GetChromatoPoint(), 0u);
}

// Both arguments are checked before either is stored: the last call has a usable polarity, yet the
// old one remains. IsValid must therefore be asked before the getters are used.
TEST(SpectrumExtendData, ARejectedCallKeepsTheValuesButNotTheirValidity) {
  CZERNSpectrumExtendData data;
  EXPECT_TRUE(data.SetData(ZERN_POLARITY_NEGA, ZERN_PULSE_FREQUENCY_2));
  EXPECT_FALSE(data.SetData(ZERN_POLARITY_NONE, ZERN_PULSE_FREQUENCY_0));
  EXPECT_FALSE(data.SetData(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_NONE));
  EXPECT_FALSE(data.IsValid());
  EXPECT_EQ(data.GetPolarity(), ZERN_POLARITY_NEGA);
}

}  // namespace
}  // namespace ZERN::Test
