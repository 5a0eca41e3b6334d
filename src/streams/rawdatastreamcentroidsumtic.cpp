/*
 * Keeps one summed TIC per loop and answers chromatogram queries over them. Load fills the vector
 * from the stream and marks how many records came from there; SetTICData adds acquired spectra to
 * the loops behind that mark, and Save writes the header and all loops together. The binary
 * searches need loop numbers to ascend behind the mark and times to ascend in the whole vector.
 */
#include "streams/rawdatastreamcentroidsumtic.h"

#include <algorithm>

namespace {

// Makes a chromatogram fall to zero over missing loops, half a mean loop time from the loops on either side.
void AppendZeroPoints(std::vector<SumTICInfo>& data, const SumTICInfo& before, const SumTICInfo& after) {
  // Signed 64-bit arithmetic keeps the differences from wrapping. Loops 4 and 7 at 1000 and 1600
  // ms have a distance of 3 and a mean loop time of 200 ms, so the zeros go to 1100 and 1500 ms.
  const int64_t loopDistance = int64_t{after.loop_no} - before.loop_no;
  if (loopDistance <= 1) return;
  const int64_t halfLoopTime = (int64_t{after.time_msec} - before.time_msec) / loopDistance / 2;
  data.push_back({.time_msec = static_cast<int32_t>(before.time_msec + halfLoopTime)});
  data.push_back({.time_msec = static_cast<int32_t>(after.time_msec - halfLoopTime)});
}

}  // namespace

HRESULT CRawDataStreamCentroidSumTIC::Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>&) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  return LoadOnce([&] {
    std::vector<uint8_t> stored;
    ZERN_RETURN_IF_FAILED(Read(stored, ptrIStream, sizeof(m_header) + uint64_t{UINT32_MAX} * sizeof(SumTICInfo)));
    if (stored.size() < sizeof(m_header)) return S_OK;

    const ZERN::ByteSpan records = ZERN::ByteSpan(stored).subspan(sizeof(m_header));
    // The division drops a partial record at the end: 50 bytes behind the header give 3 records.
    // For no records Allocate returns S_FALSE, which is no failure, so the header is still taken
    // over.
    ZERN_RETURN_IF_FAILED(Allocate(static_cast<uint32_t>(records.size() / sizeof(SumTICInfo))));
    m_header = ZERN::LoadRecord<SumTICHeader>(stored.data());
    const std::span<uint8_t> loops = ZERN::WritableArrayBytes(m_loops);
    std::copy_n(records.begin(), loops.size(), loops.begin());
    m_loadedCount = m_loops.size();
    return S_OK;
  });
}

HRESULT CRawDataStreamCentroidSumTIC::Save(IStream* ptrIStream) {
  const auto lock = LockStream();
  return SaveBytes(ptrIStream, __PRETTY_FUNCTION__, {ZERN::RecordBytes(m_header), ZERN::ArrayBytes(m_loops)});
}

uint16_t CRawDataStreamCentroidSumTIC::GetCheckSum4Save() const {
  return static_cast<uint16_t>(CalculateCheckSum(ZERN::RecordBytes(m_header)) +
                               CalculateCheckSum(ZERN::ArrayBytes(m_loops)));
}

HRESULT CRawDataStreamCentroidSumTIC::SetTICData(IStream* ptrIStream, const SumTICInfo& record) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  const auto lock = LockStream();
  const uint32_t loopNo = record.loop_no;
  ZERN_CHECK_INVARIANT(loopNo > 0);

  const std::span acquired = std::span(m_loops).subspan(m_loadedCount);
  // With loops 1, 2 and 5 acquired, number 6 starts a new loop and 5 adds to its sum, while 3
  // finds loop 5 and fails the check below.
  const auto itLoop = std::ranges::lower_bound(acquired, loopNo, {}, &SumTICInfo::loop_no);
  if (itLoop == acquired.end()) {
    m_loops.push_back(record);
    MarkAsHoldingData();
    return S_OK;
  }

  ZERN_CHECK_INVARIANT_AS("index > 0", itLoop->loop_no == loopNo);
  itLoop->time_msec = record.time_msec;
  itLoop->tic += record.tic;
  return S_OK;
}

bool CRawDataStreamCentroidSumTIC::WasLoopSkipped(uint32_t loopNo) const {
  const std::span acquired = std::span(m_loops).subspan(m_loadedCount);
  // A loop after the last acquired one does not count as skipped, since it may still come.
  return !acquired.empty() && loopNo < acquired.back().loop_no &&
         !std::ranges::binary_search(acquired, loopNo, {}, &SumTICInfo::loop_no);
}

HRESULT CRawDataStreamCentroidSumTIC::GetData(std::vector<SumTICInfo>& data, int32_t startRT, int32_t endRT) const {
  ZERN_CHECK_ARG(startRT < endRT);
  if (m_loops.empty() || endRT < m_loops.front().time_msec || startRT > m_loops.back().time_msec) return S_FALSE;

  data.clear();
  auto itLoop = std::ranges::lower_bound(m_loops, startRT, {}, &SumTICInfo::time_msec);
  const auto itEnd = std::ranges::upper_bound(itLoop, m_loops.end(), endRT, {}, &SumTICInfo::time_msec);
  for (; itLoop != itEnd; ++itLoop) {
    data.push_back(*itLoop);
    // The next loop is taken from the whole vector, so a gap that begins at the end of the window
    // still gets its zero points.
    if (itLoop + 1 != m_loops.end()) AppendZeroPoints(data, itLoop[0], itLoop[1]);
  }
  return data.empty() ? S_FALSE : S_OK;
}

HRESULT CRawDataStreamCentroidSumTIC::Allocate(uint32_t count) try {
  ReleaseData();
  m_loops.resize(count);
  return count == 0 ? S_FALSE : S_OK;
} catch (...) {
  return ZERN_CAUGHT_HRESULT();
}

void CRawDataStreamCentroidSumTIC::ReleaseData() {
  // Assigning a new vector gives the memory back, which clear() would not do.
  m_loops = std::vector<SumTICInfo>();
  m_loadedCount = 0;
}
