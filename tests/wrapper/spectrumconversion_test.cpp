/*
 * Checks the conversion of the internal spectrum data into the C record that callers receive. Each
 * test fills a CZERNMassSpecData by hand, converts it into an owned record and compares the
 * fields, so no storage or wrapper is involved. Together they cover empty input, copied arrays and
 * the translation of codes.
 */
#include "wrapper/spectrumconversion.h"

#include "support/testing.h"

namespace ZERN::Test {
namespace {

using namespace IOModuleZERN;
using namespace ZERNSpecChromData;
using testing::ElementsAre;

std::vector<uint32_t> List(const uint32_t* values, int32_t count) { return {values, values + count}; }

TEST(SpectrumConversion, ASingleScanWithoutPointsStillHasItsScanAndPrecursor) {
  CZERNMassSpecData from;
  from.m_scanNo = 7;
  // Half a unit after division by 100,000. It rounds away from zero to -1, not to 0.
  from.m_precursorMz = -50'000;
  OwnedMassSpec to;
  ASSERT_OK(ZERNRawData_ConvertMassSpec(*to, from));
  EXPECT_TRUE(!to->centroid_points && !to->profile_points && !to->all_scans && !to->subtract_infos);
  // No scan list was set, so the scan's own number has to fill in.
  EXPECT_THAT(List(to->averaged_scans, to->averaged_scan_count), ElementsAre(7));
  EXPECT_EQ(+to->precursor->mass, -1);
  EXPECT_EQ(+to->compression_mode, -1);
}

TEST(SpectrumConversion, CopiesListsPointsAndSubtractInfos) {
  CZERNMassSpecData from;
  from.SetScanNoList(SpectrumDataType_Profile, {4});
  from.SetScanNoList(SpectrumDataType_Centroid, {4, 6});
  from.SetBackgroundScanNoList({2});
  from.m_centroidPoints = {{1, 100, 10, 0}, {2, 200, 20, 0}};
  from.m_profilePoints = {{3, 300, 30, 0}};
  ZERNLIB_S_SPEC_SUBTRACT_INFO infos[2] = {};
  infos[1].background.end_time = 99;

  OwnedMassSpec to;
  ASSERT_OK(ZERNRawData_ConvertMassSpec(*to, from, infos));
  // Scan 4 is in both lists but appears once here, and background scan 2 is not included.
  EXPECT_THAT(List(to->all_scans, to->all_scan_count), ElementsAre(4, 6));
  EXPECT_THAT(List(to->averaged_scans, to->averaged_scan_count), ElementsAre(4, 6));
  EXPECT_THAT(List(to->profile_scans, to->profile_scan_count), ElementsAre(4));
  EXPECT_THAT(List(to->background_scans, to->background_scan_count), ElementsAre(2));
  EXPECT_EQ(std::tuple(+to->centroid_count, +to->centroid_points[1].mz, +to->centroid_points[1].intensity),
            std::tuple(2, 200, 20));
  EXPECT_EQ(std::tuple(+to->profile_count, +to->profile_points[0].mz), std::tuple(1, 300));
  // Checking the second entry shows that the copy goes beyond the first.
  EXPECT_EQ(std::tuple(+to->subtract_info_count, +to->subtract_infos[1].background.end_time), std::tuple(2, 99));
}

TEST(SpectrumConversion, TranslatesTheCodes) {
  // For the native code i: kind, ion mode, acquisition type, polarity, auto-MS/MS event.
  const std::tuple<int, int, int, int, int> expected[] = {{0, 0, -1, 0, 0},  {0, 1, 30, 4, 1}, {1, 5, 31, 0, 2},
                                                          {2, 8, 32, 0, 0},  {3, 8, -1, 0, 0}, {4, -1, 33, 0, 0},
                                                          {6, -1, -1, 0, 0}, {0, -1, -1, 0, 0}};
  // The row number serves as the native code for all five fields at once. The last row, 7, shows
  // what codes without a counterpart become: 0 for kind and polarity, -1 for ion mode and
  // acquisition type.
  for (uint16_t i = 0; i < std::size(expected); ++i) {
    CZERNMassSpecData from;
    from.m_kind = SpectrumKind{i};
    from.m_ionMode = IonMode{i};
    from.m_acquisitionMode = AnalysisMode{i};
    from.m_polarity = ZERNSpecChromData::Polarity{i};
    from.m_autoMsMsEvent = i;
    OwnedMassSpec to;
    ASSERT_OK(ZERNRawData_ConvertMassSpec(*to, from));
    EXPECT_EQ(std::tuple(+to->kind, +to->ion_mode, +to->acquisition_type, +to->polarity, +to->auto_msms_event),
              expected[i]);
  }
}

}  // namespace
}  // namespace ZERN::Test
