#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/check.h"
#include "streams/perdatatype.h"
#include "streams/rawdatastream.h"
#include "units/quantity.h"

/// What "Status" and "Status SW" have in common: a header with the totals of the run, followed by one record per event
/// with its segment, its number of spectra and its first scans.
///
/// Events, segments and scans are numbered from 1. An event without a record has no spectra and segment 0. The queries
/// take no lock.
template <class Header, class EventInfo>
class CRawDataStreamStatusBase : public CRawDataStream {
 public:
  using CRawDataStream::CRawDataStream;

  /// Makes `count` empty event records. S_FALSE for none.
  HRESULT InitialAllocate(uint32_t count) override {
    const auto lock = LockStream();
    Initialize();
    MarkAsHoldingData();
    return AllocateStatusEvent(m_events, count);
  }

  static HRESULT AllocateStatusEvent(std::vector<EventInfo>& events, uint32_t count) try {
    events.assign(count, EventInfo{});
    return count == 0 ? S_FALSE : S_OK;
  } catch (...) {
    return ZERN_CAUGHT_HRESULT();
  }

  /// Writes every allocated record, also those of events that received no spectrum.
  HRESULT Save(IStream* ptrIStream) override {
    return SaveBytes(ptrIStream, __PRETTY_FUNCTION__, {ZERN::RecordBytes(m_header), ZERN::ArrayBytes(m_events)});
  }

  uint16_t GetCheckSum4Save() const override {
    return static_cast<uint16_t>(CRawDataStream::CalculateCheckSum(ZERN::RecordBytes(m_header)) +
                                 CRawDataStream::CalculateCheckSum(ZERN::ArrayBytes(m_events)));
  }
  uint64_t GetStreamSize4Save() const override { return sizeof(Header) + ZERN::ArrayBytes(m_events).size(); }

  /// The highest event, retention time and scan that received a spectrum.
  int16_t GetTotalEvent() const { return static_cast<int16_t>(m_header.total_event); }
  ZERN::UMsec GetTotalTime() const { return ZERN::UMsec(m_header.total_time_msec); }
  uint32_t GetTotalScan() const { return m_header.total_scan; }

  uint32_t GetTotalSpectrum(ZERNSpectrumDataType eSpectrumDataType) const {
    return m_header.total_spectrum.Get(eSpectrumDataType);
  }

  bool ExistsEventNo(int16_t eventNo) const { return eventNo > 0 && static_cast<size_t>(eventNo) <= m_events.size(); }

  /// Whether the event has no spectrum of this type yet.
  bool IsFirstScanInEvent(int16_t eventNo, ZERNSpectrumDataType eSpectrumDataType) const {
    ZERN_CHECK_ARG_OR(ExistsEventNo(eventNo), false);
    ZERN_CHECK_ARG_OR(IsValidSpectrumDataType(eSpectrumDataType), false);
    return GetTotalSpectrumInEvent(eventNo).Get(eSpectrumDataType) == 0;
  }

  ZERN::PerDataType GetTotalSpectrumInEvent(int16_t eventNo) const {
    return GetField(eventNo, &EventInfo::total_spectrum, ZERN::PerDataType{});
  }

  /// 0 for a type of which the event has no spectrum.
  ZERN::PerDataType GetFirstScanNoInEvent(int16_t eventNo) const {
    const ZERN::PerDataType total = GetTotalSpectrumInEvent(eventNo);
    const ZERN::PerDataType index = GetField(eventNo, &EventInfo::first_scan_index, ZERN::PerDataType{});
    return {total.centroid != 0 ? index.centroid + 1 : 0, total.profile != 0 ? index.profile + 1 : 0};
  }

  bool ExistsSpectrumInEvent(SpectrumDataType spectrumDataType, int16_t eventNo) const {
    return GetTotalSpectrumInEvent(eventNo).Highest(spectrumDataType) != 0;
  }

  /// The event's first scan with a spectrum of one of the types, or 0.
  uint32_t GetFirstScanNoOfDataType(SpectrumDataType spectrumDataType, int16_t eventNo) const {
    return GetFirstScanNoInEvent(eventNo).LowestNonZero(spectrumDataType);
  }

  int16_t GetSegmentNo(int16_t eventNo) const {
    return static_cast<int16_t>(GetField(eventNo, &EventInfo::segment_no, uint16_t{0}));
  }

  int16_t GetEventCountInSegment(int16_t segmentNo) const {
    return static_cast<int16_t>(std::ranges::count(m_events, static_cast<uint16_t>(segmentNo), &EventInfo::segment_no));
  }

  /// The segment's `index`-th event (from 1), or -1.
  int16_t GetEventNo(int16_t segmentNo, int16_t index) const {
    ZERN_CHECK_ARG_OR(segmentNo > 0, -1);
    ZERN_CHECK_ARG_OR(index > 0, -1);
    for (size_t i = 0; i < m_events.size(); ++i)
      if (m_events[i].segment_no == segmentNo && --index == 0) return static_cast<int16_t>(i + 1);
    return -1;
  }

 protected:
  /// The header counts its events in 16 bits.
  static constexpr uint64_t kMaxStoredSize = sizeof(Header) + UINT16_MAX * sizeof(EventInfo);

  /// The layout in which a file stores a record, and all layouts of that record.
  template <class Record>
  struct StoredLayout {
    uint16_t structVer;
    std::span<const VersionInfo<Record>> versions;
  };

  /// Converts the header, and as many event records as it counts.
  static HRESULT Decode(Header& header, std::vector<EventInfo>& events, ZERN::ByteSpan stored,
                        StoredLayout<Header> headerLayout, StoredLayout<EventInfo> eventLayout,
                        const CRawDataStream* lParam = nullptr) {
    ZERN_RETURN_IF_FAILED(
        ReadAccordingVersion(header, headerLayout.structVer, headerLayout.versions, stored, 0, lParam));
    ZERN_RETURN_IF_FAILED(AllocateStatusEvent(events, header.total_event));
    for (uint32_t i = 0; i < events.size(); ++i) {
      ZERN_RETURN_IF_FAILED(
          ReadAccordingVersion(events[i], eventLayout.structVer, eventLayout.versions, stored, i, lParam));
    }
    return S_OK;
  }

  void ReleaseData() override { m_events = std::vector<EventInfo>(); }
  void ResetHeader() override { m_header = {}; }

  template <class Field>
  Field GetField(int16_t eventNo, Field EventInfo::*field, Field withoutRecord) const {
    return ExistsEventNo(eventNo) ? m_events[eventNo - 1].*field : withoutRecord;
  }

  /// Enters one spectrum in the totals of the run and of its event, which must exist. True when it is the event's first
  /// of that type.
  bool CountSpectrum(int16_t segmentNo, int16_t eventNo, uint32_t scanNo, ZERN::UMsec retentionTime,
                     ZERNSpectrumDataType eSpectrumDataType) {
    m_header.total_event = std::max(m_header.total_event, static_cast<uint16_t>(eventNo));
    if (scanNo >= m_header.total_scan) {
      m_header.total_scan = scanNo;
      m_header.total_time_msec = std::max(m_header.total_time_msec, retentionTime.value());
    }
    ++m_header.total_spectrum[eSpectrumDataType];

    EventInfo& event = m_events[eventNo - 1];
    if (event.total_spectrum[eSpectrumDataType]++ != 0) return false;
    event.segment_no = static_cast<uint16_t>(segmentNo);
    event.first_scan_index[eSpectrumDataType] = scanNo - 1;
    return true;
  }

  Header m_header{};
  std::vector<EventInfo> m_events;
};
