// The debug log. Its lines go to the sink that was set, or else to where the environment variable ZERN_DEBUG_LOG
// points: a file, or "stderr". With neither, nothing is formatted. Any thread may log.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "platform/hresult.h"

namespace ZERN::DebugLog {

constexpr int kErrorLevel = 1;

/// Receives each line without its line feed, one line at a time. It must not log.
using Sink = std::function<void(std::string_view line)>;

/// Returns the sink that was in use. An empty sink turns the log off.
Sink SetSink(Sink sink);

bool IsEnabled();

/// Logs "file(line) : Class::Method : level : message". `function` may be the compiler's full signature.
[[gnu::cold, gnu::format(printf, 5, 6)]] void WriteDebugLog(const char* file, int line, const char* function, int level,
                                                            const char* format, ...) noexcept;

/// Output for a debugger: the formatted text joins the log as it is.
[[gnu::cold, gnu::format(printf, 1, 2)]] void DebugTrace(const char* format, ...) noexcept;

HRESULT HResultFromException(const std::exception& exception);
HRESULT HResultFromMFCException(const COleException& exception);

/// Inside a catch block: logs the exception being handled and returns its HRESULT.
HRESULT HResultFromCaughtException(const char* file, int line, const char* function) noexcept;

}  // namespace ZERN::DebugLog
