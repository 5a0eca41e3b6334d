/*
 * Keeps the last written bytes in a block that is replaced when it is too small.
 */
#include "firmware/zernreadbuffer.h"

#include "platform/taskmemory.h"

void CZERNReadBuffer::Write(const void* data, uint32_t size) {
  Allocate(size);
  if (size > 0) std::memmove(GetData(), data, size);
  m_dataSize = size;
}

void CZERNReadBuffer::Allocate(uint32_t size) {
  if (m_capacity >= size) return;

  TaskMemoryPtr<uint8_t> ptrBlock(static_cast<uint8_t*>(CoTaskMemAlloc(size)));
  if (!ptrBlock) throw std::runtime_error("CZERNReadBuffer::Allocate: Out of Memory.");
  m_ptrBuffer = std::move(ptrBlock);
  m_capacity = size;
  m_dataSize = 0;
  // The views are rebound last, because they take the new address from GetData.
  RebindViews();
}
