/*
 * Builds a cache with one entry per firmware scan. CalculateCache walks the scans in ascending
 * number and asks TryCalculateResultForCandidate about those whose polarity uses an internal
 * standard; S_OK or S_FALSE decides whether LoopResults passes that scan's line on to others or
 * finds one for it. LoopResults points into the growing cache, so the entries may not move until
 * the walk is over.
 */
#include "masscorrection/internalstandardcachecalculator.h"

#include <array>
#include <utility>
#include <vector>

#include "masscorrection/cachecalculation.h"
#include "platform/check.h"

namespace ZERN::MassCorrection {
namespace {

namespace Schema = Mass::MassCorrection;

// Spreads the results of one polarity over those of its scans in a loop that have none of their own.
class LoopResults {
 public:
  // A shared result is a full copy, so its scan number stays that of the scan it was calculated
  // from.
  void AddFound(const Schema::InternalStandardResult& result) {
    for (Schema::InternalStandardResult* pending : m_pending) *pending = result;
    m_pending.clear();
    m_pLast = &result;
  }

  void AddMissing(Schema::InternalStandardResult& result) {
    if (m_pLast)
      result = *m_pLast;
    else
      m_pending.push_back(&result);
  }

 private:
  const Schema::InternalStandardResult* m_pLast = nullptr;
  // Results that wait for the first line of their loop and polarity; if none comes, they stay
  // empty.
  std::vector<Schema::InternalStandardResult*> m_pending;
};

}  // namespace

bool UsesInternalStandard(const Schema::Parameter& param) {
  return param.positive().method() == Schema::METHOD_InternalStandard ||
         param.negative().method() == Schema::METHOD_InternalStandard;
}

HRESULT InternalStandardCacheCalculator::CalculateCache(const TofSpectrumList& tofCentroidSpecList,
                                                        const Schema::Parameter& param,
                                                        const TofLinearCalibrationFormula& posiCalib,
                                                        const TofLinearCalibrationFormula& negaCalib,
                                                        const SpectrumInterpretationParameter& interpretParam,
                                                        Schema::InternalStandardCorrectionCache& fwCache) {
  if (!UsesInternalStandard(param)) {
    fwCache.Clear();
    return S_OK;
  }

  Schema::InternalStandardCorrectionCache cache;
  // Scan numbers start at 1, so an empty entry takes index 0.
  cache.add_result_list();
  uint32_t loopNo = 0;
  std::array<LoopResults, 2> loopResults;
  for (uint32_t scanNo = 1; scanNo <= tofCentroidSpecList.GetScanCount(); ++scanNo) {
    Schema::InternalStandardResult& result = *cache.add_result_list();  // It keeps its address as the list grows.
    const auto entry = tofCentroidSpecList.FindScan(scanNo);
    // The empty entry stays in the list, so later results keep their index.
    if (!entry || entry->GetLoopNo() == 0) continue;
    // Only a change of number is noticed, so the scans of a loop must follow one another to share
    // lines.
    if (std::exchange(loopNo, entry->GetLoopNo()) != entry->GetLoopNo()) loopResults = {};

    const bool negative = entry->GetPolarity() == ZERN_POLARITY_NEGA;
    const Schema::PolarityParameter& polarityParam = negative ? param.negative() : param.positive();
    if (polarityParam.method() != Schema::METHOD_InternalStandard) {
      result.set_invalid(true);
      continue;
    }

    const HRESULT hr = TryCalculateResultForCandidate(*entry, tofCentroidSpecList, interpretParam,
                                                      polarityParam.table(), negative ? negaCalib : posiCalib, result);
    // S_FALSE is not a failure and passes through to the choice below.
    ZERN_TRY(hr);
    // If only scans 2 and 4 of a loop's four scans in one polarity succeed, 1 waits and gets the
    // line of 2, 3 gets it at once, and 4 keeps its own.
    if (hr == S_OK)
      loopResults[negative].AddFound(result);
    else
      loopResults[negative].AddMissing(result);
  }
  fwCache = std::move(cache);
  return S_OK;
}

HRESULT InternalStandardCacheCalculator::TryCalculateResultForCandidate(
    const TofSpectrumList::ScanEntry& entry, const TofSpectrumList& list,
    const SpectrumInterpretationParameter& interpretParam, const Schema::CorrectionPointTable& table,
    const TofLinearCalibrationFormula& calibration, Schema::InternalStandardResult& result) {
  if (entry.GetAcqMode() != ZERNSpecChromData::AnalysisMode_MS) return S_FALSE;

  CZERNMassSpecData specData;
  ZERN_TRY_AS("hr", list.GetTofSpectrum(entry.GetScanNo(), interpretParam, specData));

  Schema::InternalStandardResult calculated;
  calculated.set_scan_no(entry.GetScanNo());
  ZERN_TRY_AS("hr",
              CalculateTofCorrectionCoefficients(specData.m_centroidPoints, table, calibration,
                                                 *calculated.mutable_coefs(), *calculated.mutable_peak_correspond()));
  // The calculation succeeds even without a match, so the empty list is what tells that the scan
  // needs another's line.
  if (calculated.peak_correspond().entries().empty()) return S_FALSE;

  result = std::move(calculated);
  return S_OK;
}

}  // namespace ZERN::MassCorrection
