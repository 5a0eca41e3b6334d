#pragma once

#include <optional>
#include <utility>

#include "spectrum/fwprofiledata.h"

class CZERNCompressedDataInfoZLE;

/// Decodes run-length coded samples. A literal sample becomes one point; a run of one value, over however many code
/// words, becomes a point at its first and a point at its last sample.
class CFWProfileDataZLE final : public CFWProfileData {
 public:
  using CFWProfileData::CFWProfileData;

 private:
  /// A word at which decoding may begin, because it continues no run, and the point before it.
  struct Entry {
    ZERN::ByteSpan bytes;
    ZERN::ProfileTofAxis::Iterator position;
    std::optional<std::pair<ZERN::Tof, int32_t>> previous;
  };

  HRESULT Decode(IZERNProfileDataStore& store, const Samples& samples) const override;

  /// The last entry at which the store may begin. On the way, only the first word of a literal block and its last are
  /// read.
  static Entry FindEntry(const IZERNProfileDataStore& store, const Samples& samples,
                         const CZERNCompressedDataInfoZLE& info);

  /// Takes one word off the front of `bytes`. False when no whole word is left.
  static bool Get1Data(uint32_t& word, ZERN::ByteSpan& bytes, uint32_t wordWidth);
};
