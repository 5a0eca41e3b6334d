/*
 * Turns an encoded block into points in three steps: find the bytes behind the header, wrap the
 * caller's output in a store, and let a derived class decode into it. The overloads for vectors
 * and for a spectrum both go through Get to the one for a store, which calls the virtual Decode.
 * Decoders call back into UnpackValues for their samples.
 */
#include "spectrum/fwprofiledata.h"

#include <algorithm>
#include <limits>

#include "platform/check.h"
#include "spectrum/zernprofiledataarraystore.h"
#include "spectrum/zernprofiledatamassspecstore.h"

namespace {

template <size_t kWidth>
void Unpack(std::span<int32_t> values, const uint8_t* pBytes) {
  // The caller clips the count first: this reads values.size() * kWidth bytes.
  for (int32_t& value : values) {
    uint32_t unpacked = 0;
    for (size_t i = 0; i < kWidth; ++i) unpacked |= uint32_t{pBytes[i]} << (8 * i);
    // With fewer than 4 bytes the upper bits stay 0: FF FF gives 65535, while FF FF FF FF gives
    // -1.
    value = static_cast<int32_t>(unpacked);
    pBytes += kWidth;
  }
}

}  // namespace

ZERN::ByteSpan CFWProfileData::SkipPointerToIntensityData(const uint8_t* pProfileDataBlock,
                                                          uint32_t profileDataBlockSize, uint32_t dataPoint) {
  ZERN_CHECK_ARG_OR_AS("(dataPoint > 0UL)", dataPoint > 0, {});
  ZERN_CHECK_ARG_OR_AS("(profileDataBlockSize == 0)", pProfileDataBlock || profileDataBlockSize == 0, {});
  ZERN_CHECK_ARG_OR_AS("(pProfileDataBlock == 0)", !pProfileDataBlock || profileDataBlockSize > 0, {});

  const uint32_t headerSize = ZERN::GetProfileBlockHeaderSize(dataPoint);
  // Must come before the unsigned subtraction, which would wrap for a block shorter than its
  // header.
  if (headerSize >= profileDataBlockSize) return {};
  return {pProfileDataBlock + headerSize, profileDataBlockSize - headerSize};
}

HRESULT CFWProfileData::GetProfileData(std::vector<ZERN::Tof>& tofs, std::vector<int32_t>& intensities) const {
  return ZERN_LOGGED_AS("hr", Get(std::make_unique<CZERNProfileDataArrayStore>(tofs, intensities)));
}

HRESULT CFWProfileData::GetProfileData(ZERN::RawTofSpectrum& spectrum) const {
  return ZERN_LOGGED_AS("hr", Get(std::make_unique<CZERNProfileDataMassSpecStore>(spectrum)));
}

HRESULT CFWProfileData::Get(const std::unique_ptr<IZERNProfileDataStore>& ptrStore) const {
  ZERN_CHECK_ARG_PTR(ptrStore);
  return GetProfileData(*ptrStore);
}

HRESULT CFWProfileData::GetProfileData(IZERNProfileDataStore& store) const {
  const HRESULT hr = Decode(store, m_samples);
  // Clearing here covers the other overloads too, as they end in this one.
  if (FAILED(hr)) store.Clear();
  return hr;
}

void CFWProfileData::UnpackValues(std::span<int32_t> values, const uint8_t* pBytes, uint32_t width) {
  switch (width) {
    case 1:
      return Unpack<1>(values, pBytes);
    case 2:
      return Unpack<2>(values, pBytes);
    case 3:
      return Unpack<3>(values, pBytes);
    case 4:
      return Unpack<4>(values, pBytes);
    default:
      std::ranges::fill(values, std::numeric_limits<int32_t>::max());
  }
}
