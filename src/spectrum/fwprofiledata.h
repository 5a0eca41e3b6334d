#pragma once

#include <memory>
#include <span>
#include <utility>

#include "platform/bytes.h"
#include "spectrum/profiletofaxis.h"
#include "spectrum/zernprofiledatafw.h"
#include "spectrum/zernprofiledatastore.h"

/// What the decoders of all encodings share.
class CFWProfileData : public IZERNProfileDataFW {
 public:
  /// The encoded samples of one spectrum, and what its header says about them.
  struct Samples {
    uint32_t width = 0;    ///< Bytes per sample.
    ZERN::ByteSpan bytes;  ///< Borrowed.
    uint32_t count = 0;
    ZERN::Tof end_tof;
    ZERN::ProfileTofAxis axis;
  };

  explicit CFWProfileData(Samples samples) : m_samples(std::move(samples)) {}

  /// The bytes behind the header of a block of `dataPoint` samples. Empty when there are none, or when the arguments
  /// contradict each other.
  static ZERN::ByteSpan SkipPointerToIntensityData(const uint8_t* pProfileDataBlock, uint32_t profileDataBlockSize,
                                                   uint32_t dataPoint);

  HRESULT GetProfileData(std::vector<ZERN::Tof>& tofs, std::vector<int32_t>& intensities) const override;
  HRESULT GetProfileData(ZERN::RawTofSpectrum& spectrum) const override;
  HRESULT GetProfileData(IZERNProfileDataStore& store) const override;

  /// Decodes the block into any store, which a failure leaves empty.
  HRESULT Get(const std::unique_ptr<IZERNProfileDataStore>& ptrStore) const;

 protected:
  /// Fills `values` with consecutive little-endian numbers of `width` bytes. Any width but 1 to 4 gives the largest
  /// intensity and reads nothing.
  static void UnpackValues(std::span<int32_t> values, const uint8_t* pBytes, uint32_t width);

 private:
  virtual HRESULT Decode(IZERNProfileDataStore& store, const Samples& samples) const = 0;

  Samples m_samples;
};
