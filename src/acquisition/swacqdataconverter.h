#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "acquisition/swacqdataconvertereachevent.h"
#include "acquisition/swscannumbering.h"

/// Turns firmware (FW) spectra into software (SW) acquisitions while a run is acquired: it collects the channels of
/// MRM and SIM events, and counts the SW scans as Tidy will number them in the file. One thread drives it.
///
/// A SW event that the constructor was not given is E_FAIL, or false.
class CSWAcqDataConverter {
 public:
  explicit CSWAcqDataConverter(const std::vector<SWEventChannelInfo>& swEventChannelInfos);

  // An ordinary event: count the scan, then convert it.

  /// `fwScanNo` is the firmware's scan counter.
  HRESULT IncrementSWScanNo(uint32_t fwScanNo);
  HRESULT ConvertAcqData(RealtimeAcquisitionDataPtr& ptrISWAcqData,
                         const RealtimeAcquisitionDataPtr& ptrIAcqData) const;

  // An MRM or SIM event: clear what is left of another loop, register each channel, and once all are gathered, count
  // the scan and aggregate them. Every centroid spectrum of a channel is registered, so that those of a loop that was
  // cut short count too.

  bool HasFWAcqData(int16_t swEventNo) const;
  bool IsSameLoopNo(int16_t swEventNo, uint32_t loopNo) const;
  HRESULT ClearFWAcqData(int16_t swEventNo);
  HRESULT RegistFWAcqData(int16_t swEventNo, int16_t channelNo, const RealtimeAcquisitionDataPtr& ptrIAcqData);
  bool IsGatherAcqData(int16_t swEventNo) const;
  HRESULT IncrementSWScanNoForMRM(int16_t swEventNo);
  HRESULT AggregateAcqData(RealtimeAcquisitionDataPtr& ptrISWAcqData, int16_t swEventNo) const;

  /// Null for an unknown event.
  std::shared_ptr<CSWAcqDataConverterEachEvent> GetSWAcqDataEventPointer(int16_t swEventNo) const;

 private:
  std::map<int16_t, std::shared_ptr<CSWAcqDataConverterEachEvent>> m_mapEvents;
  CSWScanNumbering m_numbering;
  uint32_t m_swScanNo = 0;  ///< Of the last SW acquisition.
};
