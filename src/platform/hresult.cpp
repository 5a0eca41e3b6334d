/*
 * Gives result codes their text and throws them as exceptions. A code is looked up in the table
 * first, then tried as a dispatch error, and otherwise shown in hexadecimal.
 */
#include "platform/hresult.h"

#include <array>
#include <cstdio>
#include <new>
#include <utility>

namespace {

constexpr std::pair<HRESULT, const char*> kMessages[] = {
    {S_OK, "The operation completed successfully."},
    {E_NOTIMPL, "Not implemented"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Unexpected failure"},
    {E_OUTOFMEMORY, "Not enough memory is available."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {STG_E_INVALIDFUNCTION, "The requested operation cannot be performed."},
    {STG_E_FILENOTFOUND, "The file, storage or stream could not be found."},
    {STG_E_TOOMANYOPENFILES, "Too many files are open."},
    {STG_E_ACCESSDENIED, "Access denied."},
    {STG_E_WRITEFAULT, "A disk error occurred during a write operation."},
    {STG_E_READFAULT, "A disk error occurred during a read operation."},
    {STG_E_MEDIUMFULL, "There is not enough disk space."},
    {STG_E_INVALIDHEADER, "The file is not a compound file."},
    {STG_E_INVALIDNAME, "The name is not valid."},
    {STG_E_OLDDLL, "The file was written by a newer version."},
    {STG_E_DOCFILECORRUPT, "The compound file is damaged."},
};

constexpr uint32_t kDispatchErrorBase = 0x80040200;
constexpr uint32_t kLastDispatchError = 0x8004FFFF;

}  // namespace

std::string GetErrorMessage(HRESULT hr) {
  for (const auto& [code, message] : kMessages) {
    if (code == hr) return message;
  }

  // Failure codes are negative as HRESULT, so the range is compared unsigned. 0x80040205 gives
  // "IDispatch error #5", while the base itself falls through to the hexadecimal form.
  const auto code = static_cast<uint32_t>(hr);
  if (code > kDispatchErrorBase && code <= kLastDispatchError) {
    return "IDispatch error #" + std::to_string(code - kDispatchErrorBase);
  }
  // The longest text has 16 characters, 8 digits and the terminator, 25 in all.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "Unknown error 0x%X", code);
  return text.data();
}

void ThrowHResult(HRESULT hr) {
  // COleException would build a message string, which may need the very memory that has run out.
  if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
  throw COleException(hr);
}
