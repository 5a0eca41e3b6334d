#pragma once

#include "spectrum/fwprofiledata.h"

/// Decodes run-length coded samples. A literal sample becomes one point; a run of one value, over however many code
/// words, becomes a point at its first and a point at its last sample.
class CFWProfileDataZLE final : public CFWProfileData {
 public:
  using CFWProfileData::CFWProfileData;

 private:
  HRESULT Decode(IZERNProfileDataStore& store, const Samples& samples) const override;

  /// Takes one word off the front of `bytes`. False when no whole word is left.
  static bool Get1Data(uint32_t& word, ZERN::ByteSpan& bytes, uint32_t wordWidth);
};
