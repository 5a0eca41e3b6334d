// The fuzz targets. libFuzzer drives them in the fuzz build, and the tests replay their seeds and past findings.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "support/testbytes.h"

namespace ZERN::Fuzz {

using Test::Bytes;

struct Target {
  std::string_view name;
  /// Takes any bytes. A crash, a leak, a hang, an escaping exception or a huge allocation is a finding.
  void (*run)(ByteSpan input);
  /// Inputs to start from.
  std::vector<Bytes> (*make_seeds)();
};

/// The input is a file.
extern const Target kCompoundFile;
/// The input damages streams of the sample measurement, which is then asked everything.
extern const Target kStreams;
/// The input is a series of firmware blocks, which are acquired as a run and read back.
extern const Target kAcquisition;

inline const Target* const kTargets[] = {&kCompoundFile, &kStreams, &kAcquisition};

/// The input for kStreams that overwrites up to 8 bytes of a stream, in a file of format version 65, 61 or 57.
Bytes StreamsInput(std::u16string_view streamName, uint32_t offset, const Bytes& value, uint16_t formatVersion = 65);

/// For what must hold whatever the input.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "Finding: %s\n", what);
  std::abort();
}

}  // namespace ZERN::Fuzz
