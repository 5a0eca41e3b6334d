#pragma once

#include <cstdint>

/// The layout of a code word of run-length coded profile data. Its top bit marks a run, its lowest byte holds the
/// number of samples less one, and the bits between hold the value of a run.
class CZERNCompressedDataInfoZLE {
 public:
  static constexpr uint32_t kMaxCount = 256;

  /// Any sample width but 2 to 4 has words of 4 bytes, and runs of the value 0 only.
  explicit CZERNCompressedDataInfoZLE(uint32_t sampleWidth) {
    const bool isKnownWidth = sampleWidth >= 2 && sampleWidth <= 4;
    m_wordWidth = isKnownWidth ? sampleWidth : 4;
    m_runFlagMask = 1U << (8 * m_wordWidth - 1);
    m_runValueMask = isKnownWidth ? m_runFlagMask - 1 : 0;
  }

  /// In bytes. A literal sample is one whole word.
  uint32_t GetWordWidth() const { return m_wordWidth; }

  bool IsRun(uint32_t word) const { return (word & m_runFlagMask) != 0; }
  int32_t GetRunValue(uint32_t word) const { return static_cast<int32_t>((word & m_runValueMask) / kMaxCount); }
  /// The length of a run, or the number of literal words that follow.
  static uint32_t GetCount(uint32_t word) { return word % kMaxCount + 1; }

 private:
  uint32_t m_wordWidth;
  uint32_t m_runFlagMask;
  uint32_t m_runValueMask;
};
