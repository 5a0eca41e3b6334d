#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "reader/tofspectrumlist.h"

namespace ZERN {

/// The centroid and the profile list of a file, for the questions that concern both. Numbers are the firmware's.
class TofSpectrumPairList {
 public:
  /// A failure, or an exception turned into one, leaves `pairList` as it was.
  static HRESULT Create(const MapStreamInfo& mapStreamInfo, CRawDataStreamCollection& streamCollection,
                        std::shared_ptr<TofSpectrumPairList>& pairList);

  /// The centroid part, where it has data, gives the base peak and the description. S_FALSE when neither part has any.
  HRESULT GetTofSpectrumPair(const CZERNSpectrumCondition& specCondition, CZERNMassSpecData& specData) const;

  const std::shared_ptr<TofSpectrumList>& GetCentroidList() const { return m_ptrCentroidList; }

  /// The scans of an event that are saturated in any of the data kinds, in ascending order.
  HRESULT GetSaturateScanList(SpectrumDataType spectrumDataType, uint32_t startScanNo, uint32_t endScanNo,
                              int16_t eventNo, std::vector<uint32_t>& scanNoList) const;

 private:
  TofSpectrumPairList() = default;

  std::shared_ptr<TofSpectrumList> m_ptrCentroidList;
  std::shared_ptr<TofSpectrumList> m_ptrProfileList;
};

}  // namespace ZERN
