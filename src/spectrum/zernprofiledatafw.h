#pragma once

#include <cstdint>
#include <vector>

#include "platform/hresult.h"
#include "spectrum/rawtofspectrum.h"
#include "spectrum/zernprofiledatastore.h"
#include "units/quantity.h"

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
