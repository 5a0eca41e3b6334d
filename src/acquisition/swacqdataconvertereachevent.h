#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "acquisition/zernrealtimeacquisitiondata.h"

/// A SW event's number and its channel count, which is 1 for an ordinary event.
using SWEventChannelInfo = std::pair<int16_t, int16_t>;

/// The channel spectra of one SW event that have arrived in the current loop.
class CSWAcqDataConverterEachEvent {
 public:
  explicit CSWAcqDataConverterEachEvent(SWEventChannelInfo swEventChannelInfo)
      : m_swEventChannelInfo(swEventChannelInfo) {}

  HRESULT RegistFWAcqData(const RealtimeAcquisitionDataPtr& ptrIAcqData);
  HRESULT ClearFWAcqData();

  int16_t GetChannelCount() const { return m_swEventChannelInfo.second; }
  bool HasFWAcqData() const { return !m_vectorFWAcqData.empty(); }
  /// Whether there is exactly one spectrum for each channel.
  bool IsGatherAcqData() const;
  /// Compares with the spectrum that arrived first.
  bool IsSameLoopNo(uint32_t loopNo) const;
  /// Joins the spectra into one acquisition, and keeps them.
  HRESULT AggregateAcqData(RealtimeAcquisitionDataPtr& ptrISWAcqData) const;

 private:
  SWEventChannelInfo m_swEventChannelInfo;
  std::vector<RealtimeAcquisitionDataPtr> m_vectorFWAcqData;
};
