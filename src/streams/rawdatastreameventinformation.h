#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "streams/rawdatastreamtable.h"
#include "units/quantity.h"

class CRawDataStreamStatus;

/// The stored record of one firmware (FW) event.
struct ZERNEventInformation {
  uint16_t sw_event_no = 0;
  uint16_t channel_no = 0;  ///< From 1 within the SW event, or 0 when the FW event is not a channel.
  uint32_t reserved = 0;
  int64_t precursor_nmz = 0;
  int64_t product_nmz = 0;  ///< 0 for a SIM channel.
};
static_assert(sizeof(ZERNEventInformation) == 24);

/// A SW event number and a channel number.
using SWEventInfo = std::pair<int16_t, int16_t>;

/// "Event Information": which consecutive FW events, one per MRM or SIM channel, make up each software (SW) event.
///
/// An event that it does not know has no channels, and the same number on both sides unless another event has that FW
/// number: it then gets the first free one. The queries take no lock.
class CRawDataStreamEventInformation final : public CRawDataStreamTable<ZERNEventInformation> {
 public:
  explicit CRawDataStreamEventInformation(std::shared_ptr<std::recursive_mutex> ptrLock);

  /// Reads one record for each event of "Status", once. What a short stream lacks reads as zeros.
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);

  /// Appends records in the order of their FW events. S_FALSE for none.
  HRESULT AddEventInfo(std::span<const ZERNEventInformation> eventInfos);

  int16_t GetFWEventTotalCount() const { return static_cast<int16_t>(m_records.size()); }
  int16_t GetSWEventTotalCount() const { return static_cast<int16_t>(m_swEvents.size()); }

  SWEventInfo GetSWEventInfo(int16_t fwEventNo) const;
  int16_t GetSWEventNo(int16_t fwEventNo) const { return GetSWEventInfo(fwEventNo).first; }
  void GetTransition(ZERN::Nmz& precursorMz, ZERN::Nmz& productMz, int16_t fwEventNo) const;

  int16_t GetChannelCount(int16_t swEventNo) const;
  /// Replaces the list. It is {0} for a number that lies between the SW events and belongs to none.
  void GetFWEventInfo(std::vector<int16_t>& fwEventNos, int16_t swEventNo) const;
  /// False, with the first FW event, when there is no such channel.
  bool GetFWEventNo(int16_t& fwEventNo, int16_t swEventNo, int16_t channelNo) const;
  /// Appends the channels with exactly this transition. False, with the first FW event, when the list stays empty.
  bool GetFWEventNoByTransition(std::vector<int16_t>& fwEventNos, int16_t swEventNo, ZERN::Nmz precursorMz,
                                ZERN::Nmz productMz) const;

  bool HasChannel(int16_t swEventNo) const { return FindFirstChannel(swEventNo) != nullptr; }
  bool IsMRM(int16_t swEventNo) const;
  bool IsSIM(int16_t swEventNo) const;

 private:
  struct FWEventRange {
    int16_t first = 0;
    int16_t last = 0;
  };

  void ReleaseData() override;
  void BuildSWEventTable();
  const ZERNEventInformation* FindFirstChannel(int16_t swEventNo) const;
  bool ExistsSWEventNo(int16_t swEventNo) const;
  FWEventRange GetFWEventRange(int16_t swEventNo) const;

  std::vector<FWEventRange> m_swEvents;
};
