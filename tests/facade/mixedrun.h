#pragma once

#include "fixtures/acquisition.h"

namespace ZERN::Test {

/// Four loops of a survey scan with its profile, three MRM channels, a dependent scan and two SIM channels, one every
/// 100 ms. Intensities are multiples of the loop number. The software scans, where "-" is a missing firmware scan:
///
///   loop   survey   MRM                    dependent   SIM
///   1      1        2                      3           4
///   2      5        none (channel 2 is -)  7           8
///   3      9        10                     -           12
///   4      13       none (the run ends after channel 2)
inline TestRun MixedRun() {
  using namespace ZERNSpecChromData;
  TestRun run = {.events = {{.ion_mode = 6},
                            {.mode = AnalysisMode_MRM, .channels = {{500, 300}, {500, 200}, {600, 250}}},
                            {.mode = AnalysisMode_MSMS, .ion_mode = 4, .repeat = 50, .survey_event = 1},
                            {.mode = AnalysisMode_SIM, .polarity = ZERN_POLARITY_NEGA, .channels = {{150}, {160}}}},
                 .precursors = {{.scans = {5}, .mz = 400, .charge = 2}, {.scans = {12}, .mz = 700}}};
  for (uint32_t loop = 1; loop <= 4; ++loop) {
    const auto add = [&](int16_t event, int16_t channel, std::vector<RunPeak> peaks) {
      const auto time = static_cast<uint32_t>(100 * (run.scans.size() + 1));
      run.scans.push_back({.event = event, .channel = channel, .loop = loop, .time_msec = time, .peaks = peaks});
    };
    add(1, 0, {PeakAt(400, 100 * loop), PeakAt(700, 30 * loop)});
    run.scans.back().profile = {.start_tick = 391, .samples = {0, 5, 9, 4}};
    add(2, 1, {PeakAt(299.9, loop), PeakAt(300.1, 10 * loop), PeakAt(301, 999)});
    add(2, 2, {PeakAt(200, 20 * loop)});
    run.scans.back().saturated = true;
    add(2, 3, {});
    add(3, 0, {PeakAt(120, 7 * loop)});
    add(4, 1, {PeakAt(150, 3 * loop, ZERN_POLARITY_NEGA)});
    add(4, 2, {PeakAt(160, 4 * loop, ZERN_POLARITY_NEGA), PeakAt(170, 999, ZERN_POLARITY_NEGA)});
  }
  run.scans[9].event = run.scans[18].event = 0;
  run.scans.resize(24);
  return run;
}

inline void Calibrate(CZERNRawDataLibMain& lib) {
  for (const ZERNPolarity polarity : {ZERN_POLARITY_POSI, ZERN_POLARITY_NEGA}) {
    std::vector<PairTofCalibrationTableElement> table;
    for (const auto& [nmz, tof] : CalibrationPoints(polarity)) table.emplace_back(Nmz(nmz), Tof(tof));
    ThrowIfFailed(lib.SetTofCalibrationTable(polarity, ZERN_PULSE_FREQUENCY_2, table));
  }
}

}  // namespace ZERN::Test
