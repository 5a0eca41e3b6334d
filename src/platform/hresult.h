#pragma once

#include <stdexcept>
#include <string>

#include "iomodulezern/base.h"

/// The text that describes a result code to a person.
std::string GetErrorMessage(HRESULT hr);

/// Carries a failed HRESULT out of code that cannot return one.
class COleException : public std::runtime_error {
 public:
  explicit COleException(HRESULT hr) : std::runtime_error(GetErrorMessage(hr)), m_hr(hr) {}

  HRESULT GetHResult() const { return m_hr; }

 private:
  HRESULT m_hr;
};

/// Throws std::bad_alloc for E_OUTOFMEMORY and COleException for every other code.
[[noreturn]] void ThrowHResult(HRESULT hr);

inline void ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) ThrowHResult(hr);
}
