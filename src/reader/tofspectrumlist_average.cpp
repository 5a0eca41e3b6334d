// Averages of scans, and the subtraction of backgrounds.
#include <utility>

#include "platform/check.h"
#include "reader/profileaddingstore.h"
#include "reader/tofspectrumlist.h"
#include "spectrum/centroidspectrummerger.h"
#include "spectrum/profilespectrumaccumulator.h"
#include "streams/rawdatastreamprofiledata.h"
#include "streams/rawdatastreamspectrumindex.h"

namespace ZERN {
namespace {

/// The accumulator holds every sample that a header claims, however few bytes follow it. This many cover 1.7 ms, more
/// than three times the longest flight.
constexpr uint32_t kMaxProfileSamples = 1U << 23;

// Runs only for blocks that gave data, so a background without any data keeps an empty list. The
// whole scan list of the block is noted, including scans that its average left out.
void NoteBlock(TofSpectrumList::Background& background, const BackgroundSpectrum::BlockParameter& block,
               bool isSaturated) {
  background.scanNoList.insert(background.scanNoList.end(), block.GetScanNoList().begin(), block.GetScanNoList().end());
  background.isSaturated |= isSaturated;
}

}  // namespace

// Both branches start with SelectScans, which resets `average`. S_FALSE means that no scan could
// be used; the state in `average` then tells why.
HRESULT TofSpectrumList::GetAverageRawTofSpectrum(const std::vector<uint32_t>& scanNoList, bool excludesSaturated,
                                                  const SpectrumInterpretationParameter& interpretParam,
                                                  RawResult& average) const {
  return m_dataType == SpectrumDataType_Centroid
             ? GetAverageCentroidRawTofSpectrum(scanNoList, excludesSaturated, interpretParam, average)
             : GetAverageProfileRawTofSpectrum(scanNoList, excludesSaturated, interpretParam, average);
}

// Decides from the headers alone which scans an average uses, before any peaks or samples are
// read. `operation` is the name of the calling average, under which a failed header read is
// reported.
HRESULT TofSpectrumList::SelectScans(const std::vector<uint32_t>& scanNoList, bool excludesSaturated,
                                     RawResult& average, const char* operation) const {
  average = {};
  average.state = CMassSpectrumState::kNoData;
  for (const uint32_t scanNo : scanNoList) {
    CZERNRawDHead header;
    const HRESULT hr = GetHeader(scanNo, header);
    ZERN_TRY_FOR(operation, "hr", hr);
    // A scan that is not found changes neither the state nor the header. If no scan of the list is
    // found, the state stays kNoData and the header stays as reset above.
    if (hr == S_FALSE) continue;

    const bool isUsed = !(excludesSaturated && header.IsSaturated());
    const CMassSpectrumState::ID stateBefore = average.state.GetState();
    // With exclusion on and the scans saturated, unsaturated, unsaturated, the header is first
    // that of scan one, then that of scan two, and no longer changes. So the header belongs to the
    // first used scan whenever there is one.
    average.state.Combine(isUsed ? CMassSpectrumState::kRead : CMassSpectrumState::kSaturated);
    // The state only rises: at the first scan that is left out, and at the first that is used.
    if (average.state.GetState() != stateBefore) average.header = header;
    if (isUsed) {
      // A number that is listed twice is entered twice, and so has double weight in the average.
      average.usedScanNoList.push_back(scanNo);
      average.isSaturated |= header.IsSaturated();
    }
  }
  // When all found scans are left out as saturated, this is S_FALSE as well, but with state
  // kSaturated and a filled header. GetTofSpectrumWithCondition relies on that header to make an
  // empty spectrum.
  return average.usedScanNoList.empty() ? S_FALSE : S_OK;
}

// Reads each selected scan with its own internal-standard correction before the peaks are merged,
// because the merger joins peaks by their distance in TOF.
HRESULT TofSpectrumList::GetAverageCentroidRawTofSpectrum(const std::vector<uint32_t>& scanNoList,
                                                          bool excludesSaturated,
                                                          const SpectrumInterpretationParameter& interpretParam,
                                                          RawResult& average) const {
  ZERN_CHECK_INVARIANT(m_dataType == SpectrumDataType_Centroid);
  // S_FALSE leaves here too, so from now on at least one scan is used and no average divides by
  // zero.
  if (const HRESULT hr = SelectScans(scanNoList, excludesSaturated, average, __PRETTY_FUNCTION__); hr != S_OK)
    return hr;

  std::vector<RawTofSpectrum> spectra(average.usedScanNoList.size());
  for (size_t i = 0; i < spectra.size(); ++i) {
    CZERNRawDHead header;
    CMassSpectrumState state;
    // A scan that gives no peaks keeps its empty entry and still counts in the divisor: a peak of
    // 300 found in one of three scans averages to 100.
    ZERN_TRY_AS("hr", GetInternalStandardTofCorrectedTofSpectrum(average.usedScanNoList[i], interpretParam, header,
                                                                 spectra[i], state));
    if (i == 0) average.header = header;
  }
  CentroidSpectrumMerger().Average(spectra, average.spectrum);
  return S_OK;
}

// Adds up the selected profiles on a single TOF axis and divides once at the end. The order is
// fixed: select, check the size, build the accumulator, add, finish, divide.
HRESULT TofSpectrumList::GetAverageProfileRawTofSpectrum(const std::vector<uint32_t>& scanNoList,
                                                         bool excludesSaturated,
                                                         const SpectrumInterpretationParameter& interpretParam,
                                                         RawResult& average) const {
  ZERN_CHECK_INVARIANT(m_dataType == SpectrumDataType_Profile);
  if (const HRESULT hr = SelectScans(scanNoList, excludesSaturated, average, __PRETTY_FUNCTION__); hr != S_OK)
    return hr;

  const uint32_t dataPoint = average.header.ProfileDataPoint(interpretParam.profileDecimationList);
  // Must stand before the accumulator, whose size follows from this count. The limit itself,
  // 8388608 samples, is still accepted.
  ZERN_CHECK_ARG(dataPoint > 0 && dataPoint <= kMaxProfileSamples);
  // The axis is that of the first used scan, after decimation. The profiles of all other used
  // scans are added on it.
  ProfileSpectrumAccumulator accumulator(average.header.GetProfileTofAxis(interpretParam.profileDecimationList));

  // A channel has no profile points, so its samples stay 0.
  if (!interpretParam.integrationConversionParams.IsValid()) {
    ProfileAdder adder(accumulator);
    for (const uint32_t scanNo : average.usedScanNoList) {
      // The profile is read straight into the slot that the adder offers, so each Push must follow
      // a successful read into the current Room.
      ZERN_TRY_AS("hr", ReadProfile(scanNo, interpretParam, adder.Room()));
      ZERN_TRY_AS("hr", adder.Push());
    }
    // Finish must come before the accumulator is divided and read.
    ZERN_TRY_AS("hr", adder.Finish());
  }

  // Divides by the scans used, not by those requested: with five requested and two left out as
  // saturated, the divisor is 3.
  accumulator /= static_cast<double>(average.usedScanNoList.size());
  accumulator.GetSpectrum(average.spectrum);
  return S_OK;
}

// Prepares one profile for the adder without adding it. The bytes and the header must be loaded
// first, as the decoder is set up from both.
HRESULT TofSpectrumList::ReadProfile(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                                     StoredProfile& profile) const {
  // Only the average reads profiles this way, and its lines are these.
  constexpr char kOperation[] = "ZERN::TofSpectrumList::GetAverageProfileRawTofSpectrum";
  const std::optional<ScanIndex> scanIndex = m_index->GetIndexInfoFromScanNo(scanNo, m_retentionTime);
  // The number comes from SelectScans, which already found its header. A missing index entry is
  // therefore a broken invariant here and not an S_FALSE.
  ZERN_CHECK_INVARIANT_FOR(kOperation, "scanIndex", scanIndex);
  CZERNRawDHead header;
  ZERN_TRY_FOR(kOperation, "hr", m_data->LoadSpectrumData(m_dataStream, scanIndex->seek_pos, header, profile.bytes));
  ZERN_TRY_FOR(kOperation, "hr",
               CRawDataStreamProfileData::GetProfileData(profile.decoder, header, profile.bytes, interpretParam));
  // The correction is looked up by software scan number, while `scanNo` counts firmware scans,
  // hence the conversion.
  profile.correction =
      MassCorrection::TofCorrection::ByIndex(interpretParam.massCorrectionCache.get(), GetSWScanNo(scanNo));
  return S_OK;
}

// S_FALSE means that no block had data; `spectrum` is then unchanged. `background` is reset in
// either case.
HRESULT TofSpectrumList::SubtractBackgroundRawTofSpectrum(bool excludesSaturatedSpectrum,
                                                          const BackgroundSpectrum::Setting& setting,
                                                          const SpectrumInterpretationParameter& interpretParam,
                                                          RawTofSpectrum& spectrum, Background& background) const {
  return m_dataType == SpectrumDataType_Centroid
             ? SubtractBackgroundCentroidRawTofSpectrum(excludesSaturatedSpectrum, setting, interpretParam, spectrum,
                                                        background)
             : SubtractBackgroundProfileTofSpectrum(excludesSaturatedSpectrum, setting, interpretParam, spectrum,
                                                    background);
}

HRESULT TofSpectrumList::SubtractBackgroundCentroidRawTofSpectrum(bool excludesSaturatedSpectrum,
                                                                  const BackgroundSpectrum::Setting& setting,
                                                                  const SpectrumInterpretationParameter& interpretParam,
                                                                  RawTofSpectrum& spectrum,
                                                                  Background& background) const {
  background = {};
  ZERN_CHECK_ARG(!setting.GetBlockParams().empty());

  // The blocks are averaged below, so each is first multiplied by their number. Blocks without data count in that
  // number but not in the average: the others make up for them.
  const auto blockCount = static_cast<double>(setting.GetBlockParams().size());
  std::vector<RawTofSpectrum> blockSpectra;
  for (const BackgroundSpectrum::BlockParameter& param : setting.GetBlockParams()) {
    RawResult block;
    const HRESULT hr =
        GetAverageCentroidRawTofSpectrum(param.GetScanNoList(), excludesSaturatedSpectrum, interpretParam, block);
    ZERN_TRY_AS(
        "hr = this->GetAverageCentroidRawTofSpectrum( param.GetScanNoList(), excludesSaturatedSpectrum, "
        "interpretParam, blockSpec, headerBuffer, blockScanNoListDummy, blockIsSaturated, CMassSpectrumState() )",
        hr);
    if (hr == S_FALSE) continue;

    // Two blocks of weight 0.5 with peaks of 100 and 300 at one TOF are scaled by 2 * 0.5 = 1, and
    // their average is 200, the weighted sum. If the second block has no data, the result is 100
    // and not 50.
    block.spectrum *= blockCount * param.GetWeight();
    blockSpectra.push_back(std::move(block.spectrum));
    NoteBlock(background, param, block.isSaturated);
  }
  if (blockSpectra.empty()) return S_FALSE;

  const CentroidSpectrumMerger merger;
  // A scratch spectrum: SubtractBackground flips the sign of its intensities in place.
  RawTofSpectrum backgroundSpectrum;
  merger.Average(blockSpectra, backgroundSpectrum);
  // A channel keeps its one point, even when nothing is left of it.
  merger.SubtractBackground(spectrum, backgroundSpectrum, interpretParam.integrationConversionParams.IsValid());
  return S_OK;
}

// Subtracts block by block and, unlike the centroid way, does not scale by the number of blocks.
// Averages of 100 and 300 with weights of 0.5 take away 50 and 150; if the second block has no
// data, only 50 goes.
HRESULT TofSpectrumList::SubtractBackgroundProfileTofSpectrum(bool excludesSaturatedSpectrum,
                                                              const BackgroundSpectrum::Setting& setting,
                                                              const SpectrumInterpretationParameter& interpretParam,
                                                              RawTofSpectrum& spectrum, Background& background) const {
  background = {};
  ZERN_CHECK_ARG(!setting.GetBlockParams().empty());

  // Stays empty until a block has data, since the axis comes from that block's header.
  std::optional<ProfileSpectrumAccumulator> accumulator;
  for (const BackgroundSpectrum::BlockParameter& param : setting.GetBlockParams()) {
    RawResult block;
    const HRESULT hr =
        GetAverageProfileRawTofSpectrum(param.GetScanNoList(), excludesSaturatedSpectrum, interpretParam, block);
    ZERN_TRY_AS(
        "hr = this->GetAverageProfileRawTofSpectrum( param.GetScanNoList(), excludesSaturatedSpectrum, "
        "interpretParam, blockSpecBuffer, headerBuffer, blockScanNoListDummy, blockIsSaturated, CMassSpectrumState() )",
        hr);
    if (hr == S_FALSE) continue;

    // The spectrum is entered once, with the first block that has data, and later blocks are
    // subtracted on the same axis.
    if (!accumulator)
      accumulator.emplace(block.header.GetProfileTofAxis(interpretParam.profileDecimationList)).Add(spectrum);
    accumulator->Subtract(block.spectrum *= param.GetWeight());
    NoteBlock(background, param, block.isSaturated);
  }
  if (!accumulator) return S_FALSE;

  // `spectrum` is written only here, so a block that fails halfway leaves it as it was.
  accumulator->GetSpectrum(spectrum);
  return S_OK;
}

}  // namespace ZERN
