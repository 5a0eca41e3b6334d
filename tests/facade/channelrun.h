// A calibrated facade over a run with an ordinary, an MRM and a SIM event.
#pragma once

#include "calibratedfacade.h"
#include "facade/zernrawdatalibmain.h"
#include "fixtures/testrun.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "spectrum/zernspectrumextenddata.h"
#include "support/testing.h"

namespace ZERN::Test {

/// Loop n of 3 starts at n seconds, with 100 ms from scan to scan, and its intensities are n times these:
///
///   event  SW scan  at    channel     peaks
///   1      3n - 2   +0                400: 10, 400.005: 1, 500: 100
///   2 MRM  3n - 1   +100  600 > 250   250: 1, 250.1: 2, and 260: 1000 outside the channel
///                   +200  600 > 150   150: 50, saturated in loop 2
///                   +300  600 > 150   150: 21
///   3 SIM  3n       +400  100         100: 4
///                   +500  200         200: 30
class ChannelRun : public testing::Test {
 protected:
  static constexpr int16_t kOrdinary = 1;
  static constexpr int16_t kMrm = 2;
  static constexpr int16_t kSim = 3;

  static TestRun MakeRun() {
    TestRun run{
        .events = {{},
                   {.mode = ZERNSpecChromData::AnalysisMode_MRM, .channels = {{600, 250}, {600, 150}, {600, 150}}},
                   {.mode = ZERNSpecChromData::AnalysisMode_SIM, .channels = {{100}, {200}}}}};
    for (uint32_t n = 1; n <= 3; ++n) {
      uint32_t time = 1000 * n;
      const auto add = [&](int16_t event, int16_t channel, std::vector<RunPeak> peaks, bool saturated = false) {
        run.scans.push_back(
            {.event = event, .channel = channel, .time_msec = time, .peaks = std::move(peaks), .saturated = saturated});
        time += 100;
      };
      add(kOrdinary, 0, {PeakAt(400, 10 * n), PeakAt(400.005, n), PeakAt(500, 100 * n)}, n == 3);
      add(kMrm, 1, {PeakAt(250, n), PeakAt(250.1, 2 * n), PeakAt(260, 1000 * n)});
      add(kMrm, 2, {PeakAt(150, 50 * n)}, n == 2);
      add(kMrm, 3, {PeakAt(150, 21 * n)});
      add(kSim, 1, {PeakAt(100, 4 * n)});
      add(kSim, 2, {PeakAt(200, 30 * n)});
    }
    return run;
  }

  static Nmz Mz(double mz) { return Nmz(NmzOf(mz)); }

  void SetUp() override {
    Calibrate(m_facade);
    m_extendData.SetData(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_2);
  }

  CZERNRawDataLibMain m_facade;
  MapStreamInfo m_map = MakeStreamMap(MakeRun());
  CZERNSpectrumExtendData m_extendData;
  SpectrumInterpretationParameter m_param;
};

}  // namespace ZERN::Test
