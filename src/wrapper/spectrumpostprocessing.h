// What happens to a spectrum on its way to the host. Every step is one pass in place: points are moved and counts
// lowered, and the arrays keep their allocation.
#pragma once

#include <cstdint>
#include <optional>

#include "iomodulezern/spectrum.h"
#include "units/quantity.h"
#include "wrapper/spectrumformat.h"

namespace IOModuleZERN {

/// Compensates every m/z and cuts the spectrum to the event's range. A profile that crosses a border gets an
/// interpolated point on it. The total, the base peak and the profile maximum become those of what is left.
void ZERNRawData_AdjustMassSpectrumHighPrecisionMZRange(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                        const S_MASS_SPC_FORM& spcForm, ZERN::MzRange range);

/// Changes nothing: intensities are already normalised when they are read.
inline void ZERNRawData_AdjustMassSpectrumIntensity(ZERNLIB_S_ZERN_MASS_SPEC& /*massSpec*/) {}

/// Chooses the base peak, applies both thresholds to the centroids and brings their total up to date.
void ZERNRawData_ConvertMassSpectrumBySpectrumFormat(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                     const S_MASS_SPC_FORM& spcForm);

/// Makes the first centroid at the format's base-peak mass, to 0.1 m/z, the base peak.
void ZERNRawData_ConvertMassSpectrumByBasepeak(const S_MASS_SPC_FORM& spcForm, ZERNLIB_S_ZERN_MASS_SPEC& massSpec);

// These set `isConverted` when they remove centroids, and leave the total to their caller.

void ZERNRawData_ConvertMassSpectrumByRelativeThreshold(const S_MASS_SPC_FORM& spcForm,
                                                        ZERNLIB_S_ZERN_MASS_SPEC& massSpec, bool& isConverted);
void ZERNRawData_ConvertMassSpectrumByAbsoluteThreshold(const S_MASS_SPC_FORM& spcForm,
                                                        ZERNLIB_S_ZERN_MASS_SPEC& massSpec, bool& isConverted);

/// Keeps the centroids of the user's mass range, with a margin. Spectra are handed out without this step.
void ZERNRawData_ConvertMassSpectrumByMassRange(const S_MASS_SPC_FORM& spcForm, ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                                bool& isConverted);

/// The intensity at m/z c on the line through the points a and b; none when those have the same m/z.
std::optional<int32_t> CalculateProfileIntensity(int64_t aHighMass, int32_t aIntensity, int64_t bHighMass,
                                                 int32_t bIntensity, int64_t cHighMass);

}  // namespace IOModuleZERN
