/*
 * Joins the two borrowed blocks of a scan into one byte vector, refusing a null block that claims
 * a size.
 */
#include "firmware/zernmanualtuningacqdata.h"

#include <new>

#include "platform/bytes.h"
#include "platform/check.h"

HRESULT CZERNManualTuningAcqData::Serialize(std::vector<uint8_t>& image) const {
  ZERN_CHECK_ARG_AS("0 != pAcqData || 0 == acqDataSize", m_pAcqData != nullptr || m_acqDataSize == 0);
  ZERN_CHECK_ARG_AS("0 != pAcqProfileData || 0 == acqProfileDataSize",
                    m_pAcqProfileData != nullptr || m_acqProfileDataSize == 0);

  try {
    // The joined vector is complete before it is assigned, so a failed allocation leaves the old
    // image.
    image = ZERN::JoinBytes({m_pAcqData, m_acqDataSize}, {m_pAcqProfileData, m_acqProfileDataSize});
  } catch (const std::bad_alloc&) {
    return ZERN_LOGGED(E_OUTOFMEMORY);
  }
  return S_OK;
}
