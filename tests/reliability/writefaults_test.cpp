// Fails each storage call of an acquisition in turn.

#include <functional>

#include "firmware/acqstatusview.h"
#include "fixtures/acquisition.h"
#include "fixtures/host/samplemeasurement.h"
#include "platform/compoundfile.h"
#include "support/faultinjector.h"
#include "support/temporaryfolder.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

// Two loops, which have every kind of scan.
TestRun ShortRun() {
  TestRun run = SampleRun();
  run.scans.resize(12);
  run.precursors = {{.scans = {2, 8}, .mz = 900}};
  return run;
}

// The calls with which the instrument side stores a run, each of which it can repeat after a failure.
class Acquisition {
 public:
  using Step = std::function<HRESULT()>;

  explicit Acquisition(CComPtr<IStorage> ptrStorage) : m_ptrStorage(std::move(ptrStorage)) {}

  std::vector<Step> Steps() {
    std::vector<Step> steps = {[this] { return CreateStreamMap(m_map, m_lib, *m_ptrStorage); },
                               [this] { return StartAcquisition(m_lib, ShortRun()); }};
    for (const FirmwareScan& scan : FirmwareScansOf(ShortRun()))
      steps.emplace_back([this, scan] { return AcquireScans(m_lib, {scan}, m_map); });
    for (const char* text : {"First.", " The second text is the longer one."}) {
      steps.emplace_back([this] { return m_lib.AddAcquisitionStatus(CZERNRORefAcqStatusData(&m_status), m_map); });
      steps.emplace_back([this, text] { return m_lib.AppendAdditionalInfo(text, m_map); });
    }
    steps.emplace_back([this] { return FinishAcquisition(m_lib, m_map); });
    steps.emplace_back([this] { return m_ptrStorage->Commit(); });
    return steps;
  }

 private:
  CComPtr<IStorage> m_ptrStorage;
  CZERNRawDataLibMain m_lib;
  MapStreamInfo m_map;
  FW::TS_AcqStatusData m_status = {{}, 1000, {7}, 1, {}, 2};
};

// The layers below the exports report some failures by throwing.
HRESULT Take(const Acquisition::Step& step) try { return step(); } catch (...) {
  return ZERN_CAUGHT_HRESULT();
}

class WriteFaults : public testing::TestWithParam<HRESULT> {
 protected:
  WriteFaults() {
    SampleMeasurement().Write(m_path);
    m_oldFile = ReadFile(m_path);
  }

  // Acquires into the old file, repeats the step that fails, and gives the file's new bytes.
  Bytes AcquireWithFault(uint64_t failingCall) {
    WriteFile(m_path, m_oldFile);
    CComPtr<IStorage> ptrRoot, ptrRaw;
    ThrowIfFailed(OpenCompoundFile(m_path, ptrRoot));
    ThrowIfFailed(ptrRoot->OpenStorage(u"Raw Data", ptrRaw));
    m_faults.FailCall(failingCall, GetParam());

    Acquisition acquisition(m_faults.Wrap(ptrRaw));
    for (const Acquisition::Step& step : acquisition.Steps()) {
      if (SUCCEEDED(Take(step))) continue;
      EXPECT_TRUE(m_faults.HasFailed());
      EXPECT_TRUE(ReadFile(m_path) == m_oldFile);
      EXPECT_OK(Take(step));
    }
    return ReadFile(m_path);
  }

  TemporaryFolder m_folder;
  std::filesystem::path m_path = m_folder / "run.cfb";
  Bytes m_oldFile;
  FaultInjector m_faults;
};

TEST_P(WriteFaults, AFailedStepIsReportedAndLeavesNoTrace) {
  const Bytes newFile = AcquireWithFault(0);
  ASSERT_TRUE(newFile != m_oldFile);

  for (uint64_t call = 1, count = m_faults.CallCount(); call <= count; ++call) {
    SCOPED_TRACE(testing::Message() << "storage call " << call);
    EXPECT_TRUE(AcquireWithFault(call) == newFile);
  }
}

INSTANTIATE_TEST_SUITE_P(, WriteFaults, testing::Values(STG_E_WRITEFAULT, FaultInjector::kShortTransfer));

}  // namespace
}  // namespace ZERN::Test
