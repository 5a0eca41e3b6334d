#include "firmware/zernmanualtuningacqdata.h"

#include <new>

#include "platform/check.h"

HRESULT CZERNManualTuningAcqData::Serialize(std::vector<uint8_t>& image) const {
  ZERN_CHECK_ARG_AS("0 != pAcqData || 0 == acqDataSize", m_pAcqData != nullptr || m_acqDataSize == 0);
  ZERN_CHECK_ARG_AS("0 != pAcqProfileData || 0 == acqProfileDataSize",
                    m_pAcqProfileData != nullptr || m_acqProfileDataSize == 0);

  std::vector<uint8_t> bytes;
  const uint64_t size = uint64_t{m_acqDataSize} + m_acqProfileDataSize;
  try {
    if (size > bytes.max_size()) throw std::bad_alloc();
    bytes.reserve(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return ZERN_LOGGED(E_OUTOFMEMORY);
  }
  bytes.insert(bytes.end(), m_pAcqData, m_pAcqData + m_acqDataSize);
  bytes.insert(bytes.end(), m_pAcqProfileData, m_pAcqProfileData + m_acqProfileDataSize);
  image = std::move(bytes);
  return S_OK;
}
