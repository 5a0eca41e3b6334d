/*
 * Turns trace messages and caught exceptions into log lines for one process-wide sink, and
 * exceptions into HRESULT codes. The sink comes from ZERN_DEBUG_LOG at first use and can be
 * replaced through SetSink. Messages are formatted in a fixed buffer on the caller's stack and
 * handed to the sink under a mutex, so lines from different threads do not mix. While no sink is
 * set, nothing is formatted.
 */
#include "platform/debuglog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace ZERN::DebugLog {
namespace {

using LineBuffer = std::array<char, 1024>;

Sink SinkFromEnvironment() {
  const char* target = std::getenv("ZERN_DEBUG_LOG");
  if (!target) return {};

  const bool toStderr = std::string_view(target) == "stderr";
  std::FILE* pFile = toStderr ? stderr : std::fopen(target, "ae");
  if (!pFile) return {};
  // The last copy of the sink closes the file, but merely flushes stderr, which belongs to the
  // whole process.
  const std::shared_ptr<std::FILE> ptrFile(pFile, toStderr ? std::fflush : std::fclose);
  return [ptrFile](std::string_view line) {
    std::fprintf(ptrFile.get(), "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(ptrFile.get());
  };
}

struct Log {
  std::mutex mutex;
  Sink sink = SinkFromEnvironment();
  // Must stay below `sink`, which it is initialised from. It lets IsEnabled answer without the
  // mutex.
  std::atomic<bool> enabled = static_cast<bool>(sink);
};

Log& TheLog() {
  static Log log;
  return log;
}

void Emit(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  // The mutex is held during the call, so a sink must not log or call SetSink. The sink is tested
  // again because SetSink may have removed it since IsEnabled.
  if (log.sink) log.sink(line);
}

/// "Class::Method" of a signature such as "std::vector<int> Class<T>::Method(int) const [with T = int]".
std::string QualifiedName(std::string_view signature) {
  constexpr std::string_view kUnnamedNamespaces[] = {"{anonymous}::", "(anonymous namespace)::"};
  std::string name;
  int templateDepth = 0;
  for (size_t i = 0; i < signature.size(); ++i) {
    for (const std::string_view unnamed : kUnnamedNamespaces) {
      // Leaving out the last character keeps `i` inside the signature after the skip. The skip has
      // to precede the test for '(', which would end the name at "(anonymous namespace)".
      if (signature.substr(i, signature.size() - i - 1).starts_with(unnamed)) i += unnamed.size();
    }
    const char c = signature[i];
    if (c == '<' || c == '>') {
      templateDepth += c == '<' ? 1 : -1;
    } else if (templateDepth == 0) {
      if (c == '(') break;
      name += c;
    }
  }
  // Drops the return type; without one, npos + 1 is 0 and the name stays whole.
  return name.substr(name.find_last_of(" *&") + 1);
}

}  // namespace

Sink SetSink(Sink sink) {
  Log& log = TheLog();
  const std::lock_guard lock(log.mutex);
  log.enabled = static_cast<bool>(sink);
  return std::exchange(log.sink, std::move(sink));
}

bool IsEnabled() { return TheLog().enabled; }

void WriteDebugLog(const char* file, int line, const char* function, int level, const char* format, ...) noexcept {
  if (!IsEnabled()) return;

  // Longer messages are cut off after 1023 characters.
  LineBuffer message;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message.data(), message.size(), format, arguments);
  va_end(arguments);

  try {
    const std::string_view path = file;
    Emit(std::string(path.substr(path.rfind('/') + 1)) + '(' + std::to_string(line) + ") : " + QualifiedName(function) +
         " : " + std::to_string(level) + " : " + message.data());
  } catch (...) {
    // A line that cannot be logged must not turn into a second failure.
  }
}

void DebugTrace(const char* format, ...) noexcept {
  if (!IsEnabled()) return;

  LineBuffer line;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line.data(), line.size(), format, arguments);
  va_end(arguments);

  try {
    Emit(line.data());
  } catch (...) {
    // As above.
  }
}

HRESULT HResultFromException(const std::exception& exception) {
  if (dynamic_cast<const std::bad_alloc*>(&exception)) return E_OUTOFMEMORY;
  if (dynamic_cast<const std::invalid_argument*>(&exception)) return E_INVALIDARG;
  return E_FAIL;
}

HRESULT HResultFromMFCException(const COleException& exception) {
  // A success code inside an exception must not reach the caller as success.
  return FAILED(exception.GetHResult()) ? exception.GetHResult() : E_FAIL;
}

HRESULT HResultFromCaughtException(const char* file, int line, const char* function) noexcept {
  try {
    // Needs a caller that is inside a catch block: with no exception being handled, a bare throw
    // ends the program.
    throw;
  } catch (const COleException& exception) {
    WriteDebugLog(file, line, function, kErrorLevel, "MFC exception : %s", exception.what());
    return HResultFromMFCException(exception);
  } catch (const std::exception& exception) {
    WriteDebugLog(file, line, function, kErrorLevel, "C++ exception : %s", exception.what());
    return HResultFromException(exception);
  } catch (...) {
    WriteDebugLog(file, line, function, kErrorLevel, "Unknown object thrown.");
    return E_FAIL;
  }
}

}  // namespace ZERN::DebugLog
