/*
 * Reads spectra from a stored run of ordinary and channel scans through the facade, and checks the
 * peaks, numbers and flags that come back. Read() builds the condition from the scan lists and
 * fills m_spectrum, and GetPeaks() turns its points into m/z and intensity pairs. The tests cover
 * single scans, averages with a background, and the list of saturated scans.
 */
#include <cmath>

#include "channelrun.h"
#include "reader/zernspectrumcondition.h"
#include "spectrum/zernmassspecdata.h"

namespace ZERN::Test {
namespace {

using Condition = CZERNSpectrumCondition;
using Peaks = std::vector<std::pair<double, int32_t>>;
using Scans = std::vector<uint32_t>;

// Rounds to a millionth of an m/z unit: 400005000123 becomes 400005000 and then 400.005. Dividing
// a whole number last gives the same double as the literal, so the tests can compare with ==.
double ToMz(int64_t nmz) { return std::round(static_cast<double>(nmz) / 1e3) / 1e6; }

class FacadeSpectra : public ChannelRun {
 protected:
  HRESULT Read(const Scans& scans, const Scans& backgroundScans = {}) {
    // One scan is read as a single spectrum, any other count as an average. The background setting
    // is added even when its list is empty.
    Condition condition(scans.size() == 1 ? Condition::SpectrumType_Single : Condition::SpectrumType_Average,
                        SpectrumScanNo(scans), m_param);
    BackgroundSpectrum::Setting setting;
    setting.AddBlockParameter(BackgroundSpectrum::BlockParameter(backgroundScans));
    condition.AddBackgroundSetting(setting);
    return m_facade.GetMassSpectrumData(m_spectrum, m_map, condition, m_extendData);
  }

  Peaks GetPeaks() const {
    Peaks peaks;
    for (const S_ZERN_SPEC_DATA& point : m_spectrum.m_centroidPoints)
      peaks.emplace_back(ToMz(point.mz), point.intensity);
    return peaks;
  }

  CZERNMassSpecData m_spectrum;
};

TEST_F(FacadeSpectra, AScanComesInMzAndSoftwareNumbers) {
  ASSERT_OK(Read({4}));
  EXPECT_EQ(GetPeaks(), (Peaks{{400, 20}, {400.005, 2}, {500, 200}}));
  EXPECT_EQ(std::tuple(m_spectrum.m_scanNo, m_spectrum.m_eventNo, ToMz(m_spectrum.m_basePeakMz)),
            std::tuple(4U, kOrdinary, 500));

  // Scan 0 makes the whole request invalid, and the scan number from the read before stays in
  // place.
  EXPECT_HR(Read({4, 0}), E_INVALIDARG);
  EXPECT_EQ(m_spectrum.m_scanNo, 4U);
}

TEST_F(FacadeSpectra, EachChannelIsOnePointAtItsProductOrPrecursor) {
  ASSERT_OK(Read({5}));
  // The two channels at 150 stay separate points and are not merged. The total is 100 + 42 + 6 =
  // 148.
  EXPECT_EQ(GetPeaks(), (Peaks{{150, 100}, {150, 42}, {250, 6}}));
  EXPECT_EQ(std::tuple(m_spectrum.m_totalIntensity, m_spectrum.m_basePeakIntensity, ToMz(m_spectrum.m_basePeakMz)),
            std::tuple(148, 100, 150));
  EXPECT_TRUE(m_spectrum.m_centroidSaturated);

  ASSERT_OK(Read({3}));
  EXPECT_EQ(GetPeaks(), (Peaks{{100, 4}, {200, 30}}));
  EXPECT_EQ(m_spectrum.m_eventNo, kSim);
}

TEST_F(FacadeSpectra, AveragesAndBackgroundsGoChannelByChannel) {
  // Scan 1 belongs to another event, and is no background of these channels.
  ASSERT_OK(Read({9, 6}, {1, 3}));
  EXPECT_EQ(GetPeaks(), (Peaks{{100, 6}, {200, 45}}));
  // The scans were asked for as 9, 6 and are reported in rising order; the lowest gives the
  // spectrum its number.
  EXPECT_EQ(m_spectrum.m_rawScanNoRange, (Scans{6, 9}));
  EXPECT_EQ(m_spectrum.m_backScanNoRange, Scans{3});
  EXPECT_EQ(std::tuple(m_spectrum.m_scanNo, m_spectrum.m_backScanNo), std::tuple(6U, 3U));
}

TEST_F(FacadeSpectra, ListsSaturatedScansInSoftwareNumbers) {
  Scans scans;
  // Scan 5 is saturated too, but belongs to another event and is left out.
  EXPECT_OK(m_facade.GetSaturateScanList(scans, m_map, {true, true}, 1, 9, kOrdinary));
  EXPECT_EQ(scans, Scans{7});
  // A range that reaches scan 10 gives S_FALSE, and the 7 from the call before is cleared.
  EXPECT_HR(m_facade.GetSaturateScanList(scans, m_map, {true, true}, 1, 10, kOrdinary), S_FALSE);
  EXPECT_EQ(scans, Scans());
}

}  // namespace
}  // namespace ZERN::Test
