// The holders of one acquired scan.
#pragma once

#include "firmware/acqdataviews.h"
#include "firmware/zernreadbuffer.h"

class CZERNAcqData : public CZERNDynamicSizeStruct<ZERN::FW::TS_AcqData> {
 public:
  using CZERNDynamicSizeStruct::CZERNDynamicSizeStruct;

  /// Whether the bytes received hold everything that their counts announce. Logs both sizes, and the count that
  /// they follow from, when they do not.
  bool ValidateDataSize() const;
};

class CZERNAcqProfileData : public CZERNDynamicSizeStruct<ZERN::FW::TS_AcqProfileData> {
 public:
  using CZERNDynamicSizeStruct::CZERNDynamicSizeStruct;

  /// As CZERNAcqData::ValidateDataSize.
  bool ValidateDataSize() const;
};
