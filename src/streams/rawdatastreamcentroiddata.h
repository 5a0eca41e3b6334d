/*
 * Adapts the spectrum data base class to centroid blocks. The constructor fixes the stream name
 * and the data type, and the private overrides, reached through the base class, decode a block
 * that is handed to them together with its header.
 */
#pragma once

#include "streams/rawdatastreamspectrumdata.h"

/// "Centroid Data". The data of a block is the TOFs of its peaks in ascending order, and then their intensities.
class CRawDataStreamCentroidData final : public CRawDataStreamSpectrumData {
 public:
  explicit CRawDataStreamCentroidData(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStreamSpectrumData(STMN_ZERNRAWDATA_CENTROIDDATA, std::move(ptrLock), SpectrumDataType_Centroid) {}

 private:
  // The implementation ignores `interpretParam`; all peaks of the block come back.
  HRESULT GetSpectrumPeakData(ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader,
                              ZERN::ByteSpan specDataBinary,
                              const ZERN::SpectrumInterpretationParameter& interpretParam) const override;
  HRESULT GetSpectrumPeakDataWithTofRanges(ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader,
                                           ZERN::ByteSpan specDataBinary,
                                           std::span<const ZERN::TofRange> vectorTofRange) const override;
  // `basePeak` is reset first, so it keeps no earlier result when the ranges hold no peak.
  HRESULT GetSpectrumBasePeakData(BasePeakPoint& basePeak, const CZERNRawDHead& specHeader,
                                  ZERN::ByteSpan specDataBinary, const CRawDataStreamStatus& status, uint32_t numerator,
                                  std::span<const ZERN::TofRange> vectorTofRange) const override;
};
