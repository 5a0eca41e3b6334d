/*
 * Turns protocol-buffer text into a message and a message into Bytes, so that tests can spell out
 * stored messages readably; text that does not parse is thrown back as std::invalid_argument.
 */
#pragma once

#include <stdexcept>
#include <string>

#include <google/protobuf/text_format.h>

#include "support/testbytes.h"

namespace ZERN::Test {

/// A protocol-buffer message from its text form: FromText<EventParam>("keyID: 7").
template <class Message>
Message FromText(const std::string& text) {
  Message message;
  if (!google::protobuf::TextFormat::ParseFromString(text, &message)) throw std::invalid_argument(text);
  return message;
}

inline Bytes Serialized(const google::protobuf::Message& message) {
  const std::string bytes = message.SerializeAsString();
  return {bytes.begin(), bytes.end()};
}

}  // namespace ZERN::Test
