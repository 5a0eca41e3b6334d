// The checks that an operation starts with, and the passing on of a callee's failure.
//
// Each macro logs one line with the file, the line and "Class::Method". It quotes the expression as it is written; the
// forms that end in _AS take the text to quote as their first argument instead. The forms that end in _FOR are for a
// helper, whose lines belong to the operation that calls it: they take that operation's "Class::Method" text (or its
// __PRETTY_FUNCTION__) first, and then the arguments of the _AS form.
#pragma once

#include "platform/debuglog.h"
#include "platform/hresult.h"

/// Logs a printf-style message.
#define ZERN_LOG(...) ZERN_LOG_FOR(__PRETTY_FUNCTION__, __VA_ARGS__)
#define ZERN_LOG_FOR(operation, ...) \
  ::ZERN::DebugLog::WriteDebugLog(__FILE__, __LINE__, operation, ::ZERN::DebugLog::kErrorLevel, __VA_ARGS__)

/// The general check: unless the condition holds, logs "<reason> : [<text>] is false." and returns `result`.
#define ZERN_CHECK(reason, text, condition, result) ZERN_CHECK_FOR(__PRETTY_FUNCTION__, reason, text, condition, result)
#define ZERN_CHECK_FOR(operation, reason, text, condition, result)  \
  do {                                                              \
    if (!(condition)) [[unlikely]] {                                \
      ZERN_LOG_FOR(operation, "%s : [%s] is false.", reason, text); \
      return result;                                                \
    }                                                               \
  } while (false)

/// A rejected argument: returns E_INVALIDARG. The _OR forms return `result`, which is void() where there is none.
#define ZERN_CHECK_ARG(condition) ZERN_CHECK_ARG_AS(#condition, condition)
#define ZERN_CHECK_ARG_PTR(pointer) ZERN_CHECK_ARG_AS(#pointer " != 0", (pointer) != nullptr)
#define ZERN_CHECK_ARG_AS(text, condition) ZERN_CHECK_ARG_OR_AS(text, condition, E_INVALIDARG)
#define ZERN_CHECK_ARG_OR(condition, result) ZERN_CHECK_ARG_OR_AS(#condition, condition, result)
#define ZERN_CHECK_ARG_OR_AS(text, condition, result) \
  ZERN_CHECK_ARG_OR_FOR(__PRETTY_FUNCTION__, text, condition, result)
#define ZERN_CHECK_ARG_FOR(operation, text, condition) ZERN_CHECK_ARG_OR_FOR(operation, text, condition, E_INVALIDARG)
#define ZERN_CHECK_ARG_OR_FOR(operation, text, condition, result) \
  ZERN_CHECK_FOR(operation, "Invalid argument.", text, condition, result)

/// A broken invariant: returns E_UNEXPECTED.
#define ZERN_CHECK_INVARIANT(condition) ZERN_CHECK_INVARIANT_AS(#condition, condition)
#define ZERN_CHECK_INVARIANT_PTR(pointer) ZERN_CHECK_INVARIANT_AS(#pointer " != 0", (pointer) != nullptr)
#define ZERN_CHECK_INVARIANT_AS(text, condition) ZERN_CHECK_INVARIANT_OR_AS(text, condition, E_UNEXPECTED)
#define ZERN_CHECK_INVARIANT_OR(condition, result) ZERN_CHECK_INVARIANT_OR_AS(#condition, condition, result)
#define ZERN_CHECK_INVARIANT_OR_AS(text, condition, result) \
  ZERN_CHECK_INVARIANT_OR_FOR(__PRETTY_FUNCTION__, text, condition, result)
#define ZERN_CHECK_INVARIANT_FOR(operation, text, condition) \
  ZERN_CHECK_INVARIANT_OR_FOR(operation, text, condition, E_UNEXPECTED)
#define ZERN_CHECK_INVARIANT_OR_FOR(operation, text, condition, result) \
  ZERN_CHECK_FOR(operation, "Invariant violation.", text, condition, result)

/// The HRESULT of an expression, logged when it is a failure: `return ZERN_LOGGED(E_FAIL);`.
#define ZERN_LOGGED(...) ZERN_LOGGED_AS(#__VA_ARGS__, __VA_ARGS__)
#define ZERN_LOGGED_AS(text, ...) ZERN_LOGGED_FOR(__PRETTY_FUNCTION__, text, __VA_ARGS__)
#define ZERN_LOGGED_FOR(operation, text, ...) \
  ::ZERN::DebugLog::LogIfFailed((__VA_ARGS__), text, __FILE__, __LINE__, operation)

/// Logs and returns the failure of a call, and goes on after any success.
#define ZERN_TRY(...) ZERN_TRY_AS(#__VA_ARGS__, __VA_ARGS__)
#define ZERN_TRY_AS(text, ...) ZERN_TRY_FOR(__PRETTY_FUNCTION__, text, __VA_ARGS__)
#define ZERN_TRY_FOR(operation, text, ...) ZERN_RETURN_IF_FAILED(ZERN_LOGGED_FOR(operation, text, __VA_ARGS__))

/// The same without a log line.
#define ZERN_RETURN_IF_FAILED(...)                                         \
  do {                                                                     \
    if (const HRESULT hrCall = (__VA_ARGS__); FAILED(hrCall)) [[unlikely]] \
      return hrCall;                                                       \
  } while (false)

/// Logs and returns every result of a call but S_OK: for where S_FALSE ends the operation too.
#define ZERN_REQUIRE_OK(...) ZERN_REQUIRE_OK_AS(#__VA_ARGS__, __VA_ARGS__)
#define ZERN_REQUIRE_OK_AS(text, ...) ZERN_REQUIRE_OK_FOR(__PRETTY_FUNCTION__, text, __VA_ARGS__)
#define ZERN_REQUIRE_OK_FOR(operation, text, ...)                                          \
  do {                                                                                     \
    if (const HRESULT hrCall = (__VA_ARGS__); hrCall != S_OK) {                            \
      ZERN_LOG_FOR(operation, "    [%s] = [0x%08X]", text, static_cast<uint32_t>(hrCall)); \
      return hrCall;                                                                       \
    }                                                                                      \
  } while (false)

/// Inside `catch (...)`: logs the exception and gives its HRESULT.
#define ZERN_CAUGHT_HRESULT() ZERN_CAUGHT_HRESULT_FOR(__PRETTY_FUNCTION__)
#define ZERN_CAUGHT_HRESULT_FOR(operation) ::ZERN::DebugLog::HResultFromCaughtException(__FILE__, __LINE__, operation)

namespace ZERN::DebugLog {

inline HRESULT LogIfFailed(HRESULT hr, const char* text, const char* file, int line, const char* function) {
  if (FAILED(hr))
    WriteDebugLog(file, line, function, kErrorLevel, "    [%s] = [0x%08X]", text, static_cast<uint32_t>(hr));
  return hr;
}

}  // namespace ZERN::DebugLog
