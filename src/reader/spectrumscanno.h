#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

/// The 1-based numbers of the scans that a spectrum request asks for.
class SpectrumScanNo {
 public:
  explicit SpectrumScanNo(uint32_t scanNo) : m_scanNoList{scanNo} {}
  explicit SpectrumScanNo(std::vector<uint32_t> scanNoList) : m_scanNoList(std::move(scanNoList)) {}

  /// The first scan, or 0 when there is none.
  uint32_t value() const { return m_scanNoList.empty() ? 0 : m_scanNoList.front(); }
  const std::vector<uint32_t>& multi_value() const { return m_scanNoList; }

  bool IsValidScanNo() const { return !m_scanNoList.empty() && std::ranges::count(m_scanNoList, 0U) == 0; }

 private:
  std::vector<uint32_t> m_scanNoList;
};
