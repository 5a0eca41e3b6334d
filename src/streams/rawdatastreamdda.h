#pragma once

#include <map>
#include <unordered_map>

#include "dda/zernddaresultprogressdata.h"
#include "streams/rawdatastream.h"
#include "units/enums.h"

/// "DDA": the precursors that data-dependent acquisition selected, each with its dependent scans, in firmware numbers.
///
/// While a run is acquired, a result grows from one progress record per scan. It is decided when its event starts
/// another precursor, when a whole loop passes without it, or at Tidy.
class CRawDataStreamDDA final : public CRawDataStream {
 public:
  using ProgressDataPtr = std::shared_ptr<CZERNDDAResultProgressData>;

  explicit CRawDataStreamDDA(std::shared_ptr<std::recursive_mutex> ptrLock)
      : CRawDataStream(STMN_ZERNRAWDATA_DDA, std::move(ptrLock)) {}

  /// An empty stream gives S_FALSE and is read again next time. A damaged one is E_FAIL.
  HRESULT Load(IStream* ptrIStream);
  HRESULT Save(IStream* ptrIStream) override;
  HRESULT InitialAllocate(uint32_t count) override { return InitializeAndAllocate(count); }
  HRESULT Tidy(IStream* ptrIStream) override;
  uint16_t GetCheckSum4Save() const override;
  uint64_t GetStreamSize4Save() const override { return GetDDAResultDataListSize(m_vectorDDAResultData); }

  // The decided results. Of two that hold one scan, the later answers for it; with none the answer is S_FALSE.

  const std::vector<CZERNDDAResultData>& GetDDAList() const { return m_vectorDDAResultData; }
  /// All scans of the result.
  HRESULT GetAveragedScanList(std::vector<uint32_t>& scanNos, uint32_t scanNo) const;
  /// The precursors of that one scan. `omittedSaturation` becomes the setting of the process.
  HRESULT GetPrecursorInfo(std::vector<CZERNDDAResultData::PrecursorInfo>& precursors, int16_t& dependentEventNo,
                           uint32_t scanNo, bool omittedSaturation) const;

  // Acquisition, from one thread.

  /// Forgets the results in progress.
  HRESULT InitializeDDA();
  /// To be called for every spectrum; the record is empty unless it is a dependent scan's. Only centroid ones count.
  HRESULT AddScanDataToDDASearchResult(uint32_t loopNo, const ProgressDataPtr& ptrDDAData,
                                       ZERNSpectrumDataType eSpectrumDataType);
  /// Makes the record the one in progress for its dependent event.
  void AddDDAResultProgressData(const ProgressDataPtr& ptrDDAData);
  HRESULT DecideDDAResultProgressData(const ProgressDataPtr& ptrDDAData);
  /// Decides all that are in progress, in the order of their events.
  HRESULT AddDDASearchResult();
  void AddDDAResultData(CZERNDDAResultData result);

 private:
  HRESULT Allocate(uint32_t count) override;
  void ReleaseData() override;

  void DecideIfLastLoopIsBelow(uint64_t loopNo);
  void IndexScans(size_t position);
  const CZERNDDAResultData* FindResult(uint32_t scanNo) const;

  std::vector<CZERNDDAResultData> m_vectorDDAResultData;
  std::unordered_map<uint32_t, size_t> m_mapScanNoToDDAResultData;  // positions in the vector
  std::map<int16_t, ProgressDataPtr> m_mapDDAResultProgressData;    // by dependent event
  uint32_t m_currentLoopNo = 0;
};
