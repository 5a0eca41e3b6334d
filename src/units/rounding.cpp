#include "units/rounding.h"

#include <cmath>

#include <boost/math/special_functions/round.hpp>

namespace ZERN::detail {

int64_t RoundOutOfRange(double value) {
  if (std::isnan(value)) return boost::math::llround(value);  // Raises the rounding error.
  return SaturatingCast<int64_t>(value);
}

}  // namespace ZERN::detail
