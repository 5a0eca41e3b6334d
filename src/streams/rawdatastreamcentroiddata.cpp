/*
 * Turns the binary block of one centroid spectrum into a peak list or a single base peak. Each
 * method wraps the header and the bytes in a CentroidBlock, which resolves TOF ranges to index
 * ranges and walks their peaks. The two list methods clear the output and share AppendPeaks; the
 * base peak search keeps a running maximum and scales it at the end.
 */
#include "streams/rawdatastreamcentroiddata.h"

#include <array>

#include "streams/centroidblock.h"
#include "streams/rawdatastreamstatus.h"
#include "units/intensity.h"

namespace {

using ZERN::CentroidBlock;

constexpr size_t kRangesPerSearch = 32;

// The ranges are half-open: {2, 5} adds three peaks. Peaks that two ranges share are added twice.
void AppendPeaks(ZERN::RawTofSpectrum& specData, const CentroidBlock& block,
                 std::span<const CentroidBlock::IndexRange> ranges) {
  const size_t oldSize = specData.size();
  size_t newSize = oldSize;
  for (const CentroidBlock::IndexRange& range : ranges) newSize += range.end - range.begin;
  specData.resize(newSize);

  // Taken after the resize, which may move the points.
  ZERN::RawTofSpectrumPoint* pPoint = specData.data() + oldSize;
  for (const CentroidBlock::IndexRange& range : ranges)
    block.ForEachPeak(
        range, [&](ZERN::Tof tof, uint32_t intensity) { *pPoint++ = ZERN::RawTofSpectrumPoint(tof, intensity); });
}

// Strictly greater, so the first of several equal peaks stays.
void KeepHigher(BasePeakPoint& basePeak, ZERN::Tof tof, int32_t intensity) {
  if (intensity > basePeak.intensity) basePeak = {tof, intensity};
}

}  // namespace

HRESULT CRawDataStreamCentroidData::GetSpectrumPeakData(ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader,
                                                        ZERN::ByteSpan specDataBinary,
                                                        const ZERN::SpectrumInterpretationParameter&) const {
  const CentroidBlock block(specHeader, specDataBinary);
  specData.clear();
  AppendPeaks(specData, block, std::array{block.GetAll()});
  return S_OK;
}

HRESULT CRawDataStreamCentroidData::GetSpectrumPeakDataWithTofRanges(
    ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader, ZERN::ByteSpan specDataBinary,
    std::span<const ZERN::TofRange> vectorTofRange) const {
  const CentroidBlock block(specHeader, specDataBinary);
  specData.clear();
  // A fixed buffer takes the index ranges in batches, without a heap allocation for them: 70 TOF
  // ranges need passes of 32, 32 and 6.
  std::array<CentroidBlock::IndexRange, kRangesPerSearch> buffer;
  while (!vectorTofRange.empty()) {
    const auto peaks = std::span(buffer).first(std::min(buffer.size(), vectorTofRange.size()));
    block.GetDataIndexByTofRange(peaks, vectorTofRange);
    AppendPeaks(specData, block, peaks);
    vectorTofRange = vectorTofRange.subspan(peaks.size());
  }
  return S_OK;
}

HRESULT CRawDataStreamCentroidData::GetSpectrumBasePeakData(BasePeakPoint& basePeak, const CZERNRawDHead& specHeader,
                                                            ZERN::ByteSpan specDataBinary,
                                                            const CRawDataStreamStatus& status, uint32_t numerator,
                                                            std::span<const ZERN::TofRange> vectorTofRange) const {
  const CentroidBlock block(specHeader, specDataBinary);
  const ZERN::Tof storedTof = specHeader.GetBasePeakTof();
  basePeak = {};
  for (const ZERN::TofRange& range : vectorTofRange) {
    const CentroidBlock::IndexRange peaks = block.GetDataIndexByTofRange(range);
    if (peaks.begin == peaks.end) continue;

    // The header's base peak counts as the maximum of the whole spectrum, so a range whose peaks
    // span its TOF needs no walk over them.
    if (block.GetTof(peaks.begin) <= storedTof && storedTof <= block.GetTof(peaks.end - 1)) {
      KeepHigher(basePeak, storedTof, specHeader.GetBasePeakIntensity());
    } else {
      block.ForEachPeak(peaks, [&](ZERN::Tof tof, uint32_t intensity) {
        KeepHigher(basePeak, tof, ZERN::SaturatingCast<int32_t>(intensity));
      });
    }
  }

  // Scaling comes after the search, so the comparisons above are between raw intensities.
  const ZERN::CIntensityScaler scaler(basePeak.intensity, numerator, status.GetRepeatTime(specHeader.GetEventNo()));
  basePeak.intensity = scaler.ToIntensityData().GetValue();
  return S_OK;
}
