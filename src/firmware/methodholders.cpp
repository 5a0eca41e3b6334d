#include "firmware/methodholders.h"

HRESULT CZERNAcqScanEvent::Serialize(std::vector<uint8_t>& image) const {
  std::vector<uint8_t> bytes(GetData(), GetData() + GetDataSize());
  if (m_ptrAttached)
    bytes.insert(bytes.end(), m_ptrAttached->GetData(), m_ptrAttached->GetData() + m_ptrAttached->GetDataSize());
  image = std::move(bytes);
  return S_OK;
}
