#pragma once

#include "spectrum/fwprofiledata.h"

/// Decodes uncompressed samples: each becomes one point.
class CFWProfileDataNoCompress final : public CFWProfileData {
 public:
  using CFWProfileData::CFWProfileData;

 private:
  HRESULT Decode(IZERNProfileDataStore& store, const Samples& samples) const override;
};
