/*
 * Checks the hydrogen references of a spectrum format, applies their ratio to masses in either
 * direction, and rounds m/z values to the coarser unit.
 */
#include "wrapper/spectrumformat.h"

#include <cmath>

#include "units/rounding.h"

bool S_MASS_SPC_FORM::IsValid() const {
  // Both quotients are tested, because 1e200 over 1e-200 overflows while its inverse does not.
  return !CompensatesHydrogen() || (std::isfinite(hydrogen_reference_1 / hydrogen_reference_2) &&
                                    std::isfinite(hydrogen_reference_2 / hydrogen_reference_1));
}

namespace IOModuleZERN {

int64_t ZERNRawData_HydrogenCompensateMassRealToInt(int64_t mz, const S_MASS_SPC_FORM& spcForm) {
  return HydrogenCompensation(spcForm)(mz);
}

int32_t ZERNRawData_HydrogenCompensateMassIntToReal(int32_t mass, const S_MASS_SPC_FORM& spcForm) {
  if (!spcForm.CompensatesHydrogen()) return mass;
  return ZERN::SaturatingCast<int32_t>(
      ZERN::RoundToInt64(mass * (spcForm.hydrogen_reference_1 / spcForm.hydrogen_reference_2)));
}

int32_t LLMZ2LMZ(int64_t mz) {
  // For example, 149,999 gives 1 and 150,000 gives 2. The saturating sum keeps the added half unit
  // from overflowing.
  return ZERN::SaturatingCast<int32_t>(ZERN::SaturatingAdd(mz, kNmzPerMass / 2) / kNmzPerMass);
}

}  // namespace IOModuleZERN
