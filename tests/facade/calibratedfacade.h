#pragma once

#include "facade/zernrawdatalibmain.h"
#include "fixtures/testrun.h"

namespace ZERN::Test {

/// Sets the tables of the test runs, for both polarities.
inline void Calibrate(CZERNRawDataLibMain& facade) {
  for (const ZERNPolarity polarity : {ZERN_POLARITY_POSI, ZERN_POLARITY_NEGA}) {
    std::vector<PairTofCalibrationTableElement> table;
    for (const auto& [nmz, tof] : CalibrationPoints(polarity)) table.emplace_back(Nmz(nmz), Tof(tof));
    ThrowIfFailed(facade.SetTofCalibrationTable(polarity, ZERN_PULSE_FREQUENCY_2, table));
  }
}

/// A calibrated facade with the streams of a run.
struct CalibratedFacade {
  explicit CalibratedFacade(const TestRun& run) : map(MakeStreamMap(run)) { Calibrate(facade); }

  MapStreamInfo map;
  CZERNRawDataLibMain facade;
};

}  // namespace ZERN::Test
