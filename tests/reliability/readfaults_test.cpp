// Fails each storage call of the host's operations in turn. The leak check of the test build watches over all of it.

#include "fixtures/host/everyoperation.h"
#include "fixtures/host/samplemeasurement.h"
#include "support/faultinjector.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

class ReadFaults : public testing::TestWithParam<HRESULT> {
 protected:
  WrapperPtr OpenWithFault(uint64_t failingCall) {
    m_faults.FailCall(failingCall, GetParam());
    return CreateWrapper(m_faults.Wrap(m_ptrRaw), m_faults.Wrap(m_ptrTuning), m_faults.Wrap(m_ptrSettings));
  }

  const TestMeasurement m_measurement = SampleMeasurement();
  const CComPtr<IStorage> m_ptrRaw = MakeStorageOf(m_measurement.raw);
  const CComPtr<IStorage> m_ptrTuning = MakeStorageOf(m_measurement.tuning);
  const CComPtr<IStorage> m_ptrSettings = MakeStorageOf(m_measurement.settings);
  FaultInjector m_faults;
};

// Each operation has a new wrapper, so that it does all of its loading itself.
TEST_P(ReadFaults, AnOperationFailsOrIsRightAndSoDoesItsRepetition) {
  const std::vector<Answer> expected = CallEveryOperation(OpenWithFault(0).get());
  for (size_t index = 0; index < expected.size(); ++index) {
    ASSERT_EQ(CallOneOperation(OpenWithFault(0).get(), index), expected[index]);

    for (uint64_t call = 1, count = m_faults.CallCount(); call <= count; ++call) {
      const WrapperPtr ptrWrapper = OpenWithFault(call);
      Answer answer = CallOneOperation(ptrWrapper.get(), index);
      if (FAILED(answer.hr)) answer = CallOneOperation(ptrWrapper.get(), index);
      EXPECT_TRUE(FAILED(answer.hr) || answer == expected[index])
          << "operation " << index << ", storage call " << call << ": " << answer << ", not " << expected[index];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, ReadFaults, testing::Values(STG_E_READFAULT, FaultInjector::kShortTransfer));

}  // namespace
}  // namespace ZERN::Test
