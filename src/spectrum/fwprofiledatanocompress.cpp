#include "spectrum/fwprofiledatanocompress.h"

#include <algorithm>
#include <array>

#include "platform/check.h"

namespace {

constexpr char kOperation[] = "CFWProfileDataNoCompress::GetProfileData";

constexpr uint32_t kBatchSamples = 512;

/// The last of the first `count` samples at which the store may begin, or else the first: each sample is a point.
uint32_t FindFirstNeeded(const IZERNProfileDataStore& store, const ZERN::ProfileTofAxis& axis, uint32_t count) {
  // The store may begin at every sample up to `low`, and at none from `high` on, unless that is the end.
  uint32_t low = 0;
  uint32_t high = std::max(count, uint32_t{1});
  while (high - low > 1) {
    const uint32_t middle = low + (high - low) / 2;
    if (store.MayBeginAt(*ZERN::ProfileTofAxis::Iterator(axis, middle)))
      low = middle;
    else
      high = middle;
  }
  return low;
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
