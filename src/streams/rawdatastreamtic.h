#pragma once

#include <cstdint>

#include "streams/rawdatastreamspectrumvalues.h"

/// "Centroid TIC" or "Profile TIC": the summed intensity of each spectrum, as the instrument delivered it.
class CRawDataStreamTIC : public CRawDataStreamSpectrumValues<uint64_t> {
 public:
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus);

  /// Replaces the value that the index number has. Zeros fill a gap before it.
  HRESULT AddIntensity(uint32_t indexNo, uint64_t value);

  /// S_FALSE, with `value` unchanged, when there is no such spectrum.
  HRESULT GetIntensity(uint64_t& value, uint32_t indexNo) const;

 protected:
  using CRawDataStreamSpectrumValues::CRawDataStreamSpectrumValues;
};

class CRawDataStreamCentroidTIC final : public CRawDataStreamTIC {
 public:
  explicit CRawDataStreamCentroidTIC(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamTIC(STMN_ZERNRAWDATA_CENTROIDTIC, std::move(ptrLock), SpectrumDataType_Centroid) {}
};

class CRawDataStreamProfileTIC final : public CRawDataStreamTIC {
 public:
  explicit CRawDataStreamProfileTIC(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamTIC(STMN_ZERNRAWDATA_PROFILETIC, std::move(ptrLock), SpectrumDataType_Profile) {}
};
