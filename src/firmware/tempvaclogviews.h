// The firmware's log of its temperatures and vacuum gauges.
#pragma once

#include <chrono>
#include <cstdint>

#include "firmware/structview.h"

namespace ZERN::FW {

/// One sensor over one sampling interval, in the firmware's unit. A negative temperature travels as its 32 bits.
struct TS_LogItem {
  // Any value but zero marks the other three as usable. The getters of the views return them
  // whatever this says, so ask IsDataValid first.
  uint32_t valid;
  uint32_t maximum;
  uint32_t minimum;
  uint32_t average;
};

struct TS_TempVacLogUnit {
  static constexpr uint8_t kTemperatureCount = 16;
  static constexpr uint8_t kVacuumCount = 3;

  // No accessor below reads this word, but it must stay: it puts the first sensor at byte 4.
  uint32_t unread;
  TS_LogItem temperatures[kTemperatureCount];
  TS_LogItem vacuums[kVacuumCount];
};
// The unread word of 4 bytes and 19 sensors of 16 bytes give 308. A changed field or count stops
// the build instead of shifting the sensors behind it.
static_assert(sizeof(TS_TempVacLogUnit) == 308);

struct TS_TempVacLogData {
  static constexpr uint32_t kCapacity = 1440;

  // A loop over the units must end at the smaller of this and kCapacity.
  uint32_t unit_count;
  uint32_t sample_interval_min;
  uint32_t unread[2];
  TS_TempVacLogUnit units[kCapacity];
};
// Four words make 16 bytes, and 1440 units of 308 bytes make 443520: together 443536.
static_assert(sizeof(TS_TempVacLogData) == 443536);

}  // namespace ZERN::FW

// The getters return the raw 32 bits, also below zero: -10 comes out as 4294967286, and converting
// it to int32_t brings the sign back.
class CZERNRORefTempLogItem : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_LogItem> {
 public:
  using StructView::StructView;

  bool IsDataValid() const { return GetStruct()->valid > 0; }
  uint32_t GetMaxTemp() const { return GetStruct()->maximum; }
  uint32_t GetMinTemp() const { return GetStruct()->minimum; }
  uint32_t GetAveTemp() const { return GetStruct()->average; }
};

// The layout is that of a temperature item, but the separate type keeps a gauge reading from being
// passed where a temperature is expected.
class CZERNRORefVacLogItem : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_LogItem> {
 public:
  using StructView::StructView;

  bool IsDataValid() const { return GetStruct()->valid > 0; }
  uint32_t GetMaxVac() const { return GetStruct()->maximum; }
  uint32_t GetMinVac() const { return GetStruct()->minimum; }
  uint32_t GetAveVac() const { return GetStruct()->average; }
};

/// All sensors over one sampling interval.
class CZERNRORefTempVacLogUnit : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_TempVacLogUnit> {
 public:
  using StructView::StructView;

  // The numbers are positions in the firmware's array. A wrong one still compiles, and reads
  // another sensor.
  CZERNRORefTempLogItem GetTofUpTemp() const { return Temperature(0); }
  CZERNRORefTempLogItem GetTofDownTemp() const { return Temperature(1); }
  CZERNRORefTempLogItem GetFlightTubeHvTemp() const { return Temperature(2); }
  CZERNRORefTempLogItem GetPulserSwTemp() const { return Temperature(3); }
  CZERNRORefTempLogItem GetRef1HvTemp() const { return Temperature(4); }
  CZERNRORefTempLogItem GetRfTemp() const { return Temperature(5); }
  CZERNRORefTempLogItem GetInstrumentTemp() const { return Temperature(6); }
  CZERNRORefTempLogItem GetFlightTubeTemp() const { return Temperature(7); }
  CZERNRORefTempLogItem GetAmbientTofTemp() const { return Temperature(8); }
  CZERNRORefTempLogItem GetTofBaseTemp() const { return Temperature(9); }
  CZERNRORefTempLogItem GetTofBaseFrontTemp() const { return Temperature(10); }
  CZERNRORefTempLogItem GetTofBaseRearTemp() const { return Temperature(11); }
  CZERNRORefTempLogItem GetAssistgasTemp() const { return Temperature(12); }
  CZERNRORefTempLogItem GetApciTemp() const { return Temperature(13); }
  CZERNRORefTempLogItem GetDlTemp() const { return Temperature(14); }
  CZERNRORefTempLogItem GetHeatBlockTemp() const { return Temperature(15); }

  CZERNRORefVacLogItem GetPgVacuum() const { return Vacuum(0); }
  CZERNRORefVacLogItem GetIgVacuum() const { return Vacuum(1); }
  CZERNRORefVacLogItem GetBaVacuum() const { return Vacuum(2); }

 private:
  // Neither helper checks the item, so it must stay below kTemperatureCount or kVacuumCount. The
  // view points into the log itself and holds no copy.
  CZERNRORefTempLogItem Temperature(int item) const { return CZERNRORefTempLogItem(&GetStruct()->temperatures[item]); }
  CZERNRORefVacLogItem Vacuum(int item) const { return CZERNRORefVacLogItem(&GetStruct()->vacuums[item]); }
};

class CZERNRORefTempVacLogData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_TempVacLogData> {
 public:
  using Minutes = std::chrono::duration<uint32_t, std::ratio<60>>;

  using StructView::StructView;

  static constexpr uint32_t GetMaxTempVacLogCount() { return Struct::kCapacity; }

  /// As the firmware states it, which may be more than the structure holds.
  uint32_t GetTempVacLogCount() const { return GetStruct()->unit_count; }
  Minutes GetSampleInt() const { return Minutes(GetStruct()->sample_interval_min); }
  /// `index` is 0-based, and below GetMaxTempVacLogCount.
  CZERNRORefTempVacLogUnit GetTempVacLog(uint32_t index) const {
    // Only an address is formed, with no check: index 1440 would already lie behind the array.
    return CZERNRORefTempVacLogUnit(&GetStruct()->units[index]);
  }
};
