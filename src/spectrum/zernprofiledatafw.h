#pragma once

#include <cstdint>
#include <vector>

#include "platform/hresult.h"
#include "spectrum/rawtofspectrum.h"
#include "spectrum/zernprofiledatastore.h"
#include "units/quantity.h"

namespace ZERN {

/// The bytes in front of the samples of a profile data block of `dataPoint` samples: 16, and 4 for every full 1024
/// samples, rounded up to a multiple of 16.
constexpr uint32_t GetProfileBlockHeaderSize(uint32_t dataPoint) { return ((dataPoint / 1024 + 3) / 4 + 1) * 16; }

}  // namespace ZERN

/// The decoder of one profile data block of the firmware. It gives the raw sample values in ascending TOF, and leaves
/// its outputs empty when it fails. Data that is cut short decodes as far as it goes, with S_OK.
class IZERNProfileDataFW {
 public:
  virtual ~IZERNProfileDataFW() = default;

  virtual HRESULT GetProfileData(std::vector<ZERN::Tof>& tofs, std::vector<int32_t>& intensities) const = 0;
  virtual HRESULT GetProfileData(ZERN::RawTofSpectrum& spectrum) const = 0;
  /// The same into any store.
  virtual HRESULT GetProfileData(IZERNProfileDataStore& store) const = 0;
};
