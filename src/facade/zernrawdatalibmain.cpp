/*
 * Passes these calls straight to the controller reached through m_pImpl, which owns the Impl for
 * the object's whole life.
 */
#include "facade/zernrawdatalibmain.h"

#include "facade/zernrawdatalibmainimpl.h"

CZERNRawDataLibMain::CZERNRawDataLibMain() : m_pImpl(std::make_unique<Impl>()) {}

// Defaulted here because deleting Impl needs its complete type.
CZERNRawDataLibMain::~CZERNRawDataLibMain() = default;

HRESULT CZERNRawDataLibMain::Initialize() { return m_pImpl->Controller().Initialize(); }

bool CZERNRawDataLibMain::Lock(bool lock) { return m_pImpl->Controller().Lock(lock); }

HRESULT CZERNRawDataLibMain::GetAllStreamNames(std::vector<std::u16string>& names) {
  return m_pImpl->Controller().GetAllStreamNames(names);
}
