/*
 * Writes a measurement to a file and opens it through the exports, with a FaultInjector around
 * each of the three storages.
 */
#include "openwrapper.h"

#include <utility>

namespace ZERN::Test {

OpenWrapper::OpenWrapper(const TestMeasurement& measurement) {
  measurement.Write(Path());
  Reopen();
}

void OpenWrapper::Reopen() {
  // The member is null before anything can throw, so the destructor does not destroy the old
  // wrapper a second time.
  ZERNLibWrapper_Destroy(std::exchange(m_pWrapper, nullptr));

  IStorage* pRoot = nullptr;
  ThrowIfFailed(ZERNStorage_Open(Path().c_str(), &pRoot));
  const auto ptrRoot = CComPtr<IStorage>::Adopt(pRoot);
  const auto open = [&](const char* name) {
    IStorage* pChild = nullptr;
    ThrowIfFailed(ZERNStorage_OpenChild(ptrRoot, name, &pChild));
    // ZERNLibWrapper_Create takes over the reference that Detach gives up.
    return m_faults.Wrap(CComPtr<IStorage>::Adopt(pChild)).Detach();
  };
  ThrowIfFailed(ZERNLibWrapper_Create(open("Raw Data"), open("Tuning"), open("Settings"), &m_pWrapper));
}

}  // namespace ZERN::Test
