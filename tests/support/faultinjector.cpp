/*
 * Puts a layer around storages and streams that counts their calls and makes a chosen one fail.
 * Each wrapper holds a copy of the injector, and all copies share one Plan, so the count runs
 * across every wrapped object. A call first asks NextCall and reaches the wrapped object only if
 * the answer is not a failure. What is opened or created through a wrapped storage is wrapped in
 * turn.
 */
#include "support/faultinjector.h"

#include <utility>

#include "platform/check.h"

namespace ZERN::Test {
namespace {

class FaultyStream final : public IStream {
 public:
  FaultyStream(CComPtr<IStream> ptrStream, FaultInjector faults)
      : m_ptrStream(std::move(ptrStream)), m_faults(std::move(faults)) {}

  HRESULT Read(void* pBuffer, uint32_t size, uint32_t* pRead) override {
    ZERN_RETURN_IF_FAILED(NextTransfer(size, pRead));
    return m_ptrStream->Read(pBuffer, size, pRead);
  }
  HRESULT Write(const void* pData, uint32_t size, uint32_t* pWritten) override {
    ZERN_RETURN_IF_FAILED(NextTransfer(size, pWritten));
    return m_ptrStream->Write(pData, size, pWritten);
  }
  HRESULT Seek(int64_t move, STREAM_SEEK origin, uint64_t* pNewPosition) override {
    ZERN_RETURN_IF_FAILED(m_faults.NextCall());
    return m_ptrStream->Seek(move, origin, pNewPosition);
  }
  HRESULT SetSize(uint64_t size) override {
    ZERN_RETURN_IF_FAILED(m_faults.NextCall());
    return m_ptrStream->SetSize(size);
  }
  HRESULT Stat(STATSTG* pStat, STATFLAG flag) override {
    ZERN_RETURN_IF_FAILED(m_faults.NextCall());
    return m_ptrStream->Stat(pStat, flag);
  }

 private:
  // Clears the transferred count first, so that a failed call leaves no stale number. A short
  // transfer halves the caller's size through the reference, 9 to 4 for example. S_FALSE is not a
  // failure, so Read or Write goes on with the smaller size and returns the inner result.
  HRESULT NextTransfer(uint32_t& size, uint32_t* pTransferred) const {
    if (pTransferred) *pTransferred = 0;
    const HRESULT hr = m_faults.NextCall();
    if (hr == FaultInjector::kShortTransfer) size /= 2;
    return hr;
  }

  CComPtr<IStream> m_ptrStream;
  FaultInjector m_faults;
};

class FaultyStorage final : public IStorage {
 public:
  FaultyStorage(CComPtr<IStorage> ptrStorage, FaultInjector faults)
      : m_ptrStorage(std::move(ptrStorage)), m_faults(std::move(faults)) {}

  HRESULT OpenStream(std::u16string_view name, CComPtr<IStream>& ptrStream) override {
    return WrapResult(&IStorage::OpenStream, name, ptrStream);
  }
  HRESULT CreateStream(std::u16string_view name, CComPtr<IStream>& ptrStream) override {
    return WrapResult(&IStorage::CreateStream, name, ptrStream);
  }
  HRESULT OpenStorage(std::u16string_view name, CComPtr<IStorage>& ptrStorage) override {
    return WrapResult(&IStorage::OpenStorage, name, ptrStorage);
  }
  HRESULT CreateStorage(std::u16string_view name, CComPtr<IStorage>& ptrStorage) override {
    return WrapResult(&IStorage::CreateStorage, name, ptrStorage);
  }
  HRESULT Commit() override {
    ZERN_RETURN_IF_FAILED(m_faults.NextCall());
    return m_ptrStorage->Commit();
  }

 private:
  template <class Operation, class Element>
  HRESULT WrapResult(Operation operation, std::u16string_view name, CComPtr<Element>& ptrElement) {
    // An injected failure thus leaves the caller with null and not with an earlier element.
    ptrElement = nullptr;
    ZERN_RETURN_IF_FAILED(m_faults.NextCall());
    ZERN_RETURN_IF_FAILED((*m_ptrStorage.*operation)(name, ptrElement));
    // The wrapper takes its own reference to the bare element before this assignment lets go of
    // it.
    ptrElement = m_faults.Wrap(ptrElement);
    return S_OK;
  }

  CComPtr<IStorage> m_ptrStorage;
  FaultInjector m_faults;
};

}  // namespace

struct FaultInjector::Plan {
  uint64_t failingCall = 0;
  HRESULT failure = S_OK;
  uint64_t callCount = 0;
};

FaultInjector::FaultInjector() : m_ptrPlan(std::make_shared<Plan>()) {}

CComPtr<IStream> FaultInjector::Wrap(const CComPtr<IStream>& ptrStream) const {
  return MakeComObject<FaultyStream>(ptrStream, *this);
}

CComPtr<IStorage> FaultInjector::Wrap(const CComPtr<IStorage>& ptrStorage) const {
  return MakeComObject<FaultyStorage>(ptrStorage, *this);
}

// Replacing the whole plan also sets the count back to 0. Wrappers already handed out follow the
// new plan because they share it.
void FaultInjector::FailCall(uint64_t n, HRESULT hr) { *m_ptrPlan = {.failingCall = n, .failure = hr}; }

uint64_t FaultInjector::CallCount() const { return m_ptrPlan->callCount; }

// Stays true after the chosen call until the next FailCall.
bool FaultInjector::HasFailed() const { return m_ptrPlan->failingCall != 0 && CallCount() >= m_ptrPlan->failingCall; }

// Counts before it compares, so the first call is 1 and a failingCall of 0 matches none. With 3,
// calls 1, 2 and 4 go through. It can be const because the count lives in the shared plan.
HRESULT FaultInjector::NextCall() const {
  return ++m_ptrPlan->callCount == m_ptrPlan->failingCall ? m_ptrPlan->failure : S_OK;
}

}  // namespace ZERN::Test
