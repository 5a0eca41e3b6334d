/*
 * Pins down what the checking macros log and which code they return, and how caught exceptions
 * turn into codes. CheckValue and Checked run the macros in a free function and in a class
 * template; a LogCapture collects the lines written while it lives. The expected text includes the
 * source file name and the operation, so moving these helpers changes what the tests must expect.
 */
#include "platform/check.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

/// Its lines belong to the operation that calls it.
HRESULT CheckValue(int value, const char* operation) {
  ZERN_CHECK_ARG_FOR(operation, "value != 1", value != 1);
  ZERN_CHECK_INVARIANT_OR_FOR(operation, "value != 2", value != 2, E_FAIL);
  ZERN_TRY_FOR(operation, "Callee()", value != 3 ? S_OK : STG_E_READFAULT);
  // Stricter than the line above: S_FALSE passes ZERN_TRY_FOR, but here it is logged and returned.
  ZERN_REQUIRE_OK_FOR(operation, "Callee()", value != 4 ? S_OK : S_FALSE);
  return S_OK;
}

template <class T>
struct Checked {
  static HRESULT Run(const T* pValue, HRESULT hrCallee) {
    // Has to come first, as the next check dereferences the pointer.
    ZERN_CHECK_ARG_PTR(pValue);
    ZERN_CHECK_INVARIANT(*pValue % 2 == 0);
    ZERN_TRY_AS("Callee()", hrCallee);
    return S_OK;
  }

  // The function name is taken here and handed down, so the log names RunHelper and not
  // CheckValue.
  static HRESULT RunHelper(int value) { return CheckValue(value, __PRETTY_FUNCTION__); }
};

TEST(DebugLog, ChecksLogTheirTextAndPlaceAndReturnTheirCode) {
  const int even = 2;
  const int odd = 3;
  const LogCapture log;

  // S_FALSE from the callee counts as success: Run carries on to its own S_OK and logs nothing.
  EXPECT_OK(Checked<int>::Run(&even, S_FALSE));
  EXPECT_EQ(log.Text(), "");

  EXPECT_HR(Checked<int>::Run(nullptr, S_OK), E_INVALIDARG);
  EXPECT_HR(Checked<int>::Run(&odd, S_OK), E_UNEXPECTED);
  EXPECT_HR(Checked<int>::Run(&even, STG_E_READFAULT), STG_E_READFAULT);
  // The type is Checked<int>, but the logged name must come without its template arguments.
  EXPECT_THAT(log.Text(), ContainsRegex(R"(^debuglog_test.cpp\([0-9]+\) : ZERN::Test::Checked::Run : 1 : Invalid)"));
  EXPECT_THAT(log.Text(), HasSubstr("Invalid argument. : [pValue != 0] is false.\n"));
  EXPECT_THAT(log.Text(), HasSubstr("Invariant violation. : [*pValue % 2 == 0] is false.\n"));
  EXPECT_THAT(log.Text(), HasSubstr("    [Callee()] = [0x8003001E]\n"));
}

TEST(DebugLog, AHelpersLinesNameTheOperationThatItServes) {
  const struct {
    int value;
    HRESULT hr;
    const char* logged;
  } cases[] = {
      {1, E_INVALIDARG, "Invalid argument. : [value != 1] is false."},
      {2, E_FAIL, "Invariant violation. : [value != 2] is false."},
      {3, STG_E_READFAULT, "    [Callee()] = [0x8003001E]"},
      {4, S_FALSE, "    [Callee()] = [0x00000001]"},
  };
  for (const auto& [value, hr, logged] : cases) {
    // A fresh capture per case lets the ^ in the pattern match the start of that case's first
    // line.
    const LogCapture log;
    EXPECT_HR(Checked<int>::RunHelper(value), hr);
    EXPECT_THAT(log.Text(), ContainsRegex(R"(^debuglog_test.cpp\([0-9]+\) : ZERN::Test::Checked::RunHelper : 1 : )"));
    EXPECT_THAT(log.Text(), HasSubstr(logged));
  }

  const LogCapture log;
  ZERN_LOG_FOR("CZERNAcqData::ValidateDataSize", "%d bytes", 5);
  EXPECT_THAT(log.Text(),
              ContainsRegex(R"(^debuglog_test.cpp\([0-9]+\) : CZERNAcqData::ValidateDataSize : 1 : 5 bytes)"));
}

TEST(DebugLog, ExceptionsBecomeCodes) {
  // E_OUTOFMEMORY travels as a C++ exception, unlike the other code thrown by ThrowHResult, but
  // still comes back as itself.
  const struct {
    void (*raise)();
    HRESULT hr;
    const char* logged;
  } cases[] = {
      {[] { ThrowHResult(STG_E_ACCESSDENIED); }, STG_E_ACCESSDENIED, "MFC exception : Access denied."},
      {[] { ThrowHResult(E_OUTOFMEMORY); }, E_OUTOFMEMORY, "C++ exception : "},
      {[] { throw std::runtime_error("why"); }, E_FAIL, "C++ exception : why"},
      {[] { throw 1; }, E_FAIL, "Unknown object thrown."},
  };
  for (const auto& [raise, hr, logged] : cases) {
    const LogCapture log;
    try {
      raise();
    } catch (...) {
      // Takes no exception as an argument, so it belongs inside the handler, where the exception
      // is still current.
      EXPECT_HR(ZERN_CAUGHT_HRESULT(), hr);
    }
    EXPECT_THAT(log.Text(), HasSubstr(logged));
  }
}

TEST(DebugLog, CodesWithoutAMessageAreSpeltOut) {
  // The number is the distance from 0x80040200. That base value itself has no number and is
  // reported as unknown.
  EXPECT_EQ(GetErrorMessage(static_cast<HRESULT>(0x80040205)), "IDispatch error #5");
  EXPECT_EQ(GetErrorMessage(static_cast<HRESULT>(0x80040200)), "Unknown error 0x80040200");
  EXPECT_EQ(GetErrorMessage(static_cast<HRESULT>(0x8005ABCD)), "Unknown error 0x8005ABCD");
}

}  // namespace
}  // namespace ZERN::Test
