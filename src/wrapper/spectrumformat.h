// The user's choices for the presentation of spectra, and the hydrogen compensation that is one of them.
#pragma once

#include <cstdint>

#include "units/quantity.h"
#include "units/rounding.h"

/// The content of the stream "Spc Format Param". Masses are in 10^-4 m/z.
struct S_MASS_SPC_FORM {
  enum Flag : uint16_t {
    kUserMassRange = 1,
    kRelativeThreshold = 2,
    kBasePeakMass = 4,
    kHydrogenCompensation = 16,
    kIgnoreUserMassRange = 64,
    kAbsoluteThreshold = 128,
  };

  bool Has(Flag flag) const { return (flags & flag) != 0; }
  bool HasUserMassRange() const { return Has(kUserMassRange) && !Has(kIgnoreUserMassRange); }
  bool CompensatesHydrogen() const {
    return Has(kHydrogenCompensation) && hydrogen_reference_1 > 0 && hydrogen_reference_2 > 0;
  }

  /// False when the hydrogen references have no finite ratio, so that no mass can be compensated.
  bool IsValid() const;

  uint16_t flags = 0;
  int16_t relative_threshold = 0;  ///< In 1/10000 of the base peak.
  int32_t start_mass = 0;
  int32_t end_mass = 0;
  int32_t base_peak_mass = 0;
  uint8_t reserved1[12] = {};
  int32_t absolute_threshold = 0;  ///< In 1/100 of a count.
  double hydrogen_reference_1 = 0;
  double hydrogen_reference_2 = 0;
  int16_t exclude_saturated = 0;
  uint8_t reserved2[14] = {};
};
static_assert(sizeof(S_MASS_SPC_FORM) == 64);

namespace IOModuleZERN {

/// The hydrogen compensation of the m/z values of one spectrum, in 10^-9 m/z, with its ratio worked out once: the step
/// of ZERNRawData_HydrogenCompensateMassRealToInt.
class HydrogenCompensation {
 public:
  explicit HydrogenCompensation(const S_MASS_SPC_FORM& spcForm)
      : m_applies(spcForm.CompensatesHydrogen()),
        m_ratio(m_applies ? spcForm.hydrogen_reference_2 / spcForm.hydrogen_reference_1 : 1.0) {}

  bool Applies() const { return m_applies; }
  int64_t operator()(int64_t mz) const {
    return m_applies ? ZERN::RoundToInt64(static_cast<double>(mz) * m_ratio) : mz;
  }

 private:
  bool m_applies;
  double m_ratio;
};

/// From a measured m/z to the compensated one that the host sees, both in 10^-9 m/z.
int64_t ZERNRawData_HydrogenCompensateMassRealToInt(int64_t mz, const S_MASS_SPC_FORM& spcForm);

/// The inverse, for a mass that the host asks for, in 10^-4 m/z.
int32_t ZERNRawData_HydrogenCompensateMassIntToReal(int32_t mass, const S_MASS_SPC_FORM& spcForm);

/// From 10^-9 to 10^-4 m/z: adds half a unit, truncates and saturates.
int32_t LLMZ2LMZ(int64_t mz);

inline constexpr int64_t kNmzPerMass = 100'000;

/// From 10^-4 to 10^-9 m/z, which is exact.
inline ZERN::Nmz MassToNmz(int32_t mass) { return ZERN::RoundTo<ZERN::Nmz>(ZERN::Mz0_0001(mass)); }

inline int32_t Scale95percent(int32_t value) { return static_cast<int32_t>(0.95 * value); }
inline double DivisionDouble(int32_t dividend, int32_t divisor) { return static_cast<double>(dividend) / divisor; }

}  // namespace IOModuleZERN
