// Writes the measurement that HostTest.cs reads: three loops of a survey scan and its dependent scan.
#include "fixtures/testmeasurement.h"

int main(int argc, char** argv) {
  using namespace ZERN::Test;
  if (argc != 2) return 2;

  TestRun run{.events = {{}, {.mode = ZERNSpecChromData::AnalysisMode_MSMS, .survey_event = 1}}};
  for (uint32_t loop = 1; loop <= 3; ++loop) {
    run.scans.push_back({.event = 1, .time_msec = 1000 * loop, .peaks = {PeakAt(400, 100 * loop), PeakAt(900, 10)}});
    run.scans.push_back({.event = 2, .time_msec = 1000 * loop + 500, .peaks = {PeakAt(200, 7)}});
  }
  TestMeasurement measurement(run);
  measurement.settings[u"Precursor Sort Filter Parameter"] = Pack(int16_t{2}, Bytes(30), uint16_t{1}, Bytes(96));
  measurement.settings[u"MIC Table"] = Pack(int16_t{1}, Bytes(6), 8990000, 9010000, Bytes(1272));
  measurement.Write(argv[1]);
}
