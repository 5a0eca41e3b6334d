#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/hresult.h"

class CRawDataStreamCentroidIndexSW;
class CRawDataStreamRetentionTime;

/// A software scan number and a channel number, which is 0 in an ordinary event. (0, 0) stands for none.
using SWScanInfo = std::pair<uint32_t, uint16_t>;

namespace ZERN {

/// Finds the software scan that a firmware scan belongs to. Both streams must be loaded.
class CRawDataFWSWConverter {
 public:
  CRawDataFWSWConverter(std::shared_ptr<CRawDataStreamRetentionTime> ptrStmRetentionTime,
                        std::shared_ptr<CRawDataStreamCentroidIndexSW> ptrStmCentroidIdxSW)
      : m_ptrStmRetentionTime(std::move(ptrStmRetentionTime)), m_ptrStmCentroidIdxSW(std::move(ptrStmCentroidIdxSW)) {}

  static std::shared_ptr<CRawDataFWSWConverter> Create(
      const std::shared_ptr<CRawDataStreamRetentionTime>& ptrStmRetentionTime,
      const std::shared_ptr<CRawDataStreamCentroidIndexSW>& ptrStmCentroidIdxSW) {
    return std::make_shared<CRawDataFWSWConverter>(ptrStmRetentionTime, ptrStmCentroidIdxSW);
  }

  /// Gives none with S_FALSE for a scan without a centroid spectrum, and none with S_OK for a spectrum that no software
  /// scan has taken.
  HRESULT Convert(SWScanInfo& swScanInfo, uint32_t fwScanNo) const;

 private:
  std::shared_ptr<CRawDataStreamRetentionTime> m_ptrStmRetentionTime;
  std::shared_ptr<CRawDataStreamCentroidIndexSW> m_ptrStmCentroidIdxSW;
};

}  // namespace ZERN
