/*
 * Decodes the data of one profile block. GetProfileData picks a decoder by the header's compress
 * mode, and GetSpectrumPeakData runs it at once to fill the spectrum.
 */
#include "streams/rawdatastreamprofiledata.h"

#include "spectrum/zernprofiledatafwcreator.h"

HRESULT CRawDataStreamProfileData::GetSpectrumPeakData(
    ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader, ZERN::ByteSpan specDataBinary,
    const ZERN::SpectrumInterpretationParameter& interpretParam) const {
  // The decoder lives no longer than this call, so the block's bytes need to last only until the
  // return.
  std::shared_ptr<IZERNProfileDataFW> ptrProfileDataSW;
  ZERN_TRY(GetProfileData(ptrProfileDataSW, specHeader, specDataBinary, interpretParam));
  return ZERN_LOGGED(ptrProfileDataSW->GetProfileData(specData));
}

HRESULT CRawDataStreamProfileData::GetProfileData(std::shared_ptr<IZERNProfileDataFW>& ptrProfileDataSW,
                                                  const CZERNRawDHead& specHeader, ZERN::ByteSpan specDataBinary,
                                                  const ZERN::SpectrumInterpretationParameter& interpretParam) {
  ZERN_CHECK_ARG_AS("specDataBinary.size() > 0", !specDataBinary.empty());

  const ZERN::ProfileDecimationList& decimationList = interpretParam.profileDecimationList;
  // The decoder is told the size that the header states, not that of the span, so the two must
  // agree. LoadSpectrumData sizes its buffer from the same header.
  const CZERNProfileDataFWCreator creator(specHeader.GetDataTypeSize(), specDataBinary.data(), specHeader.GetDataSize(),
                                          ZERN::RoundTo<ZERN::Tof>(specHeader.GetStartTofProfile()),
                                          ZERN::RoundTo<ZERN::Tof>(specHeader.GetEndTofProfile()),
                                          ZERN::kProfileBaseInterval, specHeader.ProfileDataPoint(decimationList),
                                          decimationList);
  ptrProfileDataSW = creator.Create(specHeader.GetCompressMode());
  // No decoder becomes an error here, which lets GetSpectrumPeakData use the pointer unchecked.
  return ptrProfileDataSW ? S_OK : ZERN_LOGGED(E_FAIL);
}
