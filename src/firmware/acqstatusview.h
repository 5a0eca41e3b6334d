#pragma once

#include <cstdint>

#include "firmware/structview.h"
#include "units/quantity.h"

namespace ZERN::FW {

/// The instrument's state at one moment of a run: 40 words, whose meaning and units are the firmware's.
struct TS_AcqStatusData {
  static constexpr uint32_t kFirstValueWord = 3;
  static constexpr uint32_t kPairCount = 6;

  uint32_t unread[2];
  uint32_t retention_time_msec;
  uint32_t values[23];
  uint32_t polarity_flags;
  uint32_t pairs[kPairCount][2];  ///< Each for positive, then for negative polarity.
  uint32_t state_code;
};
static_assert(sizeof(TS_AcqStatusData) == 160);

}  // namespace ZERN::FW

class CZERNRORefAcqStatusData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_AcqStatusData> {
 public:
  using StructView::StructView;

  ZERN::UMsec GetRetentionTime() const { return ZERN::UMsec(GetStruct()->retention_time_msec); }
  /// A status value, by the number of its word in the structure: 3 to 25.
  uint32_t GetValue(uint32_t word) const { return GetStruct()->values[word - Struct::kFirstValueWord]; }
  bool IsPositive() const { return (GetStruct()->polarity_flags & 1) != 0; }
  bool IsNegative() const { return (GetStruct()->polarity_flags & 2) != 0; }
  /// `pair` is 0 to 5; `element` is 0 for positive polarity and 1 for negative.
  uint32_t GetPairValue(uint32_t pair, uint32_t element) const { return GetStruct()->pairs[pair][element]; }
  uint32_t GetStateCode() const { return GetStruct()->state_code; }
};
