#pragma once

#include <cstdint>

namespace ZERN {

/// A channel of an MRM event, 1 to 6, or 0 for the whole event. Any other number becomes 0.
class ChannelNo {
 public:
  static constexpr int16_t kMax = 6;

  constexpr ChannelNo() = default;
  constexpr explicit ChannelNo(int16_t value) : m_value(value >= 0 && value <= kMax ? value : int16_t{0}) {}

  constexpr int16_t Get() const { return m_value; }

  friend constexpr bool operator==(ChannelNo, ChannelNo) = default;
  friend constexpr bool operator==(ChannelNo channel, int16_t value) { return channel.m_value == value; }

 private:
  int16_t m_value = 0;
};

}  // namespace ZERN
