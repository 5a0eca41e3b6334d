// A measurement in a real file, opened through the exports as a host would.
//
//   TestMeasurement measurement(run);
//   measurement.settings[u"MIC Table"] = page;
//   OpenWrapper wrapper(measurement);  // or just OpenWrapper wrapper(run);
//   ZERNRawData_GetTotalScan(wrapper, &total);
#pragma once

#include "fixtures/testmeasurement.h"
#include "iomodulezern/iomodulezern.h"
#include "support/faultinjector.h"
#include "support/temporaryfolder.h"

namespace ZERN::Test {

class OpenWrapper {
 public:
  explicit OpenWrapper(const TestMeasurement& measurement);
  OpenWrapper(const OpenWrapper&) = delete;
  ~OpenWrapper() { ZERNLibWrapper_Destroy(m_pWrapper); }

  operator ZERNLibWrapper*() const { return m_pWrapper; }

  std::filesystem::path Path() const { return m_folder / "run.cfb"; }

  /// Sees every call on the three storages and their streams.
  FaultInjector& Faults() { return m_faults; }

  /// Starts again with a new wrapper on the same file.
  void Reopen();

 private:
  TemporaryFolder m_folder;
  FaultInjector m_faults;
  ZERNLibWrapper* m_pWrapper = nullptr;
};

}  // namespace ZERN::Test
