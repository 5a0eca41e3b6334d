#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "spectrum/rawtofspectrum.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "streams/rawdatastream.h"
#include "streams/zernrawdhead.h"

class CRawDataStreamStatus;

struct BasePeakPoint {
  ZERN::Tof tof;
  int32_t intensity = 0;

  bool operator==(const BasePeakPoint&) const = default;
};

constexpr bool IsValidCompressMode(uint16_t compressMode) { return compressMode <= 2; }

/// A stored compress mode as a spectrum record reports it: 0 to 2, or else not known.
constexpr uint16_t ConvertCompressType(uint16_t compressMode) {
  return IsValidCompressMode(compressMode) ? compressMode : ZERNSpecChromData::kUnknownCode;
}

/// Bytes of a spectrum data stream from `start` on, kept from one read of a block to the next.
struct SpectrumBlockWindow {
  std::vector<uint8_t> bytes;
  uint64_t start = 0;
  uint64_t nextBlock = 0;      ///< Where the block after the last one given begins.
  uint64_t lastBlockSize = 0;  ///< Of that block, with its header.
};

/// "Centroid Data" or "Profile Data": one block per spectrum, a CZERNRawDHead and then its data. The blocks go straight
/// to and from the stream, under the lock, so there is nothing to load or save. A block is addressed by the position in
/// its index record; one that is not wholly inside the stream is E_FAIL.
class CRawDataStreamSpectrumData : public CRawDataStream {
 public:
  HRESULT Save(IStream*) override { return S_OK; }

  /// Sums each header and each block of data by itself, as they were summed when they were added.
  HRESULT GetCheckSumInStream(uint16_t& checkSum, IStream* ptrIStream) override;

  /// Of the blocks that were added through this object.
  uint16_t GetCheckSum4Save() const override { return m_addedCheckSum; }
  uint64_t GetStreamSize4Save() const override { return m_addedSize; }

  /// Appends a block. Only a centroid spectrum can be without data.
  HRESULT AddSpectrumData(const CZERNRawDHead& rawHead, ZERN::ByteSpan data, IStream* ptrIStream);

  HRESULT LoadSpectrumHeader(IStream* ptrIStream, uint64_t seekPosition, CZERNRawDHead& specHeader);
  HRESULT GetSpectrumHeader(IStream* ptrIStream, uint64_t seekPosition, CZERNRawDHead& specHeader);
  HRESULT LoadSpectrumData(IStream* ptrIStream, uint64_t seekPosition, CZERNRawDHead& header,
                           std::vector<uint8_t>& data);

  /// LoadSpectrumData for a reader of one block after another, which leaves the block in `window` for `data` to point
  /// at. A block that the window does not hold is read with the room of the one before, so that a block takes one
  /// call; and where the blocks are read in the order in which they are stored, the window takes several at a time.
  /// The window must be used with this stream alone, whose content must stay as it is.
  HRESULT LoadSpectrumBlock(IStream* ptrIStream, uint64_t seekPosition, CZERNRawDHead& header,
                            SpectrumBlockWindow& window, ZERN::ByteSpan& data);

  HRESULT GetSpectrum(ZERN::RawTofSpectrum& specData, CZERNRawDHead& header, IStream* ptrIStream, uint64_t seekPosition,
                      const ZERN::SpectrumInterpretationParameter& interpretParam);

  /// The peaks of each range in turn, so a peak in two ranges comes twice. E_NOTIMPL for profiles.
  HRESULT GetSpectrumWithTofRanges(ZERN::RawTofSpectrum& specData, CZERNRawDHead& header, IStream* ptrIStream,
                                   uint64_t seekPosition, std::span<const ZERN::TofRange> vectorTofRange);

  /// The first highest peak in the ranges, scaled by numerator / the event's repeat. E_NOTIMPL for profiles.
  HRESULT GetSpectrumBasePeak(BasePeakPoint& basePeak, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus,
                              IStream* ptrIStream, uint64_t seekPosition, uint32_t numerator,
                              std::span<const ZERN::TofRange> vectorTofRange);

  /// Fills the buffer with the stored bytes at a position. E_UNEXPECTED when the stream ends before that.
  HRESULT WOSKConvertLoadSpectrumData(IStream* ptrIStream, uint64_t seekPosition, std::span<uint8_t> buffer);

 protected:
  CRawDataStreamSpectrumData(std::u16string_view name, std::shared_ptr<std::recursive_mutex> ptrLock,
                             ZERNSpectrumDataType eSpectrumDataType)
      : CRawDataStream(name, std::move(ptrLock)), m_eSpectrumDataType(eSpectrumDataType) {}

  // Each gets a header with exactly the bytes of its data.
  virtual HRESULT GetSpectrumPeakData(ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader,
                                      ZERN::ByteSpan specDataBinary,
                                      const ZERN::SpectrumInterpretationParameter& interpretParam) const = 0;
  virtual HRESULT GetSpectrumPeakDataWithTofRanges(ZERN::RawTofSpectrum& specData, const CZERNRawDHead& specHeader,
                                                   ZERN::ByteSpan specDataBinary,
                                                   std::span<const ZERN::TofRange> vectorTofRange) const;
  virtual HRESULT GetSpectrumBasePeakData(BasePeakPoint& basePeak, const CZERNRawDHead& specHeader,
                                          ZERN::ByteSpan specDataBinary, const CRawDataStreamStatus& status,
                                          uint32_t numerator, std::span<const ZERN::TofRange> vectorTofRange) const;

 private:
  void ReleaseData() override { m_buffer = std::vector<uint8_t>(); }
  void ResetHeader() override;

  ZERNSpectrumDataType m_eSpectrumDataType;
  uint64_t m_addedSize = 0;
  uint16_t m_addedCheckSum = 0;
  std::vector<uint8_t> m_buffer;  // the data of the block being decoded, kept for its room
};
