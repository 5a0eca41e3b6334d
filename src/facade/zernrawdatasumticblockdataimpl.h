#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/hresult.h"

/// The blocks of a summed TIC, each a start and an end, handed out one by one.
class ZERNRawDataSumTICBlockDataImpl {
 public:
  using Block = std::pair<int32_t, int32_t>;

  /// Sorts the blocks, joins those that overlap or touch, and appends them to those that are there already.
  void SetBlocks(std::vector<Block> blocks);

  /// `blockNo` counts from 1. S_FALSE, with nothing written, after the last block.
  HRESULT GetNext(int32_t& start, int32_t& end, uint32_t& blockNo);
  bool HasNext() const { return m_cursor < m_blocks.size(); }
  bool HasBlocks() const { return !m_blocks.empty(); }
  void Reset() { m_cursor = 0; }

 private:
  uint32_t m_cursor = 0;
  std::vector<Block> m_blocks;
};
