#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ZERN::BackgroundSpectrum {

/// Scans that are averaged, multiplied by a weight and subtracted.
class BlockParameter {
 public:
  BlockParameter() = default;
  explicit BlockParameter(std::vector<uint32_t> scanNoList, double weight = 1.0)
      : m_scanNoList(std::move(scanNoList)), m_weight(weight) {}

  void AddScanNo(uint32_t scanNo) { m_scanNoList.push_back(scanNo); }
  void SetScanNoList(std::vector<uint32_t> scanNoList) { m_scanNoList = std::move(scanNoList); }
  const std::vector<uint32_t>& GetScanNoList() const { return m_scanNoList; }

  void SetWeight(double weight) { m_weight = weight; }
  double GetWeight() const { return m_weight; }

 private:
  std::vector<uint32_t> m_scanNoList;
  double m_weight = 1.0;
};

/// One background: the weighted sum of its blocks.
class Setting {
 public:
  /// A block without scans is dropped.
  void AddBlockParameter(BlockParameter block) {
    if (!block.GetScanNoList().empty()) m_blocks.push_back(std::move(block));
  }
  void Clear() { m_blocks.clear(); }
  const std::vector<BlockParameter>& GetBlockParams() const { return m_blocks; }

 private:
  std::vector<BlockParameter> m_blocks;
};

}  // namespace ZERN::BackgroundSpectrum
