#pragma once

#include "fixtures/testmeasurement.h"

namespace ZERN::Fuzz {

/// Calls the 26 operations of a host, and those readers of the facade that no host reaches.
void ReadEverything(const Test::TestMeasurement& measurement);

}  // namespace ZERN::Fuzz
