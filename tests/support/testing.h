// What every test file includes.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/debuglog.h"

#define EXPECT_HR(actual, expected) EXPECT_PRED_FORMAT2(::ZERN::Test::SameHResult, actual, expected)
#define ASSERT_HR(actual, expected) ASSERT_PRED_FORMAT2(::ZERN::Test::SameHResult, actual, expected)
// Variadic, so that a call with commas outside its own parentheses still arrives as one
// expression. Just S_OK passes; S_FALSE, though a success code, fails.
#define EXPECT_OK(...) EXPECT_HR((__VA_ARGS__), S_OK)
#define ASSERT_OK(...) ASSERT_HR((__VA_ARGS__), S_OK)

namespace ZERN::Test {

inline testing::AssertionResult SameHResult(const char* actualText, const char* expectedText, HRESULT actual,
                                            HRESULT expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure(testing::Message() << actualText << " is 0x" << std::hex << actual << " ("
                                                      << GetErrorMessage(actual) << "), not " << expectedText);
}

/// Collects the debug log for as long as it lives.
class LogCapture {
 public:
  // m_text is declared before m_previous, so it exists by the time the sink is installed. The sink
  // holds this, which is why copying is deleted.
  LogCapture() : m_previous(DebugLog::SetSink([this](std::string_view line) { m_text.append(line) += '\n'; })) {}
  LogCapture(const LogCapture&) = delete;
  // Captures may nest as long as the inner one ends first, since each puts back the sink it
  // replaced.
  ~LogCapture() { DebugLog::SetSink(std::move(m_previous)); }

  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
  DebugLog::Sink m_previous;
};

}  // namespace ZERN::Test
