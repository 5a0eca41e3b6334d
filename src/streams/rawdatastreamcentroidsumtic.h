#pragma once

#include <cstdint>
#include <vector>

#include "streams/rawdatastream.h"

class CRawDataStreamStatus;

struct SumTICHeader {
  uint32_t repeat_time = 100;  ///< What the sums are normalised to.
  uint32_t reserved = 0;
};
static_assert(sizeof(SumTICHeader) == 8);

/// The stored record of one loop.
struct SumTICInfo {
  int32_t time_msec = 0;
  uint32_t loop_no = 0;  ///< From 1. The zero points of GetData have 0.
  uint64_t tic = 0;

  bool operator==(const SumTICInfo&) const = default;
};
static_assert(sizeof(SumTICInfo) == 16);

/// "Centroid SumTIC": for each loop the sum of the TICs of all its centroid spectra, in ascending loop and time.
class CRawDataStreamCentroidSumTIC final : public CRawDataStream {
 public:
  explicit CRawDataStreamCentroidSumTIC(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStream(STMN_ZERNRAWDATA_CENTROIDSUMTIC, std::move(ptrLock)) {}

  /// Reads, once, the whole records that the stream has. It does not depend on "Status".
  HRESULT Load(IStream* ptrIStream, const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus = nullptr);
  HRESULT Save(IStream* ptrIStream) override;
  uint16_t GetCheckSum4Save() const override;
  uint64_t GetStreamSize4Save() const override { return sizeof(m_header) + ZERN::ArrayBytes(m_loops).size(); }

  /// Adds a spectrum's TIC to its loop, which takes the spectrum's time. E_UNEXPECTED for a loop that was skipped.
  /// Nothing is written to the stream before Save.
  HRESULT SetTICData(IStream* ptrIStream, const SumTICInfo& record);
  /// Whether a later loop has been acquired, and this one has not.
  bool WasLoopSkipped(uint32_t loopNo) const;

  /// The loops from `startRT` to `endRT` (ms), each followed by two zero points where loops are missing after it; those
  /// may lie beyond `endRT`. S_FALSE for none, which leaves `data` alone when the window misses the run altogether.
  HRESULT GetData(std::vector<SumTICInfo>& data, int32_t startRT, int32_t endRT) const;

  uint32_t GetSumTICRepeatTime() const { return m_header.repeat_time; }
  void SetSumTICRepeatTime(uint32_t repeatTime) { m_header.repeat_time = repeatTime; }

 private:
  HRESULT Allocate(uint32_t count) override;
  void ReleaseData() override;
  void ResetHeader() override { m_header = {}; }

  SumTICHeader m_header;
  std::vector<SumTICInfo> m_loops;
  size_t m_loadedCount = 0;  // acquired spectra join only the loops after these
};
