/*
 * Checks how a single firmware scan becomes a readable data object, how several channels are
 * joined into one, and how a converter numbers and groups them. The helpers build hand-written
 * scans whose header values and centroid points reach the object as two separate arguments. The
 * converter keeps state between calls, so each test or case builds its own and advances the scan
 * number before it asks for the object that carries it. Return codes are compared as well as
 * values, because S_FALSE, S_OK and the error codes tell a caller different things.
 */
#include "acquisition/swacqdataconverter.h"
#include "acquisition/zernacquisitiondataextract.h"
#include "fixtures/firmwarescan.h"
#include "spectrum/zernmassspecdata.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;

// The spectrum is marked as event 5 whatever the scan holds, so a test that reads event 0 knows
// that the number did not come from the spectrum. Peaks are added in the order given.
RealtimeAcquisitionDataPtr Extract(const FirmwareScan& scan) {
  CZERNMassSpecData spectrum;
  spectrum.m_eventNo = 5;
  spectrum.m_centroidSaturated = scan.saturated;
  for (const FirmwarePeak& peak : scan.peaks)
    spectrum.AddCentroidData({.tof = peak.tof, .intensity = static_cast<int32_t>(peak.intensity)});
  return std::make_shared<CZERNAcquisitionDataExtract>(MakeAcquisitionData(scan), spectrum);
}

// The channels' peaks lie at TOF 30, 10 and 20, so the join has to sort them. Only the first
// channel is given a loop and a time, and the joined object reports those.
CZERNRealtimeAcquisitionData ThreeChannels() {
  return CZERNRealtimeAcquisitionData({Extract({.counter = 4, .loop = 2, .time_msec = 900, .peaks = {{30, 5}}}),
                                       Extract({.counter = 5, .saturated = true, .peaks = {{10, 7}}}),
                                       Extract({.counter = 6, .peaks = {{20, 7}}})});
}

TEST(AcquisitionDataExtract, SumsARangeWithBothEnds) {
  const auto ptrExtract = Extract({.peaks = {{10, 1}, {20, 0x7FFFFFFF}, {30, 0x7FFFFFFF}}});
  // Both ends belong to the range: {10, 10} finds the peak at 10. The two large peaks add up to
  // 0xFFFFFFFE, which a signed 32-bit sum could not hold. The zero after it shows that `sum` is
  // overwritten, not added to.
  const std::array<int64_t, 3> cases[] = {{10, 10, 1}, {11, 30, 0xFFFFFFFE}, {0, 9, 0}, {31, 40, 0}};
  uint64_t sum = 0;
  for (const auto& [start, end, expected] : cases) {
    EXPECT_OK(ptrExtract->GetIntensityMC(sum, Tof(start), Tof(end)));
    EXPECT_EQ(sum, expected);
  }
  EXPECT_HR(ptrExtract->GetIntensityMCForMRM(sum, 0), S_FALSE);
}

TEST(AcquisitionDataExtract, OfAProfileHasOnlyHeaderValues) {
  const auto ptrExtract = Extract({.counter = 8, .loop = 3, .profile = FirmwareProfile{0, {5, 6}}});
  EXPECT_EQ(
      std::tuple(ptrExtract->GetLoopNo(), ptrExtract->GetTIC(), ptrExtract->GetFWTopScanNo(), ptrExtract->GetEventNo()),
      std::tuple(3U, 11, 8U, 0));
  // Starts at 9 so that the later zero proves the S_FALSE path writes its output.
  uint64_t sum = 9;
  EXPECT_HR(ptrExtract->GetIntensityMC(sum, Tof(0), Tof(1)), S_FALSE);
  EXPECT_EQ(sum, 0U);
  CZERNMassSpecData spectrum;
  EXPECT_HR(ptrExtract->GetSpectrumData(spectrum), S_FALSE);
}

TEST(RealtimeAcquisitionData, JoinsItsChannelsIntoOneSpectrum) {
  CZERNRealtimeAcquisitionData data = ThreeChannels();
  data.SetSWScanNo(12);
  EXPECT_EQ(std::tuple(data.GetLoopNo(), data.GetRetentionTime().value(), data.GetEventNo(), data.GetTIC(),
                       data.GetFWTopScanNo(), data.GetFWLastScanNo()),
            std::tuple(2U, 900U, 5, 19, 4U, 6U));

  CZERNMassSpecData spectrum;
  ASSERT_OK(data.GetSpectrumData(spectrum));
  EXPECT_THAT(spectrum.m_centroidPoints,
              ElementsAre(S_ZERN_SPEC_DATA{10, 0, 7}, S_ZERN_SPEC_DATA{20, 0, 7}, S_ZERN_SPEC_DATA{30, 0, 5}));
  // The peaks at 10 and 20 tie at intensity 7, and the lower TOF becomes the base peak. One
  // saturated channel marks the whole spectrum.
  EXPECT_EQ(std::tuple(spectrum.m_scanNo, spectrum.m_totalIntensity, spectrum.m_basePeakTof,
                       spectrum.m_basePeakIntensity, spectrum.m_centroidSaturated),
            std::tuple(12U, 19, 10, 7, 1));
}

TEST(RealtimeAcquisitionData, SumsARangeOrAChannel) {
  const CZERNRealtimeAcquisitionData data = ThreeChannels();
  uint64_t sum = 0;
  EXPECT_OK(data.GetIntensityMC(sum, Tof(20), Tof(30)));
  EXPECT_EQ(sum, 12U);
  EXPECT_HR(data.GetIntensityMC(sum, Tof(100), Tof(50)), E_INVALIDARG);

  // Channels count from 1 in the order they were passed. The numbers 0 and 4 name no channel, yet
  // give S_OK with a sum of 0.
  const std::pair<int16_t, uint64_t> channels[] = {{0, 0}, {1, 5}, {3, 7}, {4, 0}};
  for (const auto& [channelNo, expected] : channels) {
    EXPECT_OK(data.GetIntensityMCForMRM(sum, channelNo));
    EXPECT_EQ(sum, expected);
  }
}

TEST(RealtimeAcquisitionData, SurvivesMissingParts) {
  uint64_t sum = 0;
  CZERNMassSpecData spectrum;
  const CZERNRealtimeAcquisitionData none({});
  EXPECT_EQ(none.GetLoopNo() + none.GetFWTopScanNo() + none.GetFWLastScanNo(), 0U);
  EXPECT_HR(none.GetIntensityMC(sum, Tof(0), Tof(1)), E_UNEXPECTED);
  EXPECT_HR(none.GetSpectrumData(spectrum), E_UNEXPECTED);

  // The event number is 0 although the channel in the middle carries 5, whereas the TIC and the
  // spectrum do use that channel.
  const CZERNRealtimeAcquisitionData some({nullptr, Extract({.peaks = {{10, 7}}}), nullptr});
  EXPECT_EQ(some.GetEventNo(), 0);
  EXPECT_EQ(some.GetTIC(), 7);
  EXPECT_OK(some.GetIntensityMCForMRM(sum, 1));
  EXPECT_OK(some.GetSpectrumData(spectrum));
  EXPECT_EQ(spectrum.m_totalIntensity, 7);
}

TEST(SWAcqDataConverter, AGapOfAnyLengthSkipsOneNumber) {
  using Numbers = std::vector<uint32_t>;
  // A counter below the last one fills a gap, which the file takes without leaving out a number.
  const std::pair<Numbers, Numbers> cases[] = {
      {{0, 1, 2, 3}, {1, 2, 3, 4}}, {{1, 2, 5}, {1, 2, 4}}, {{7, 7, 6}, {2, 3, 4}}};
  for (const auto& [counters, expected] : cases) {
    CSWAcqDataConverter converter({});
    Numbers swScanNos;
    for (const uint32_t counter : counters) {
      RealtimeAcquisitionDataPtr ptrSW;
      ASSERT_OK(converter.IncrementSWScanNo(counter));
      ASSERT_OK(converter.ConvertAcqData(ptrSW, Extract({.counter = counter})));
      swScanNos.push_back(ptrSW->GetSWScanNo());
    }
    EXPECT_EQ(swScanNos, expected);
  }
}

TEST(SWAcqDataConverter, GathersTheChannelsOfOneLoop) {
  // Event 2 is entered twice, and the larger value, 3, decides when its channels are complete.
  CSWAcqDataConverter converter({{2, 1}, {2, 3}});
  RealtimeAcquisitionDataPtr ptrSW;
  for (const uint32_t loop : {1, 2}) {
    ASSERT_OK(converter.ClearFWAcqData(2));
    EXPECT_FALSE(converter.HasFWAcqData(2));
    for (uint32_t channel = 0; channel < 3; ++channel) {
      ASSERT_OK(converter.RegistFWAcqData(2, static_cast<int16_t>(channel + 1),
                                          Extract({.counter = (loop - 1) * 3 + channel, .loop = loop})));
      EXPECT_EQ(converter.IsGatherAcqData(2), channel == 2);
    }
    ASSERT_OK(converter.IncrementSWScanNoForMRM(2));
    ASSERT_OK(converter.AggregateAcqData(ptrSW, 2));
    EXPECT_EQ(std::tuple(ptrSW->GetSWScanNo(), ptrSW->GetFWLastScanNo()), std::tuple(loop, loop * 3 - 1));
  }

  // Without a call to ClearFWAcqData first, channels 2 and 3 of loop 2 stay in place. The set is
  // then no longer complete, and the event still answers to loop 2.
  ASSERT_OK(converter.RegistFWAcqData(2, 1, Extract({.loop = 3})));
  EXPECT_FALSE(converter.IsGatherAcqData(2));
  EXPECT_TRUE(converter.IsSameLoopNo(2, 2));
  EXPECT_FALSE(converter.IsSameLoopNo(2, 3));
}

TEST(SWAcqDataConverter, RefusesEventsWithoutEntryOrData) {
  CSWAcqDataConverter converter({{1, 2}});
  RealtimeAcquisitionDataPtr ptrSW;
  // Event 0 is no valid number, event 1 has an entry but no data yet, and event 2 has no entry.
  // Each has its own error code.
  const std::pair<int16_t, HRESULT> cases[] = {{0, E_INVALIDARG}, {1, E_UNEXPECTED}, {2, E_FAIL}};
  for (const auto& [swEventNo, expected] : cases) {
    EXPECT_HR(converter.IncrementSWScanNoForMRM(swEventNo), expected);
    EXPECT_HR(converter.AggregateAcqData(ptrSW, swEventNo), expected);
    EXPECT_FALSE(converter.IsGatherAcqData(swEventNo));
  }
  EXPECT_HR(converter.RegistFWAcqData(1, 1, nullptr), E_INVALIDARG);
  EXPECT_HR(converter.RegistFWAcqData(2, 1, Extract({})), E_FAIL);
  EXPECT_EQ(ptrSW, nullptr);
}

}  // namespace
}  // namespace ZERN::Test
