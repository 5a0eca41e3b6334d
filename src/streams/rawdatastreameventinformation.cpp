/*
 * Maps software events to ranges of consecutive firmware events and answers queries about their
 * channels and transitions. The records, one per FW event, come from Load or AddEventInfo, and
 * both then rebuild the table of ranges that is derived from them. Most lookups by SW event go
 * through GetFWEventRange, which also gives a range for an unknown number, so a result alone does
 * not prove that the event exists. Event numbers start at 1 on both sides, while the vectors
 * behind them start at 0.
 */
#include "streams/rawdatastreameventinformation.h"

#include <algorithm>

#include "platform/check.h"
#include "streams/rawdatastreamstatus.h"

namespace {

constexpr size_t kMaxEventNo = INT16_MAX;

// Gives the event a SW event of its own with the same number as its FW event: read index 0 becomes
// SW event 1. The channel number is not touched.
HRESULT MakeOwnSWEvent(ZERNEventInformation& record, uint32_t readIndex, const CRawDataStream*) {
  record.sw_event_no = static_cast<uint16_t>(readIndex + 1);
  return S_OK;
}

constexpr uint16_t kThresholds[] = {60, 62};
// The 4 bytes of the first layout hold just the SW event and channel numbers; the transition needs
// the full 24.
constexpr CRawDataStream::VersionInfo<ZERNEventInformation> kVersions[] = {{4, MakeOwnSWEvent}, {24}};

}  // namespace

CRawDataStreamEventInformation::CRawDataStreamEventInformation(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStreamTable(STMN_ZERNRAWDATA_EVENTINFORMATION, std::move(ptrLock)) {}

HRESULT CRawDataStreamEventInformation::Load(IStream* ptrIStream,
                                             const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);

  return LoadOnce([&] {
    const uint16_t structVer = GetStructVersion(kThresholds, ptrStmStatus->GetFormatVersion());
    const auto count = ZERN::SaturatingCast<uint32_t>(ptrStmStatus->GetTotalEvent());
    std::vector<uint8_t> buffer;
    // The size is reckoned with the largest record, whatever the version: 10 events ask for 240
    // bytes, of which 4-byte records use 40.
    ZERN_TRY_AS("Read(buffer, ptrIStream)", Read(buffer, ptrIStream, count * sizeof(ZERNEventInformation)));

    const HRESULT hr = Allocate(count);
    ZERN_RETURN_IF_FAILED(hr);
    ZERN::ByteSpan stored = buffer;
    for (uint32_t i = 0; i < count; ++i)
      ZERN_RETURN_IF_FAILED(ReadAccordingVersion(m_records.emplace_back(), structVer, kVersions, stored, i));
    BuildSWEventTable();
    return hr;
  });
}

void CRawDataStreamEventInformation::ReleaseData() {
  CRawDataStreamTable::ReleaseData();
  // The ranges point at records by number, so they must go together with them.
  m_swEvents.clear();
}

HRESULT CRawDataStreamEventInformation::AddEventInfo(std::span<const ZERNEventInformation> eventInfos) {
  if (eventInfos.empty()) return S_FALSE;
  MarkAsHoldingData();
  for (const ZERNEventInformation& eventInfo : eventInfos) m_records.emplace_back(eventInfo).reserved = 0;
  // Rebuilds from all records, not just the new ones, since an added record may extend the last SW
  // event.
  BuildSWEventTable();
  return S_OK;
}

// The SW event numbers ascend with the FW events, so the last record has the highest.
void CRawDataStreamEventInformation::BuildSWEventTable() {
  if (m_records.empty()) return;
  // Records with the SW events 1, 1, 2 give two entries, {1, 2} and {3, 3}.
  m_swEvents.assign(std::min<size_t>(m_records.back().sw_event_no, kMaxEventNo), {});

  for (size_t i = 0; i < std::min(m_records.size(), kMaxEventNo); ++i) {
    // A stored number above 32767 turns negative here and is then skipped like 0.
    const auto swEventNo = static_cast<int16_t>(m_records[i].sw_event_no);
    if (!ExistsSWEventNo(swEventNo)) continue;
    FWEventRange& range = m_swEvents[swEventNo - 1];
    range.last = static_cast<int16_t>(i + 1);
    // FW event numbers start at 1, so 0 marks a range that has no event yet.
    if (range.first == 0) range.first = range.last;
  }
}

// Looks at the first FW event alone, which thus decides for the whole SW event whether it has
// channels and of which kind.
const ZERNEventInformation* CRawDataStreamEventInformation::FindFirstChannel(int16_t swEventNo) const {
  if (!ExistsSWEventNo(swEventNo)) return nullptr;
  const ZERNEventInformation* pEvent = FindRecord(m_swEvents[swEventNo - 1].first);
  return pEvent && pEvent->channel_no > 0 ? pEvent : nullptr;
}

bool CRawDataStreamEventInformation::ExistsSWEventNo(int16_t swEventNo) const {
  return swEventNo > 0 && static_cast<size_t>(swEventNo) <= m_swEvents.size();
}

CRawDataStreamEventInformation::FWEventRange CRawDataStreamEventInformation::GetFWEventRange(int16_t swEventNo) const {
  if (ExistsSWEventNo(swEventNo)) return m_swEvents[swEventNo - 1];

  // A run that was stopped early does not know its last events, and a channel of an earlier one may have their number.
  const bool isTaken = FindRecord(swEventNo) && !m_swEvents.empty();
  // With three records that form SW events 1 and 2, an unknown event 3 gets FW event 4, because 3
  // is taken, and an unknown event 5 keeps 5.
  const int16_t fwEventNo = isTaken ? ZERN::SaturatingCast<int16_t>(m_records.size() + 1) : swEventNo;
  return {fwEventNo, fwEventNo};
}

SWEventInfo CRawDataStreamEventInformation::GetSWEventInfo(int16_t fwEventNo) const {
  const ZERNEventInformation* pEvent = FindRecord(fwEventNo);
  if (!pEvent) return {fwEventNo, 0};
  return {static_cast<int16_t>(pEvent->sw_event_no), static_cast<int16_t>(pEvent->channel_no)};
}

void CRawDataStreamEventInformation::GetTransition(ZERN::Nmz& precursorMz, ZERN::Nmz& productMz,
                                                   int16_t fwEventNo) const {
  const ZERNEventInformation* pEvent = FindRecord(fwEventNo);
  precursorMz = ZERN::Nmz(pEvent ? pEvent->precursor_nmz : 0);
  productMz = ZERN::Nmz(pEvent ? pEvent->product_nmz : 0);
}

// Never below 1, even for an unknown event, whose range is a single number. HasChannel tells the
// two apart.
int16_t CRawDataStreamEventInformation::GetChannelCount(int16_t swEventNo) const {
  const FWEventRange range = GetFWEventRange(swEventNo);
  return static_cast<int16_t>(range.last - range.first + 1);
}

void CRawDataStreamEventInformation::GetFWEventInfo(std::vector<int16_t>& fwEventNos, int16_t swEventNo) const {
  const FWEventRange range = GetFWEventRange(swEventNo);
  fwEventNos.clear();
  // The counter is an int because an int16_t could not pass a last event of 32767, and the loop
  // would not end.
  for (int fwEventNo = range.first; fwEventNo <= range.last; ++fwEventNo)
    fwEventNos.push_back(static_cast<int16_t>(fwEventNo));
}

bool CRawDataStreamEventInformation::GetFWEventNo(int16_t& fwEventNo, int16_t swEventNo, int16_t channelNo) const {
  const bool exists = channelNo >= 1 && channelNo <= GetChannelCount(swEventNo);
  // In the range {4, 6}, channel 2 is FW event 5, while channel 4 does not exist and gives 4.
  fwEventNo = static_cast<int16_t>(GetFWEventRange(swEventNo).first + (exists ? channelNo - 1 : 0));
  return exists;
}

bool CRawDataStreamEventInformation::GetFWEventNoByTransition(std::vector<int16_t>& fwEventNos, int16_t swEventNo,
                                                              ZERN::Nmz precursorMz, ZERN::Nmz productMz) const {
  const FWEventRange range = GetFWEventRange(swEventNo);
  for (int fwEventNo = range.first; fwEventNo <= range.last; ++fwEventNo) {
    const ZERNEventInformation* pEvent = FindRecord(fwEventNo);
    if (pEvent && pEvent->precursor_nmz == precursorMz.value() && pEvent->product_nmz == productMz.value())
      fwEventNos.push_back(static_cast<int16_t>(fwEventNo));
  }
  // Entries that the caller left in the list count as well, so it should come in empty if the
  // answer is to tell of a match.
  if (!fwEventNos.empty()) return true;
  fwEventNos.push_back(range.first);
  return false;
}

bool CRawDataStreamEventInformation::IsMRM(int16_t swEventNo) const {
  const ZERNEventInformation* pChannel = FindFirstChannel(swEventNo);
  return pChannel && pChannel->product_nmz > 0;
}

// Not the opposite of IsMRM: both are false for an event without channels.
bool CRawDataStreamEventInformation::IsSIM(int16_t swEventNo) const {
  const ZERNEventInformation* pChannel = FindFirstChannel(swEventNo);
  return pChannel && pChannel->product_nmz == 0;
}
