// A target reports a finding by ending the program, so these tests pass by returning.

#include "support/testing.h"
#include "target.h"

namespace ZERN::Test {
namespace {

TEST(Fuzzing, EveryTargetTakesItsSeeds) {
  for (const Fuzz::Target* pTarget : Fuzz::kTargets) {
    const std::vector<Bytes> seeds = pTarget->make_seeds();
    ASSERT_FALSE(seeds.empty());
    for (const Bytes& seed : seeds) pTarget->run(seed);
    pTarget->run(ByteSpan(seeds.back()).first(seeds.back().size() * 2 / 3));
  }
}

}  // namespace
}  // namespace ZERN::Test
