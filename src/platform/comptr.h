#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

/// An object that lives for as long as somebody holds a reference to it. Any thread may take or drop one.
struct IUnknown {
  IUnknown() = default;
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;
  virtual ~IUnknown() = default;

  /// Both return the new number of references.
  uint32_t AddRef() { return ++m_references; }
  uint32_t Release() {
    const uint32_t remaining = --m_references;
    if (remaining == 0) delete this;
    return remaining;
  }

 private:
  std::atomic<uint32_t> m_references = 0;
};

/// Holds one reference to an IUnknown, or none.
template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(std::nullptr_t) {}
  CComPtr(T* pObject) : m_pObject(pObject) {
    if (m_pObject) m_pObject->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.m_pObject) {}
  CComPtr(CComPtr&& other) noexcept : m_pObject(other.Detach()) {}
  template <std::derived_from<T> Derived>
  CComPtr(const CComPtr<Derived>& other) : CComPtr(other.Get()) {}
  ~CComPtr() {
    if (m_pObject) m_pObject->Release();
  }

  CComPtr& operator=(CComPtr other) noexcept {
    std::swap(m_pObject, other.m_pObject);
    return *this;
  }

  /// Takes over a reference that the caller holds.
  static CComPtr Adopt(T* pObject) {
    CComPtr ptr;
    ptr.m_pObject = pObject;
    return ptr;
  }

  /// Hands the reference over to the caller.
  T* Detach() { return std::exchange(m_pObject, nullptr); }

  T* Get() const { return m_pObject; }
  operator T*() const { return m_pObject; }
  T* operator->() const { return m_pObject; }
  T& operator*() const { return *m_pObject; }

 private:
  T* m_pObject = nullptr;
};

template <class T, class... Args>
CComPtr<T> MakeComObject(Args&&... args) {
  return std::make_unique<T>(std::forward<Args>(args)...).release();
}
