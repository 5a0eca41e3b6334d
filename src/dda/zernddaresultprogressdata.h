#pragma once

#include "dda/zernddaresultdata.h"

/// A result that is still being acquired. The instrument counts the dependent scans of one selection from 1.
class CZERNDDAResultProgressData : public CZERNDDAResultData {
 public:
  void SetProgressCount(uint32_t progressCount) { m_progressCount = progressCount; }

  bool IsValid() const override { return CZERNDDAResultData::IsValid() && m_progressCount != 0; }

  /// Whether `other` goes on with this selection.
  bool IsNextProgress(const CZERNDDAResultProgressData& other) const {
    return other.m_progressCount == m_progressCount + 1 && HasSameEvent(other);
  }

  /// Takes the scans and the count of a record of the same dependent event. Any other changes nothing.
  CZERNDDAResultProgressData& operator+=(const CZERNDDAResultProgressData& other) {
    if (HasSameEvent(other)) {
      MergeScans(other);
      m_progressCount = other.m_progressCount;
    }
    return *this;
  }

  /// A copy of `other` that this record has joined.
  CZERNDDAResultProgressData operator+(const CZERNDDAResultProgressData& other) const {
    CZERNDDAResultProgressData joined = other;
    joined += *this;
    return joined;
  }

 private:
  bool HasSameEvent(const CZERNDDAResultProgressData& other) const {
    const int16_t eventNo = GetCommonDependentEventNo();
    return eventNo != kDDAMixedEventNo && eventNo == other.GetCommonDependentEventNo();
  }

  uint32_t m_progressCount = 0;
};
