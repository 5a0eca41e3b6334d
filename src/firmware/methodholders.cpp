/*
 * Joins an event and its attachment into one image.
 */
#include "firmware/methodholders.h"

#include "platform/bytes.h"

HRESULT CZERNAcqScanEvent::Serialize(std::vector<uint8_t>& image) const {
  // Without an attachment the span is empty, and the image is the event alone.
  const ZERN::ByteSpan attached =
      m_ptrAttached ? ZERN::ByteSpan(m_ptrAttached->GetData(), m_ptrAttached->GetDataSize()) : ZERN::ByteSpan();
  image = ZERN::JoinBytes({GetData(), GetDataSize()}, attached);
  return S_OK;
}
