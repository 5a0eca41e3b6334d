#pragma once

#include <cstdint>
#include <memory>

#include "spectrum/profiletofaxis.h"
#include "units/quantity.h"

namespace Mass::MassCorrection {
class Cache;
}

namespace ZERN {

/// How each scan of one MRM or SIM channel becomes a single point.
struct IntegrationConversionParams {
  TofRange integratingRange;  ///< Both ends are included.
  Tof targetTof;              ///< Where the point is placed.
  bool valid = false;

  bool IsValid() const { return valid; }
};

/// How stored spectra are to be read. One goes with every spectrum and chromatogram request; copies share the cache.
struct SpectrumInterpretationParameter {
  /// Intensities are normalised to this repeat time. 0 leaves them as they are stored.
  uint32_t scalingRepeat = 100;
  ProfileDecimationList profileDecimationList;
  /// Empty: no mass correction.
  std::shared_ptr<const Mass::MassCorrection::Cache> massCorrectionCache;
  IntegrationConversionParams integrationConversionParams;
};

}  // namespace ZERN
