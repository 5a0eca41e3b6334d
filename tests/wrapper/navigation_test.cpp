/*
 * Checks the operations that move between segments, events, scans and retention times, using one
 * fixture of two segments and ten scans. Ask supplies the output, requires success and returns the
 * value, which keeps each expectation on one line. The other tests turn to the FaultInjector: one
 * proves that rejected arguments cause no storage call, the other fails the storage calls one
 * after another.
 */
#include "fixtures/navigationrun.h"
#include "openwrapper.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

/// The result of an operation whose first argument is its output.
template <class Output, class... Parameters>
int64_t Ask(HRESULT (*operation)(ZERNLibWrapper*, Output*, Parameters...), ZERNLibWrapper* pWrapper,
            std::type_identity_t<Parameters>... arguments) {
  // An operation that succeeds without writing its output returns this 99, which no expectation
  // below accepts.
  Output output = 99;
  EXPECT_OK(operation(pWrapper, &output, arguments...));
  return output;
}

TEST(WrapperNavigation, AnswersInTheUsersEventsAndScans) {
  const OpenWrapper wrapper(NavigationRun());
  EXPECT_EQ(Ask(ZERNRawData_GetTotalSegment, wrapper), 2);
  EXPECT_EQ(Ask(ZERNRawData_GetTotalScan, wrapper), 10);
  EXPECT_EQ(Ask(ZERNRawData_GetTotalTime, wrapper), 1800);
  EXPECT_EQ(Ask(ZERNRawData_GetEventCountInSegment, wrapper, 1), 3);
  EXPECT_EQ(Ask(ZERNRawData_GetEventCountInScan, wrapper, 4), 3);
  // Segment 1 has three events, so the first event of segment 2 is number 4. Asking segment 1 for
  // a fourth event succeeds with -1.
  EXPECT_EQ(Ask(ZERNRawData_GetEventNo, wrapper, 2, 1), 4);
  EXPECT_EQ(Ask(ZERNRawData_GetEventNo, wrapper, 1, 4), -1);
  EXPECT_EQ(Ask(ZERNRawData_ScanToEventNo, wrapper, 8), 3);
  EXPECT_EQ(Ask(ZERNRawData_ScanToRTime, wrapper, 8), 1400);
  // A negative event number means any event, which gives scan 8 at 1400. Restricted to event 2,
  // the same time gives scan 7.
  EXPECT_EQ(Ask(ZERNRawData_RTimeToScan, wrapper, 1450, -3), 8);
  EXPECT_EQ(Ask(ZERNRawData_RTimeToScan, wrapper, 1450, 2), 7);
  EXPECT_EQ(Ask(ZERNRawData_GetLoopTopScanNo, wrapper, 1450), 6);
  EXPECT_EQ(Ask(ZERNRawData_ScanNoToSameLoopScanNo, wrapper, 6, 3), 8);
  EXPECT_EQ(Ask(ZERNRawData_GetPreNextScanNoInSameEventWrapper, wrapper, 5, true), 2);
  EXPECT_EQ(Ask(ZERNRawData_GetPreNextScanNoInSameEventWrapper, wrapper, 5, false), 7);
  // This export returns the scan number itself instead of a result code. The arguments after the
  // scan are the direction and the event, where -1 stands for any event and 0 matches none.
  EXPECT_EQ(ZERNRawData_GetNextScanNo(wrapper, 5, 1, -1), 6u);
  EXPECT_EQ(ZERNRawData_GetNextScanNo(wrapper, 5, -1, 3), 3u);
  EXPECT_EQ(ZERNRawData_GetNextScanNo(wrapper, 5, 1, 0), 0u);

  int32_t start = 0, end = 0;
  uint32_t first = 0, last = 0;
  EXPECT_OK(ZERNRawData_GetStartEndRTScanNo(wrapper, 3, &start, &end, &first, &last));
  // Each output may be null when a host does not want it.
  EXPECT_OK(ZERNRawData_GetStartEndRTScanNo(wrapper, 1, nullptr, nullptr, nullptr, nullptr));
  // Event 5 gives S_FALSE and leaves the outputs alone, so the values compared below are still
  // those of event 3.
  EXPECT_HR(ZERNRawData_GetStartEndRTScanNo(wrapper, 5, &start, &end, &first, &last), S_FALSE);
  EXPECT_EQ(std::tuple(start, end, first, last), std::tuple(500, 1400, 3u, 8u));
}

TEST(WrapperNavigation, ARejectedCallTouchesNeitherTheFileNorTheOutput) {
  OpenWrapper wrapper(NavigationRun());
  // Position 0 picks no call to fail and starts the count anew, so CallCount below covers the
  // rejected calls.
  wrapper.Faults().FailCall(0);
  int16_t number = 99;
  int32_t time = 99;
  EXPECT_HR(ZERNRawData_GetTotalSegment(wrapper, nullptr), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetEventCountInSegment(wrapper, &number, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetEventCountInScan(wrapper, &number, -1), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetEventNo(wrapper, &number, 1, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_ScanToEventNo(wrapper, &number, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_ScanToRTime(wrapper, &time, 0), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_GetStartEndRTScanNo(wrapper, 0, &time, &time, nullptr, nullptr), E_INVALIDARG);
  // As the return value is an unsigned scan number, the error appears as its bits: 2147942487 is
  // 0x80070057, E_INVALIDARG.
  EXPECT_EQ(ZERNRawData_GetNextScanNo(wrapper, 0, 1, -1), 2147942487u);
  EXPECT_EQ(std::pair(+number, time), std::pair(99, 99));
  EXPECT_EQ(wrapper.Faults().CallCount(), 0u);
}

TEST(WrapperNavigation, AFailedOrShortStorageCallGivesAFailureOrTheRightAnswer) {
  OpenWrapper wrapper(NavigationRun());
  for (const HRESULT fault : {STG_E_READFAULT, FaultInjector::kShortTransfer}) {
    // Fails the first storage call, then the second, and so on, with a new wrapper each time so
    // that nothing cached hides a fault. An error is an acceptable outcome, but a success must
    // carry the right values.
    for (uint64_t call = 1;; ++call) {
      // Clears the fault of the previous round, so that reopening runs undisturbed.
      wrapper.Faults().FailCall(0);
      wrapper.Reopen();
      wrapper.Faults().FailCall(call, fault);
      int32_t end = 0;
      uint32_t last = 0;
      if (SUCCEEDED(ZERNRawData_GetStartEndRTScanNo(wrapper, 2, nullptr, &end, nullptr, &last))) {
        EXPECT_EQ(std::pair(end, last), std::pair(1100, 7u)) << "call " << call;
      }
      // Fewer calls than the chosen position means that the fault was not reached, so higher
      // positions would not be reached either.
      if (wrapper.Faults().CallCount() < call) break;
    }
  }
}

}  // namespace
}  // namespace ZERN::Test
