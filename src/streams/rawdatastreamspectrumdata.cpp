/*
 * Appends and reads spectrum blocks, each a header followed by as many data bytes as it states, in
 * a stream that the caller passes in. Callers address a block by its byte position. The
 * GetSpectrum methods load it into the shared m_buffer and hand it to a virtual method that
 * decodes it, while LoadSpectrumBlock serves it from a window that the caller keeps between calls.
 * Stream position and m_buffer are shared state, so the lock is held from the seek to the end of
 * the decoding. Methods that call each other take it again, which the recursive mutex allows.
 */
#include "streams/rawdatastreamspectrumdata.h"

#include <algorithm>

namespace helper = COMHelper::IStreamHelper;

namespace {

/// What a reader of one block after another takes at a time: ten blocks of 2,000 peaks.
constexpr uint64_t kReadAheadBytes = 256 << 10;

// The GetSpectrum methods share this text, so their log lines quote the same call although they
// pass m_buffer.
constexpr const char* kLoadText = "LoadSpectrumData(ptrIStream, seekPosition, header, data)";

// Subtracts instead of adding, since position + size could wrap for a damaged block. In a stream
// of 100 bytes, 10 bytes at position 90 fit and 11 do not. The first test keeps the subtraction
// itself from wrapping.
bool LiesInside(uint64_t streamSize, uint64_t position, uint64_t size) {
  return position <= streamSize && size <= streamSize - position;
}

/// Leaves the stream at the block's data, all of which is there.
HRESULT ReadHeader(IStream& stream, uint64_t position, CZERNRawDHead& header) {
  uint64_t streamSize = 0;
  ZERN_RETURN_IF_FAILED(helper::GetSize(stream, streamSize));
  if (!LiesInside(streamSize, position, sizeof(header))) return E_FAIL;
  ZERN_RETURN_IF_FAILED(helper::SeekTo(stream, position));
  ZERN_RETURN_IF_FAILED(helper::ReadExactly(stream, ZERN::WritableRecordBytes(header)));
  // Only the header tells how long the data is, hence this second check. It lets callers allocate
  // that size, which can no longer exceed the stream's.
  return LiesInside(streamSize, position + sizeof(header), header.GetDataSize()) ? S_OK : E_FAIL;
}

}  // namespace

HRESULT CRawDataStreamSpectrumData::GetCheckSumInStream(uint16_t& checkSum, IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  checkSum = 0;
  const auto lock = LockStream();
  uint64_t remainSize = 0;
  ZERN_TRY(GetStreamSizeInStream(remainSize, ptrIStream));
  ZERN_TRY_AS("Seek(ptrIStream, 0, STREAM_SEEK_SET)", helper::SeekToHead(*ptrIStream));

  // Header and data are summed apart, just as AddSpectrumData sums them, so both checksums are
  // built from the same pieces.
  while (remainSize >= sizeof(CZERNRawDHead)) {
    CZERNRawDHead header;
    ZERN_TRY_AS("hr", helper::ReadExactly(*ptrIStream, ZERN::WritableRecordBytes(header)));
    checkSum += CalculateCheckSum(ZERN::RecordBytes(header));
    remainSize -= sizeof(header);

    // The last block may be cut short: if its header states 100 bytes and 40 remain, those 40 are
    // summed and the loop ends.
    const uint64_t dataSize = std::min<uint64_t>(header.GetDataSize(), remainSize);
    ZERN_TRY_AS("hr", AddToCheckSum(checkSum, *ptrIStream, dataSize));
    remainSize -= dataSize;
  }
  // Fewer bytes than a header may be left over, and they count too. After a whole last block this
  // adds 0 bytes.
  return ZERN_LOGGED_AS("hr", AddToCheckSum(checkSum, *ptrIStream, remainSize));
}

HRESULT CRawDataStreamSpectrumData::AddSpectrumData(const CZERNRawDHead& rawHead, ZERN::ByteSpan data,
                                                    IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  // A centroid spectrum may have no peaks, but a profile block needs data, as its decoder refuses
  // an empty span.
  ZERN_CHECK_ARG_AS("IsCentroidSpectrumDataType(m_eSpectrumDataType)",
                    !data.empty() || m_eSpectrumDataType == SpectrumDataType_Centroid);

  const auto lock = LockStream();
  ZERN_TRY_AS("hr", helper::Append(*ptrIStream, {ZERN::RecordBytes(rawHead), data}));

  // The totals change only once the block is written, so a failed append leaves them as they were.
  m_addedSize += sizeof(rawHead) + data.size();
  m_addedCheckSum += CalculateCheckSum(ZERN::RecordBytes(rawHead));
  m_addedCheckSum += CalculateCheckSum(data);
  return S_OK;
}

HRESULT CRawDataStreamSpectrumData::LoadSpectrumHeader(IStream* ptrIStream, uint64_t seekPosition,
                                                       CZERNRawDHead& specHeader) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  const auto lock = LockStream();
  return ZERN_LOGGED_AS("hr", ReadHeader(*ptrIStream, seekPosition, specHeader));
}

HRESULT CRawDataStreamSpectrumData::GetSpectrumHeader(IStream* ptrIStream, uint64_t seekPosition,
                                                      CZERNRawDHead& specHeader) {
  return ZERN_LOGGED(LoadSpectrumHeader(ptrIStream, seekPosition, specHeader));
}

HRESULT CRawDataStreamSpectrumData::LoadSpectrumData(IStream* ptrIStream, uint64_t seekPosition, CZERNRawDHead& header,
                                                     std::vector<uint8_t>& data) {
  // Held over both reads, because the second one goes on from where the header's read left the
  // stream.
  const auto lock = LockStream();
  ZERN_RETURN_IF_FAILED(LoadSpectrumHeader(ptrIStream, seekPosition, header));
  data.resize(header.GetDataSize());
  return ZERN_LOGGED_AS("hr", helper::ReadExactly(*ptrIStream, data));
}

HRESULT CRawDataStreamSpectrumData::LoadSpectrumBlock(IStream* ptrIStream, uint64_t seekPosition, CZERNRawDHead& header,
                                                      SpectrumBlockWindow& window, ZERN::ByteSpan& data) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  const auto lock = LockStream();
  uint64_t streamSize = 0;
  ZERN_TRY_AS("hr", helper::GetSize(*ptrIStream, streamSize));
  if (!LiesInside(streamSize, seekPosition, sizeof(header))) return ZERN_LOGGED_AS("hr", E_FAIL);

  // The window holds the stream's bytes from window.start on. A position before it is ruled out
  // first, as the subtraction would wrap.
  const auto holds = [&window](uint64_t position, uint64_t size) {
    return position >= window.start && LiesInside(window.bytes.size(), position - window.start, size);
  };
  const auto fill = [&](uint64_t size) {
    // Cut off at the end of the stream. What the caller needs has been checked to lie before that
    // end, so it is still covered.
    window.bytes.resize(std::min(size, streamSize - seekPosition));
    window.start = seekPosition;
    ZERN_RETURN_IF_FAILED(helper::SeekTo(*ptrIStream, seekPosition));
    return helper::ReadExactly(*ptrIStream, window.bytes);
  };
  // A reader that goes on where it stopped reads ahead; any other takes about one block.
  const uint64_t fillSize =
      std::max<uint64_t>(seekPosition == window.nextBlock ? kReadAheadBytes : window.lastBlockSize, sizeof(header));
  // After a block of 1,000 bytes at 5,000, a call for 6,000 that the window does not hold reads up
  // to 256 KB, while one for 9,000 reads 1,000 bytes, on the guess that blocks are alike in size.
  // At least a header is always asked for.
  if (!holds(seekPosition, sizeof(header))) ZERN_TRY_AS("hr", fill(fillSize));
  header = ZERN::LoadRecord<CZERNRawDHead>(&window.bytes[seekPosition - window.start]);
  if (!LiesInside(streamSize, seekPosition + sizeof(header), header.GetDataSize())) return ZERN_LOGGED_AS("hr", E_FAIL);

  const uint64_t blockSize = sizeof(header) + header.GetDataSize();
  // The block may be longer than the guess. It is then read again from its header on, so that
  // header and data lie in one run: a block of 400 KB met while reading ahead takes a fill of 256
  // KB and then one of its full size.
  if (!holds(seekPosition, blockSize)) ZERN_TRY_AS("hr", fill(std::max(fillSize, blockSize)));
  // Points into the window, so it holds only until the window is next filled or changed.
  data = ZERN::ByteSpan(window.bytes).subspan(seekPosition - window.start + sizeof(header), header.GetDataSize());
  window.nextBlock = seekPosition + blockSize;
  window.lastBlockSize = blockSize;
  return S_OK;
}

HRESULT CRawDataStreamSpectrumData::GetSpectrum(ZERN::RawTofSpectrum& specData, CZERNRawDHead& header,
                                                IStream* ptrIStream, uint64_t seekPosition,
                                                const ZERN::SpectrumInterpretationParameter& interpretParam) {
  const auto lock = LockStream();
  // The buffer is reused by each call, so the decoder has to be done with it before the lock is
  // released.
  ZERN_TRY_AS(kLoadText, LoadSpectrumData(ptrIStream, seekPosition, header, m_buffer));
  return GetSpectrumPeakData(specData, header, m_buffer, interpretParam);
}

HRESULT CRawDataStreamSpectrumData::GetSpectrumWithTofRanges(ZERN::RawTofSpectrum& specData, CZERNRawDHead& header,
                                                             IStream* ptrIStream, uint64_t seekPosition,
                                                             std::span<const ZERN::TofRange> vectorTofRange) {
  const auto lock = LockStream();
  ZERN_TRY_AS(kLoadText, LoadSpectrumData(ptrIStream, seekPosition, header, m_buffer));
  return GetSpectrumPeakDataWithTofRanges(specData, header, m_buffer, vectorTofRange);
}

HRESULT CRawDataStreamSpectrumData::GetSpectrumBasePeak(BasePeakPoint& basePeak,
                                                        const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus,
                                                        IStream* ptrIStream, uint64_t seekPosition, uint32_t numerator,
                                                        std::span<const ZERN::TofRange> vectorTofRange) {
  // Checked up front because the status is passed on by reference below.
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  const auto lock = LockStream();
  CZERNRawDHead header;
  ZERN_TRY_AS(kLoadText, LoadSpectrumData(ptrIStream, seekPosition, header, m_buffer));
  return GetSpectrumBasePeakData(basePeak, header, m_buffer, *ptrStmStatus, numerator, vectorTofRange);
}

HRESULT CRawDataStreamSpectrumData::WOSKConvertLoadSpectrumData(IStream* ptrIStream, uint64_t seekPosition,
                                                                std::span<uint8_t> buffer) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  const auto lock = LockStream();
  uint64_t streamSize = 0;
  ZERN_TRY_AS("hr", helper::GetSize(*ptrIStream, streamSize));
  // Copies raw bytes without looking at a header, so the caller sets the length by the size of its
  // buffer. A range that passes the end is refused as a whole, not read in part.
  ZERN_CHECK_INVARIANT(LiesInside(streamSize, seekPosition, buffer.size()));
  ZERN_TRY_AS("hr", helper::SeekTo(*ptrIStream, seekPosition));
  return ZERN_LOGGED_AS("hr", helper::ReadExactly(*ptrIStream, buffer));
}

HRESULT CRawDataStreamSpectrumData::GetSpectrumPeakDataWithTofRanges(ZERN::RawTofSpectrum&, const CZERNRawDHead&,
                                                                     ZERN::ByteSpan,
                                                                     std::span<const ZERN::TofRange>) const {
  // The answer for a kind of data that does not override this, such as the profile data. The block
  // has been loaded by then, so a read error is reported first.
  return E_NOTIMPL;
}

HRESULT CRawDataStreamSpectrumData::GetSpectrumBasePeakData(BasePeakPoint&, const CZERNRawDHead&, ZERN::ByteSpan,
                                                            const CRawDataStreamStatus&, uint32_t,
                                                            std::span<const ZERN::TofRange>) const {
  return E_NOTIMPL;
}

void CRawDataStreamSpectrumData::ResetHeader() {
  // The totals cover only blocks appended since the last reset. GetCheckSumInStream works from the
  // stream instead and does not use them.
  m_addedSize = 0;
  m_addedCheckSum = 0;
}
