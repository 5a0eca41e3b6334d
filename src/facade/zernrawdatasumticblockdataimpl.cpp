/*
 * Stores merged TIC blocks and hands them out through a cursor.
 */
#include "facade/zernrawdatasumticblockdataimpl.h"

#include <tuple>

#include "units/ranges.h"

void ZERNRawDataSumTICBlockDataImpl::SetBlocks(std::vector<Block> blocks) {
  // Only the blocks of this call are merged with each other, not with those stored earlier.
  for (const Block& block : ZERN::MergeRanges(std::move(blocks))) m_blocks.push_back(block);
}

HRESULT ZERNRawDataSumTICBlockDataImpl::GetNext(int32_t& start, int32_t& end, uint32_t& blockNo) {
  if (!HasNext()) return S_FALSE;
  std::tie(start, end) = m_blocks[m_cursor];
  // The block is read before the cursor moves, so index 0 gets blockNo 1.
  blockNo = ++m_cursor;
  return S_OK;
}
