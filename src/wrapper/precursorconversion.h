#pragma once

#include <cstdint>

#include "iomodulezern/precursor.h"

class CZERNDDAResultDataManager;

namespace ZERN {
class SegmentArray;
class ZERNParameters;
}  // namespace ZERN

namespace IOModuleZERN {

/// Hands out the manager's groups for the survey events of the segments, in task memory. The compound names point into
/// the method. A count that does not fit its field is E_FAIL. A failure leaves `result` alone and nothing allocated.
HRESULT ConvertPrecursorList(ZERNLIB_S_PRECURSOR_RESULT& result, const CZERNDDAResultDataManager& manager,
                             const ZERN::ZERNParameters& method, const ZERN::SegmentArray& segmentArray,
                             int16_t ifType);

}  // namespace IOModuleZERN
