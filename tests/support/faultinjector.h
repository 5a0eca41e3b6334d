#pragma once

#include <cstdint>
#include <memory>

#include "platform/storage.h"

namespace ZERN::Test {

/// Counts the calls on the storages and streams that it wraps, and on all that are opened from them, and fails one.
class FaultInjector {
 public:
  /// Pass this to FailCall, and a Read or Write succeeds with half of its bytes. Other calls are left alone.
  static constexpr HRESULT kShortTransfer = S_FALSE;

  FaultInjector();

  CComPtr<IStream> Wrap(const CComPtr<IStream>& ptrStream) const;
  CComPtr<IStorage> Wrap(const CComPtr<IStorage>& ptrStorage) const;

  /// Makes the n-th call from now (1 is the next) return `hr`, and restarts the count. 0 fails none.
  void FailCall(uint64_t n, HRESULT hr = STG_E_READFAULT);

  uint64_t CallCount() const;
  bool HasFailed() const;

  /// The result that a wrapped call is to have: S_OK to carry it out.
  HRESULT NextCall() const;

 private:
  struct Plan;
  std::shared_ptr<Plan> m_ptrPlan;  // shared with the wrappers, which may outlive the injector
};

}  // namespace ZERN::Test
