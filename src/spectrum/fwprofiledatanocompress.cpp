#include "spectrum/fwprofiledatanocompress.h"

#include <algorithm>
#include <array>

#include "platform/check.h"

namespace {

constexpr uint32_t kBatchSamples = 512;

}  // namespace

HRESULT CFWProfileDataNoCompress::Decode(IZERNProfileDataStore& store, const Samples& samples) const {
  if (samples.width == 0) return ZERN_LOGGED(E_FAIL);

  auto remaining = static_cast<uint32_t>(std::min<size_t>(samples.count, samples.bytes.size() / samples.width));
  ZERN_TRY_AS("hr", store.Allocate(remaining));

  std::array<int32_t, kBatchSamples> buffer;
  const uint8_t* pBytes = samples.bytes.data();
  for (auto position = samples.axis.Begin(); remaining > 0;) {
    const uint32_t count = std::min(remaining, kBatchSamples);
    const std::span values(buffer.data(), count);
    UnpackValues(values, pBytes, samples.width);
    store.AddSamples(position, values);
    pBytes += size_t{count} * samples.width;
    position += count;
    remaining -= count;
  }
  return S_OK;
}
