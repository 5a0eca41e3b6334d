#pragma once

#include "spectrum/zernprofiledatafw.h"
#include "streams/rawdatastreamspectrumdata.h"

/// "Profile Data". The data of a block is the samples in the firmware's encoding.
class CRawDataStreamProfileData final : public CRawDataStreamSpectrumData {
 public:
  explicit CRawDataStreamProfileData(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamSpectrumData(STMN_ZERNRAWDATA_PROFILEDATA, std::move(ptrLock), SpectrumDataType_Profile) {}

  /// The decoder of a block, which borrows its data. E_FAIL for an encoding that has none.
  static HRESULT GetProfileData(std::shared_ptr<IZERNProfileDataFW>& ptrProfileDataSW, const CZERNRawDHead& specHeader,
                                ZERN::ByteSpan specDataBinary,
                                const ZERN::SpectrumInterpretationParameter& interpretParam);

 private:
  HRESULT GetSpectrumPeakData(ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader,
                              ZERN::ByteSpan specDataBinary,
                              const ZERN::SpectrumInterpretationParameter& interpretParam) const override;
};
