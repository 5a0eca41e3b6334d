// The streams that hold settings. They are read in one piece and never kept open.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/storage.h"

namespace IOModuleZERN {

// In the raw-data storage.
constexpr std::u16string_view kMassParametersStream = u"Mass Parameters";

// In the tuning storage.
constexpr std::u16string_view kTofCalibrationTableStream = u"TOF Calibration Table";
constexpr std::u16string_view kInstrumentSettingsStream = u"Instrument Settings";

// In the processing-settings storage.
constexpr std::u16string_view kMassCorrectionCacheStream = u"Mass Correction Cache";
constexpr std::u16string_view kDdaFilterParameterStream = u"DDA Filter Parameter";
constexpr std::u16string_view kPrecursorSortFilterStream = u"Precursor Sort Filter Parameter";
constexpr std::u16string_view kSpcFormatStream = u"Spc Format Param";
constexpr std::u16string_view kMicTableStream = u"MIC Table";

/// Reads a stream whole. One that cannot be positioned or read to its end is E_FAIL, and a null storage E_UNEXPECTED,
/// logged under `operation`, the __PRETTY_FUNCTION__ of the reader. Other failures are the storage's own:
/// STG_E_FILENOTFOUND, which is not logged, for an absent stream.
HRESULT ReadSettingsStream(std::vector<uint8_t>& content, IStorage* pStorage, std::u16string_view name,
                           const char* operation);

/// Reads no more than the first `maxSize` bytes, and returns a failed seek or read as the storage gives it. A short
/// read is E_FAIL.
HRESULT ReadSettingsRecords(std::vector<uint8_t>& content, IStorage* pStorage, std::u16string_view name,
                            uint32_t maxSize, const char* operation);

}  // namespace IOModuleZERN
