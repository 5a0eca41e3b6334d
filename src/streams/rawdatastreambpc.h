#pragma once

#include <cstdint>

#include "streams/rawdatastreamspectrumvalues.h"

/// The stored base peak of one spectrum.
struct BPCInfo {
  ZERN::Tof tof;
  uint32_t intensity = 0;
  uint32_t reserved = 0;
};
static_assert(sizeof(BPCInfo) == 16);

/// "Centroid BPC" or "Profile BPC": the most intense point of each spectrum.
class CRawDataStreamBPC : public CRawDataStreamSpectrumValues<BPCInfo> {
 public:
  /// Replaces the record that the index number has. Zeros fill a gap before it.
  HRESULT AddBPCData(uint32_t indexNo, const BPCInfo& info);

  /// S_FALSE, with `intensity` unchanged, when there is no such spectrum. The intensity is signed, as in the header of
  /// a spectrum; the acquisition stores none above 0x7FFFFFFF.
  HRESULT GetIntensity(int32_t& intensity, uint32_t indexNo) const;

 protected:
  using CRawDataStreamSpectrumValues::CRawDataStreamSpectrumValues;
};

class CRawDataStreamCentroidBPC final : public CRawDataStreamBPC {
 public:
  explicit CRawDataStreamCentroidBPC(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamBPC(STMN_ZERNRAWDATA_CENTROIDBPC, std::move(ptrLock), SpectrumDataType_Centroid) {}
};

class CRawDataStreamProfileBPC final : public CRawDataStreamBPC {
 public:
  explicit CRawDataStreamProfileBPC(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamBPC(STMN_ZERNRAWDATA_PROFILEBPC, std::move(ptrLock), SpectrumDataType_Profile) {}
};
