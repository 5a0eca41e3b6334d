#pragma once

#include <limits>

#include "platform/bytes.h"

namespace ZERN {

/// Replaces a protocol-buffer message with the one in `bytes`. Fields that the schema does not know are dropped, so
/// they are never stored again. On failure the message holds what came before the damage.
template <class Message>
[[nodiscard]] bool ParseMessage(Message& message, ByteSpan bytes) {
  if (bytes.size() > std::numeric_limits<int>::max()) {
    message.Clear();
    return false;
  }
  const bool parsed = message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
  message.DiscardUnknownFields();
  return parsed;
}

}  // namespace ZERN
