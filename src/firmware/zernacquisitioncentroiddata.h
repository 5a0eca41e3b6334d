#pragma once

#include "firmware/zernacquisitiondata.h"

/// An acquired scan of peaks, or of the points of a Q1 scan.
class CZERNAcquisitionCentroidData : public CZERNAcquisitionData {
 public:
  /// The widths are those of the stored form: 1 to 4 bytes for an intensity and 1 to 8 for a TOF. "Centroid Data" can
  /// be read only with TOFs of 8 bytes.
  explicit CZERNAcquisitionCentroidData(const CZERNAcqData& acqData, uint32_t dataTypeSize = sizeof(uint32_t),
                                        uint32_t tofWidth = sizeof(int64_t));
  explicit CZERNAcquisitionCentroidData(const CZERNAcqData&&, uint32_t = 0, uint32_t = 0) = delete;

  /// 0 for an unknown acquisition mode.
  uint32_t GetRepeatTime() const override;
  HRESULT GetIntensityInTofRange(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const override;
  bool IsEmptySpectrum() const override;
  /// All TOFs, then all intensities. An intensity saturates at its width. Q1 scans have no stored form: E_UNEXPECTED.
  HRESULT GetSpectrumData4RawData(std::vector<uint8_t>& data) const override;

 private:
  HRESULT GetPoints(std::vector<ZERN::Tof>& tofs, std::vector<uint32_t>& intensities, double factor) const override;

  uint32_t m_tofWidth;
  const ZERN::FW::TS_AcqData* m_pCentroidData;  ///< Null when the block is cut short.
};
