// The entry point for libFuzzer, compiled once for each target.

#include <oneapi/tbb/global_control.h>

#include "target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t size) {
  // With one thread, an input has the same coverage every time.
  static const tbb::global_control oneThread(tbb::global_control::max_allowed_parallelism, 1);
  ZERN::Fuzz::ZERN_FUZZ_TARGET.run({pData, size});
  return 0;
}
