// One scan of manual tuning, as the firmware sends it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hresult.h"

/// The acquired block of a manual-tuning scan and its profile block, each as a borrowed run of bytes with its size:
/// whoever hands them over keeps them alive and unchanged while the object is used. One thread at a time.
class CZERNManualTuningAcqData {
 public:
  /// A block may be null when its size is 0.
  CZERNManualTuningAcqData(const uint8_t* pAcqData, uint32_t acqDataSize, const uint8_t* pAcqProfileData,
                           uint32_t acqProfileDataSize)
      : m_pAcqData(pAcqData),
        m_acqDataSize(acqDataSize),
        m_pAcqProfileData(pAcqProfileData),
        m_acqProfileDataSize(acqProfileDataSize) {}

  /// The bytes of the acquired block, directly followed by those of the profile block. A null block with a size is
  /// E_INVALIDARG, and `image` is then left as it was.
  HRESULT Serialize(std::vector<uint8_t>& image) const;

 private:
  const uint8_t* m_pAcqData;
  uint32_t m_acqDataSize;
  const uint8_t* m_pAcqProfileData;
  uint32_t m_acqProfileDataSize;
};
