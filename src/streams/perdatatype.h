#pragma once

#include <algorithm>
#include <cstdint>

#include "units/enums.h"

namespace ZERN {

/// A count or a number that exists once for the centroid and once for the profile spectra. 0 stands for none.
struct PerDataType {
  uint32_t centroid;
  uint32_t profile;

  /// The type must be valid.
  uint32_t& operator[](ZERNSpectrumDataType type) { return type == SpectrumDataType_Centroid ? centroid : profile; }

  /// 0 for an invalid type.
  constexpr uint32_t Get(ZERNSpectrumDataType type) const {
    if (type == SpectrumDataType_Centroid) return centroid;
    return type == SpectrumDataType_Profile ? profile : 0;
  }

  constexpr uint32_t Highest(SpectrumDataType types) const {
    return std::max(types.centroid ? centroid : 0, types.profile ? profile : 0);
  }

  constexpr uint32_t LowestNonZero(SpectrumDataType types) const {
    const bool hasBoth = types.centroid && types.profile && centroid != 0 && profile != 0;
    return hasBoth ? std::min(centroid, profile) : Highest(types);
  }

  friend constexpr bool operator==(PerDataType, PerDataType) = default;
};

}  // namespace ZERN
