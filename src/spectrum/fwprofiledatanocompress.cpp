#include "spectrum/fwprofiledatanocompress.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "platform/check.h"

namespace {

constexpr char kOperation[] = "CFWProfileDataNoCompress::GetProfileData";

constexpr uint32_t kBatchSamples = 512;

/// The last of the first `count` samples at which the store may begin, or else the first: each sample is a point.
uint32_t FindFirstNeeded(const IZERNProfileDataStore& store, const ZERN::ProfileTofAxis& axis, uint32_t count) {
  const auto later = std::views::iota(uint32_t{1}, std::max(count, uint32_t{1}));
  const auto firstUnneeded = std::ranges::partition_point(
      later, [&](uint32_t index) { return store.MayBeginAt(*ZERN::ProfileTofAxis::Iterator(axis, index)); });
  return static_cast<uint32_t>(firstUnneeded - later.begin());
}

}  // namespace

// Decoding is the last step of GetProfileData, whose lines these are.
HRESULT CFWProfileDataNoCompress::Decode(IZERNProfileDataStore& store, const Samples& samples) const {
  if (samples.width == 0) return ZERN_LOGGED_FOR(kOperation, "E_FAIL", E_FAIL);

  const auto count = static_cast<uint32_t>(std::min<size_t>(samples.count, samples.bytes.size() / samples.width));
  ZERN_TRY_FOR(kOperation, "hr", store.Allocate(count));

  const uint32_t first = FindFirstNeeded(store, samples.axis, count);
  std::array<int32_t, kBatchSamples> buffer;
  const uint8_t* pBytes = samples.bytes.data() + size_t{first} * samples.width;
  uint32_t remaining = count - first;
  for (ZERN::ProfileTofAxis::Iterator position(samples.axis, first); remaining > 0 && !store.HasEnough();) {
    const uint32_t batch = std::min(remaining, kBatchSamples);
    const std::span values(buffer.data(), batch);
    UnpackValues(values, pBytes, samples.width);
    store.AddSamples(position, values);
    pBytes += size_t{batch} * samples.width;
    position += batch;
    remaining -= batch;
  }
  return S_OK;
}
