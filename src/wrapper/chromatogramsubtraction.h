// The difference of two chromatograms that need not share their time points.
#pragma once

#include <cstddef>
#include <cstdint>

#include "iomodulezern/chromatogram.h"

namespace IOModuleZERN {

/// Makes the first chromatogram the difference, on the times of both and without saturation flags. Its scan numbers
/// then count the points. A `base` of 0 turns negative differences into 0. E_INVALIDARG when neither has a point; after
/// a failure the first is unchanged.
HRESULT ZERNRawData_SubtractChromato(ZERNLIB_S_ZERN_MASS_CHROM& massChrom1, const ZERNLIB_S_ZERN_MASS_CHROM& massChrom2,
                                     int base);

/// The intensity at a time, on the straight line between two points. It is 0 outside the chromatogram's time range and
/// outside its points. The search goes on from `cursor`, which starts at 0, so times are to be asked for in order.
int32_t ZERNRawData_GetIntFromRTForNotInterval(size_t& cursor, const ZERNLIB_S_ZERN_MASS_CHROM& chrom, int32_t time);

}  // namespace IOModuleZERN
