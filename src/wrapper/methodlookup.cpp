/*
 * Answers questions about an event by joining the method's tables. The ID table turns an event
 * number into a key ID, the channel tables turn a channel number into a channel ID, and
 * ZERNRawData_GetEventParam looks for the event entry that has both. The mass range and MRM
 * lookups build on that entry or scan the event array by key ID. Nothing is cached: a call
 * searches the tables linearly, and the pointers and views that the lookups return point into the
 * method, which has to stay alive and unchanged while they are in use.
 */
#include "wrapper/methodlookup.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "ZERNParameters.pb.h"
#include "platform/check.h"
#include "units/rounding.h"
#include "wrapper/spectrumformat.h"

namespace IOModuleZERN {
namespace {

using ZERN::ChannelNo;
using ZERN::EventParam;
using ZERN::ZERNParameters;

// Added to an end mass before the fraction is cut off. An end of 1000.2 units becomes 1001.1 and
// then 1001, while 1000.05 becomes 1000.95 and stays 1000.
constexpr double kEndMassRoundUp = 0.9;

template <class Entries, class Predicate>
const typename Entries::value_type* FindFirst(const Entries& entries, Predicate predicate) {
  // The result points into `entries`, so the container must outlive it.
  const auto it = std::find_if(entries.begin(), entries.end(), predicate);
  return it == entries.end() ? nullptr : &*it;
}

const ZERN::IDTable::ID* FindEventId(const ZERNParameters& method, int16_t eventNo) {
  // Compares by value whatever the signedness of the stored number, so a negative event number
  // cannot match a large unsigned one.
  return FindFirst(method.id_table().id_table(), [&](const auto& id) { return std::cmp_equal(id.eventno(), eventNo); });
}

// Empty for channel 0 and for a channel that the event does not have.
std::string_view FindChannelId(const ZERNParameters& method, uint32_t keyId, ChannelNo chNo) {
  if (chNo == 0) return {};
  for (const auto& table : method.id_table_ch().id_table()) {
    if (table.keyid() != keyId) continue;
    const auto* pChannel = FindFirst(table.chid_table().id_table(), [&](const auto& channel) {
      return ChannelNo(static_cast<int16_t>(channel.chno())) == chNo;
    });
    // A table that lacks the channel, or has it with an empty ID, does not end the search, as a
    // later table with the same key ID may still supply it.
    if (pChannel && !pChannel->chid().empty()) return pChannel->chid();
  }
  return {};
}

// The reverse of FindChannelId. It gives no value rather than 0 for an unlisted channel, so that
// FindChannelOfPair can go on to the next entry.
std::optional<int16_t> FindChannelNo(const ZERNParameters& method, const EventParam& entry) {
  for (const auto& table : method.id_table_ch().id_table()) {
    if (table.keyid() != entry.keyid()) continue;
    const auto* pChannel =
        FindFirst(table.chid_table().id_table(), [&](const auto& channel) { return channel.chid() == entry.chid(); });
    if (pChannel) return static_cast<int16_t>(pChannel->chno());
  }
  return std::nullopt;
}

bool Matches(const EventParam& entry, const MassData& pair) {
  if (pair.pro < LLMZ2LMZ(entry.start_mz()) || pair.pro > LLMZ2LMZ(entry.end_mz())) return false;
  return !pair.pre || ZERNRawData_ConvertToInstPrecisionPrecursorMass(*pair.pre) ==
                          ZERNRawData_ConvertToInstPrecisionPrecursorMass(LLMZ2LMZ(entry.precursor_mz()));
}

// The order of the event array decides between overlapping channels. An entry that fits but whose
// channel ID has no number is passed over.
int16_t FindChannelOfPair(const ZERNParameters& method, uint32_t keyId, const MassData& pair) {
  for (const EventParam& entry : method.event_array().event_array()) {
    if (entry.keyid() != keyId || !Matches(entry, pair)) continue;
    if (const std::optional<int16_t> channelNo = FindChannelNo(method, entry)) return *channelNo;
  }
  return 0;
}

// Key ID 0 stands for an event that the method does not have, so an entry with it never counts as
// MRM.
bool IsMrmEntry(const EventParam& entry) { return entry.keyid() != 0 && entry.acq_mode() == ZERN::ATYPE_MRM; }

}  // namespace

uint32_t ZERNRawData_GetKeyIdFromEventNo(const ZERNParameters& method, int16_t eventNo) {
  const auto* pId = FindEventId(method, eventNo);
  return pId ? pId->keyid() : 0;
}

int16_t ZERNRawData_GetEventNoFromKeyId(const ZERNParameters& method, uint32_t keyId) {
  const auto* pId = FindFirst(method.id_table().id_table(), [&](const auto& id) { return id.keyid() == keyId; });
  return static_cast<int16_t>(pId ? pId->eventno() : 0);
}

int16_t GetSegmentNoOfEvent(const ZERN::ZERNParameters& method, int16_t eventNo) {
  const uint32_t keyId = ZERNRawData_GetKeyIdFromEventNo(method, eventNo);
  const auto& segments = method.segment_array().segment_array();
  // An unknown event has key ID 0 and skips the loop, so a 0 listed in a segment is not taken for
  // it.
  for (int i = 0; keyId != 0 && i < segments.size(); ++i) {
    const auto& keyIds = segments[i].keyid_array();
    if (std::find(keyIds.begin(), keyIds.end(), keyId) != keyIds.end()) return ZERN::SaturatingCast<int16_t>(i + 1);
  }
  return 0;
}

HRESULT ZERNRawData_GetEventParam(const EventParam*& pEventParam, const ZERNParameters& method, int16_t eventNo,
                                  ChannelNo chNo) {
  const auto* pId = FindEventId(method, eventNo);
  const uint32_t keyId = pId ? pId->keyid() : 0;
  const std::string_view channelId = FindChannelId(method, keyId, chNo);

  const auto& events = method.event_array().event_array();
  // Channel 0 and unknown channels come with an empty ID, which fits an entry without a channel
  // ID.
  const EventParam* pFound =
      FindFirst(events, [&](const EventParam& event) { return event.keyid() == keyId && event.chid() == channelId; });
  // Every entry of an MRM event has a channel ID, so none of them matches channel 0.
  if (!pFound && pId) pFound = FindFirst(events, [&](const EventParam& event) { return event.keyid() == keyId; });
  if (!pFound) return ZERN_LOGGED(E_FAIL);

  pEventParam = pFound;
  return S_OK;
}

HRESULT ZERNRawData_GetMassRange(int32_t& startMass, int32_t& endMass, const ZERNParameters& method, int16_t eventNo,
                                 ChannelNo chNo) {
  const EventParam* pEvent = nullptr;
  ZERN_TRY(ZERNRawData_GetEventParam(pEvent, method, eventNo, chNo));

  // For channel 0 of an MRM event the entry found may be just the first channel, whose own range
  // would leave out the others.
  const auto [startMz, endMz] = pEvent->acq_mode() == ZERN::ATYPE_MRM && chNo == 0
                                    ? ZERNRawData_GetMRMWholeMassRange(method, eventNo)
                                    : std::pair(pEvent->start_mz(), pEvent->end_mz());
  const int64_t start = startMz / kNmzPerMass;
  const auto end = static_cast<int64_t>(static_cast<double>(endMz) / kNmzPerMass + kEndMassRoundUp);
  // Both ends are checked before either is written, so a failure leaves the two outputs as they
  // were.
  if (!std::in_range<int32_t>(start) || !std::in_range<int32_t>(end)) return ZERN_LOGGED(E_FAIL);

  startMass = static_cast<int32_t>(start);
  endMass = static_cast<int32_t>(end);
  return S_OK;
}

std::pair<int64_t, int64_t> ZERNRawData_GetMRMWholeMassRange(const ZERNParameters& method, int16_t eventNo) {
  const uint32_t keyId = ZERNRawData_GetKeyIdFromEventNo(method, eventNo);
  // These limits let the first entry of the event set both ends. Products 100, 300 and 200 with
  // ranges 99–101, 299–301 and 199–201 give 99–301, whatever their order. Without an entry the
  // range stays 0 to 0.
  int64_t lowestProduct = std::numeric_limits<int64_t>::max();
  int64_t highestProduct = 0;
  std::pair<int64_t, int64_t> range;
  for (const EventParam& event : method.event_array().event_array()) {
    if (event.keyid() != keyId) continue;
    if (event.product_mz() <= lowestProduct) {
      lowestProduct = event.product_mz();
      range.first = event.start_mz();
    }
    if (event.product_mz() >= highestProduct) {
      highestProduct = event.product_mz();
      range.second = event.end_mz();
    }
  }
  return range;
}

HRESULT ZERNRawData_GetMRMChannelNo(std::vector<int16_t>& channels, const ZERNParameters& method, int16_t eventNo,
                                    std::span<const MassData> pairs) {
  const EventParam* pEvent = nullptr;
  ZERN_TRY(ZERNRawData_GetEventParam(pEvent, method, eventNo));
  // One entry speaks for the whole event: its mode decides whether the event is MRM, and its key
  // ID selects the channels to search.
  if (!IsMrmEntry(*pEvent)) return ZERN_LOGGED(E_FAIL);

  channels.clear();
  // Pairs without a channel still get their 0, so that channels[i] belongs to pairs[i].
  for (const MassData& pair : pairs) channels.push_back(FindChannelOfPair(method, pEvent->keyid(), pair));
  return S_OK;
}

HRESULT ZERNRawData_GetMRMMass(std::optional<MrmTransition>& transition, const ZERNParameters& method, int16_t eventNo,
                               int16_t channelNo) {
  // Cleared first, so that a failed lookup leaves no earlier transition behind. S_OK without a
  // value means that the event exists but is not MRM.
  transition.reset();
  const EventParam* pEntry = nullptr;
  ZERN_TRY(ZERNRawData_GetEventParam(pEntry, method, eventNo, ChannelNo(channelNo)));
  if (IsMrmEntry(*pEntry)) transition = MrmTransition{pEntry->precursor_mz(), pEntry->product_mz()};
  return S_OK;
}

HRESULT ZERNRawData_CreateSegmentArray(ZERN::SegmentArray& segmentArray, const ZERNLIB_S_SEGMENT_ARRAY& hostArray) {
  ZERN_CHECK_ARG(hostArray.count <= 0 || hostArray.segments != nullptr);
  for (int32_t i = 0; i < hostArray.count; ++i) {
    const ZERNLIB_S_SEGMENT_PARAM& hostSegment = hostArray.segments[i];
    // Checked segment by segment, so the segments before a bad one are already appended when this
    // fails.
    ZERN_CHECK_ARG(hostSegment.key_id_count <= 0 || hostSegment.key_ids != nullptr);

    ZERN::SegmentParam& segment = *segmentArray.add_segment_array();
    for (int32_t k = 0; k < hostSegment.key_id_count; ++k) segment.add_keyid_array(hostSegment.key_ids[k]);
    segment.set_starttime(hostSegment.start_time);
    segment.set_endtime(hostSegment.end_time);
  }
  return S_OK;
}

// The links decide along with the mode: an MS event without children and an MSMS event without a
// parent are both kPlain.
AutoMSType ZERNRawData_GetAutoMSType(const EventParam& eventParam, uint32_t keyId) {
  if (eventParam.keyid() != keyId) return AutoMSType::kOtherEvent;
  if (eventParam.acq_mode() == ZERN::ATYPE_MS && eventParam.dda_children_keyid_size() > 0) return AutoMSType::kSurvey;
  if (eventParam.acq_mode() == ZERN::ATYPE_MSMS && eventParam.dda_parent_keyid() != 0) return AutoMSType::kDependent;
  return AutoMSType::kPlain;
}

}  // namespace IOModuleZERN
