#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/hresult.h"

/// The first and the last of a run of consecutive samples, numbered from 1.
using StatusCurvePosInfo = std::pair<uint32_t, uint32_t>;

namespace ZERN {

/// The unbroken stretches of one status curve.
class StatusDivisions {
 public:
  /// The numbers ascend.
  void AddSample(uint32_t dataIndex) {
    if (m_divisions.empty() || m_divisions.back().second != dataIndex - 1)
      m_divisions.emplace_back(dataIndex, dataIndex);
    else
      m_divisions.back().second = dataIndex;
  }

  uint32_t GetCount() const { return static_cast<uint32_t>(m_divisions.size()); }

  /// `divisionIndex` is at least 1. Beyond the last division: S_FALSE, and `posInfo` is left alone.
  HRESULT Get(StatusCurvePosInfo& posInfo, uint32_t divisionIndex) const {
    if (divisionIndex > m_divisions.size()) return S_FALSE;
    posInfo = m_divisions[divisionIndex - 1];
    return S_OK;
  }

 private:
  std::vector<StatusCurvePosInfo> m_divisions;
};

}  // namespace ZERN
