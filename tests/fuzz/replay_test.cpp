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

TEST(Fuzzing, HeadersThatClaimFarMoreThanIsStoredAreHarmless) {
  const std::tuple<std::u16string_view, uint32_t, Bytes> cases[] = {
      {u"Status", 20, Pack(uint16_t{32767})},     // events
      {u"Status", 28, Pack(-1, -1)},              // scans and centroid spectra
      {u"Status SW", 12, Pack(-1)},               // scans
      {u"Profile Data", 48, Pack(0, 4'000'000)},  // the range of the samples
  };
  for (const uint16_t formatVersion : {uint16_t{57}, uint16_t{65}}) {
    for (const auto& [stream, offset, value] : cases)
      Fuzz::kStreams.run(Fuzz::StreamsInput(stream, offset, value, formatVersion));
  }
}

}  // namespace
}  // namespace ZERN::Test
