#pragma once

#include "firmware/zernacquisitiondata.h"
#include "spectrum/profiletofaxis.h"

/// An acquired scan of digitizer samples.
class CZERNAcquisitionProfileData : public CZERNAcquisitionData {
 public:
  /// The block does not tell the bytes of one sample (1 to 4), nor how the digitizer decimates.
  CZERNAcquisitionProfileData(const CZERNAcqProfileData& acqData, uint32_t dataTypeSize,
                              ZERN::ProfileDecimationList decimationList = {});
  CZERNAcquisitionProfileData(const CZERNAcqProfileData&&, uint32_t, ZERN::ProfileDecimationList = {}) = delete;

  uint32_t GetRepeatTime() const override;
  bool IsEmptySpectrum() const override;
  /// The encoded block as it came.
  HRESULT GetSpectrumData4RawData(std::vector<uint8_t>& data) const override;

 private:
  HRESULT GetPoints(std::vector<ZERN::Tof>& tofs, std::vector<uint32_t>& intensities, double factor) const override;

  ZERN::ByteSpan GetBlock() const { return CZERNRORefAcqProfileData(m_pProfileData).GetProfileData().GetBlock(); }

  const ZERN::FW::TS_AcqProfileData* m_pProfileData;  ///< Null when the block is cut short.
  ZERN::ProfileDecimationList m_decimationList;
};
