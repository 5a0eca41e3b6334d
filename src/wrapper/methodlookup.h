// What the acquisition method says about an event. Hosts know an event by its number, the method by its key ID. Where
// a table has several entries for one, the first holds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "iomodulezern/precursor.h"
#include "wrapper/channelno.h"

namespace ZERN {
class EventParam;
class SegmentArray;
class ZERNParameters;
}  // namespace ZERN

namespace IOModuleZERN {

/// An event's part in data-dependent acquisition.
enum class AutoMSType : int16_t { kOtherEvent = 0, kPlain = 1, kSurvey = 2, kDependent = 3 };

/// An MRM transition as a host names it, in 10^-4 m/z.
struct MassData {
  std::optional<int32_t> pre;  ///< The precursor. Without one, any matches.
  int64_t pro = 0;             ///< The product.
};

/// An MRM transition as the method has it, in 10^-9 m/z.
struct MrmTransition {
  int64_t precursor_nmz = 0;
  int64_t product_nmz = 0;
};

/// Both give 0 for an event that the method does not have.
uint32_t ZERNRawData_GetKeyIdFromEventNo(const ZERN::ZERNParameters& method, int16_t eventNo);
int16_t ZERNRawData_GetEventNoFromKeyId(const ZERN::ZERNParameters& method, uint32_t keyId);

/// The 1-based place of the first segment that lists the event, or 0.
int16_t GetSegmentNoOfEvent(const ZERN::ZERNParameters& method, int16_t eventNo);

/// Points at the method's entry for a channel of an event or, where there is no such channel, at the event's first.
/// E_FAIL, with the pointer untouched, when the method does not have the event.
HRESULT ZERNRawData_GetEventParam(const ZERN::EventParam*& pEventParam, const ZERN::ZERNParameters& method,
                                  int16_t eventNo, ZERN::ChannelNo chNo = {});

/// The range of an event or of one channel in 10^-4 m/z: the start cut off, and the end raised from a tenth of a unit
/// on. E_FAIL for an unknown event, and for a range that does not fit.
HRESULT ZERNRawData_GetMassRange(int32_t& startMass, int32_t& endMass, const ZERN::ZERNParameters& method,
                                 int16_t eventNo, ZERN::ChannelNo chNo = {});

/// From the start of the channel with the lowest product to the end of that with the highest, in 10^-9 m/z.
std::pair<int64_t, int64_t> ZERNRawData_GetMRMWholeMassRange(const ZERN::ZERNParameters& method, int16_t eventNo);

/// Gives each pair the first channel whose precursor is the pair's at instrument precision and whose range holds the
/// product, or 0. E_FAIL, with `channels` untouched, unless the event is an MRM event.
HRESULT ZERNRawData_GetMRMChannelNo(std::vector<int16_t>& channels, const ZERN::ZERNParameters& method, int16_t eventNo,
                                    std::span<const MassData> pairs);

/// The exact masses of a channel, or none when the event is not an MRM event.
HRESULT ZERNRawData_GetMRMMass(std::optional<MrmTransition>& transition, const ZERN::ZERNParameters& method,
                               int16_t eventNo, int16_t channelNo);

/// The nearest multiple of 0.05 m/z, with halves away from zero. In 10^-4 m/z.
constexpr int64_t ZERNRawData_ConvertToInstPrecisionPrecursorMass(int32_t mass) {
  constexpr int64_t kStep = 500;
  return (mass + (mass > 0 ? kStep : -kStep) / 2) / kStep * kStep;
}

/// Appends the host's segments. A null array with a count above 0 is E_INVALIDARG.
HRESULT ZERNRawData_CreateSegmentArray(ZERN::SegmentArray& segmentArray, const ZERNLIB_S_SEGMENT_ARRAY& hostArray);

/// kOtherEvent when `keyId` is not that of `eventParam`.
AutoMSType ZERNRawData_GetAutoMSType(const ZERN::EventParam& eventParam, uint32_t keyId);

}  // namespace IOModuleZERN
