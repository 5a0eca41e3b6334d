// What a measurement holds beside its acquired streams. Each function throws when the storage fails.
#pragma once

#include "platform/storage.h"

namespace Demo {

void WriteMethod(IStorage& rawData);
void WriteCalibration(IStorage& tuning);
void WriteProcessingSettings(IStorage& settings);

}  // namespace Demo
