// From a request to a filled spectrum record.
#include <algorithm>
#include <span>

#include "platform/check.h"
#include "reader/tofcorrection.h"
#include "reader/tofspectrumlist.h"
#include "streams/rawdatastreamspectrumdata.h"
#include "streams/rawdatastreamspectrumindex.h"
#include "streams/rawdatastreamstatus.h"
#include "units/intensity.h"

namespace ZERN {
namespace {

using ZERNSpecChromData::SpectrumKind;

/// "Bad spectrum type" in code page 932, which is how the log takes Japanese.
constexpr char kBadSpectrumType[] =
    "!\"\x95\x73\x90\xB3\x82\xC8\x83\x58\x83\x79\x83\x4E\x83\x67\x83\x8B\x83\x5E\x83\x43\x83\x76\"";

/// The auto-MS/MS code of an event whose scans each have their own precursor, so none is the background of another.
constexpr uint16_t kDependentEvent = 2;

// Two settings or more decide the kind on their own, even if none of them found data. A single
// setting without data leaves `backScanCount` at 0, and the spectrum then counts as one without
// background.
SpectrumKind ClassifySpectrum(bool isAverage, size_t settingCount, size_t backScanCount) {
  if (settingCount >= 2) return SpectrumKind::SpectrumKind_LessSeveralBackgrounds;
  if (backScanCount == 0) return isAverage ? SpectrumKind::SpectrumKind_Averaged : SpectrumKind::SpectrumKind_Single;
  if (backScanCount == 1)
    return isAverage ? SpectrumKind::SpectrumKind_AveragedLessScan : SpectrumKind::SpectrumKind_SingleLessScan;
  return isAverage ? SpectrumKind::SpectrumKind_AveragedLessAverage : SpectrumKind::SpectrumKind_Averaged;
}

/// The instrument's own base peak holds only for a scan as it was acquired.
RawTofSpectrumPoint FindBasePeak(SpectrumKind kind, const TofSpectrumList::RawResult& raw) {
  if (kind == SpectrumKind::SpectrumKind_Single)
    return {raw.header.GetBasePeakTof(), static_cast<double>(raw.header.GetBasePeakIntensity())};

  // After averaging or subtraction the header's value no longer fits the points, so the peak is
  // searched among them.
  double intensity = 0;
  Tof tof;
  raw.spectrum.GetBasePeak(intensity, tof);
  return {tof, intensity};
}

// Fills in what the header and the event's status say about the acquisition. Kind, state, data
// flag and intensities are left to the callers. For an average, the header is that of one scan, so
// retention time and scan number are those of that scan.
void DescribeScan(CZERNMassSpecData& specData, const CZERNRawDHead& header, const CRawDataStreamStatus& status) {
  const int16_t eventNo = header.GetEventNo();
  specData.m_retentionTime = header.GetRetentionTime().value();
  // The index counts from 0 and the scan number from 1: index 0 is scan 1.
  specData.m_scanNo = header.GetScanIndex() + 1;
  specData.m_eventNo = eventNo;
  specData.m_compressType = ConvertCompressType(header.GetCompressMode());
  specData.m_dataTypeSize = header.GetDataTypeSize();
  specData.m_ionMode = header.GetIonMode();
  specData.m_extendedValue = header.GetExtendedValue();
  specData.m_segmentNo = status.GetSegmentNo(eventNo);
  specData.m_acquisitionMode = status.GetAcqMode(eventNo);
  specData.m_polarity = status.GetPolarity(eventNo);
  specData.m_autoMsMsEvent = status.GetAutoMSMSEvent(eventNo);
}

// Turns a raw result into the record. The TOF corrections must be done by now, since the TOFs are
// taken over as they are.
void ConvertToCZERNMassSpecData(SpectrumKind kind, const TofSpectrumList::RawResult& raw, ZERNSpectrumDataType dataType,
                                uint32_t scalingRepeat, const CRawDataStreamStatus& status,
                                CZERNMassSpecData& specData) {
  // The base peak and the points are scaled with the same two factors, so that the base peak stays
  // comparable with the points of the record.
  const uint32_t repeatTime = status.GetRepeatTime(raw.header.GetEventNo());
  const RawTofSpectrumPoint basePeak = FindBasePeak(kind, raw);
  const CIntensityScaler basePeakScaler(RoundToInt64(basePeak.GetIntensity()), scalingRepeat, repeatTime);
  const int32_t basePeakIntensity = basePeakScaler.ToIntensityData().GetValue();

  DescribeScan(specData, raw.header, status);
  specData.m_kind = kind;
  specData.m_state = raw.state;
  specData.m_basePeakTof = basePeak.GetTof().value();
  specData.SetDataFlag(dataType, raw.isSaturated);
  const int64_t total =
      ConvertRawTofSpectrumToSpecData(scalingRepeat, repeatTime, raw.spectrum, specData.GetSpecData(dataType));
  // A profile sets only its maximum. The total and the base peak intensity are written for
  // centroid data alone.
  if (dataType == SpectrumDataType_Profile) {
    specData.UpdateProfileMaxIntensity(basePeakIntensity);
    return;
  }

  // The total is summed in 64 bits but stored in 32, so a sum beyond the range of the field is
  // held at its limit instead of wrapping round.
  specData.m_totalIntensity = SaturatingCast<int32_t>(total);
  // The header of a scan without peaks has no base peak. An average that starts with such a scan may well have one.
  if (raw.header.GetDataSize() != 0 || !raw.spectrum.empty()) specData.UpdateBasePeakIntensity(basePeakIntensity);
}

}  // namespace

// A request for one scan without backgrounds, so the kind is that of a single spectrum.
HRESULT TofSpectrumList::GetTofSpectrum(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                                        CZERNMassSpecData& specData) const {
  ZERN_CHECK_ARG(scanNo > 0);

  const CZERNSpectrumCondition cond(CZERNSpectrumCondition::SpectrumType_Single, SpectrumScanNo(scanNo),
                                    interpretParam);
  ZERN_REQUIRE_OK(this->GetTofSpectrumWithCondition(cond, specData));
  return S_OK;
}

// Reads the scans, subtracts the backgrounds, corrects by the external standard and then fills the
// record. The external standard has to come after the subtraction: the background blocks carry
// only the internal-standard correction, and both sides must be on the same TOF scale.
HRESULT TofSpectrumList::GetTofSpectrumWithCondition(const CZERNSpectrumCondition& specCondition,
                                                     CZERNMassSpecData& specData) const {
  const SpectrumInterpretationParameter& interpretParam = specCondition.GetInterpretationParameter();
  RawResult raw;
  const HRESULT hr = ReadRequestedScans(specCondition, raw);
  // Tells two kinds of S_FALSE apart. The number is 0 when no scan was found and the header was
  // never filled. An average whose scans were all left out as saturated has a header, and goes on.
  const int16_t eventNo = raw.header.GetEventNo();
  // Scans that were found but gave no points make an empty spectrum.
  if (FAILED(hr) || (hr == S_FALSE && eventNo == 0)) return hr;

  std::span<const BackgroundSpectrum::Setting> settings;
  // For a dependent event the settings stay empty, which also keeps them out of the kind
  // determined below.
  if (m_status->GetAutoMSMSEvent(eventNo) != kDependentEvent) settings = specCondition.GetBackgroundSettings();
  std::vector<uint32_t> backScanNoList;
  for (const BackgroundSpectrum::Setting& setting : settings) {
    // The subtraction refuses a setting without blocks, so it is passed over here. It still counts
    // in `settings.size()`.
    if (setting.GetBlockParams().empty()) continue;
    Background background;
    // Each setting works on what the one before it left. S_FALSE is no failure here: the spectrum
    // is unchanged and `background` adds no scans. The `false` keeps saturated scans in the
    // background.
    ZERN_TRY_AS("hr", SubtractBackgroundRawTofSpectrum(false, setting, interpretParam, raw.spectrum, background));
    backScanNoList.insert(backScanNoList.end(), background.scanNoList.begin(), background.scanNoList.end());
  }
  // The numbers arrive setting by setting: 7, 8 from one and 3 from the next become 3, 7, 8.
  // Duplicates are kept and count towards the kind.
  std::ranges::sort(backScanNoList);

  // Without points there is no base peak, and its TOF of 0 must stay 0.
  if (!raw.spectrum.empty())
    MassCorrection::CorrectRawTofSpectrumByExternalStandard(raw.spectrum, raw.header, interpretParam,
                                                            m_status->GetPolarity(eventNo));

  const bool isAverage = specCondition.GetSpectrumType() == CZERNSpectrumCondition::SpectrumType_Average;
  const SpectrumKind kind = ClassifySpectrum(isAverage, settings.size(), backScanNoList.size());
  ConvertToCZERNMassSpecData(kind, raw, m_dataType, interpretParam.scalingRepeat, *m_status, specData);
  // An average lists the scans as requested, including those that were not found or left out. A
  // single spectrum passes an empty list.
  specData.SetScanNoList(m_dataType, isAverage ? specCondition.ScanNo().multi_value() : std::vector<uint32_t>());
  specData.SetBackgroundScanNoList(backScanNoList);
  return S_OK;
}

// Leaves the spectrum with the internal-standard correction only, for both types. S_FALSE can come
// with a filled header, so the caller has to look at both.
HRESULT TofSpectrumList::ReadRequestedScans(const CZERNSpectrumCondition& specCondition, RawResult& result) const {
  const SpectrumInterpretationParameter& interpretParam = specCondition.GetInterpretationParameter();
  if (specCondition.GetSpectrumType() == CZERNSpectrumCondition::SpectrumType_Average)
    return GetAverageRawTofSpectrum(specCondition.ScanNo().multi_value(), specCondition.ExcludesSaturated(),
                                    interpretParam, result);

  // Its checks are those of the operation that reads the scans.
  constexpr char kOperation[] = "ZERN::TofSpectrumList::GetTofSpectrumWithCondition";
  // Averages have returned above, so any type other than a single spectrum is refused here.
  ZERN_CHECK_ARG_FOR(kOperation, kBadSpectrumType,
                     specCondition.GetSpectrumType() == CZERNSpectrumCondition::SpectrumType_Single);
  ZERN_CHECK_ARG_FOR(kOperation, "specCondition.ScanNo().IsValidScanNo()", specCondition.ScanNo().IsValidScanNo());
  const HRESULT hr = GetInternalStandardTofCorrectedTofSpectrum(specCondition.ScanNo().value(), interpretParam,
                                                                result.header, result.spectrum, result.state);
  // The read fills header, spectrum and state but not this flag. The average sets it on its own.
  result.isSaturated = result.header.IsSaturated();
  return hr;
}

// Hands out the stored data unconverted, together with the steps that the caller has to apply:
// both TOF corrections and the intensity factor. The record gets its description, but no points,
// total or base peak.
HRESULT TofSpectrumList::GetStoredCentroidScan(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                                               SpectrumBlockWindow& window, StoredCentroidScan& scan,
                                               CZERNMassSpecData& specData) const {
  ZERN_CHECK_INVARIANT(m_dataType == SpectrumDataType_Centroid);
  // The steps have no place for a conversion to a channel, so such a request is refused.
  ZERN_CHECK_ARG(!interpretParam.integrationConversionParams.IsValid());
  const std::optional<ScanIndex> scanIndex = m_index->GetIndexInfoFromScanNo(scanNo, m_retentionTime);
  // Returns before `scan` or `specData` is touched.
  if (!scanIndex) return S_FALSE;

  ZERN_TRY_AS("hr", m_data->LoadSpectrumBlock(m_dataStream, scanIndex->seek_pos, scan.header, window, scan.data));
  const int16_t eventNo = scan.header.GetEventNo();
  const Mass::MassCorrection::Cache* pCache = interpretParam.massCorrectionCache.get();
  scan.steps.internalStandard = MassCorrection::TofCorrection::ByIndex(pCache, GetSWScanNo(scanNo));
  // As in GetTofSpectrumWithCondition, a scan without peaks does not look for its external standard.
  scan.steps.externalStandard = scan.header.CentroidDataPoint() == 0
                                    ? MassCorrection::TofCorrection()
                                    : MassCorrection::TofCorrection::ByPolarity(pCache, m_status->GetPolarity(eventNo));
  // Made from the same scaling and repeat time as in ConvertToCZERNMassSpecData.
  scan.steps.intensityFactor = IntensityScaleFactor(interpretParam.scalingRepeat, m_status->GetRepeatTime(eventNo));

  DescribeScan(specData, scan.header, *m_status);
  specData.m_kind = SpectrumKind::SpectrumKind_Single;
  // No scan is left out for saturation here, so the state is fixed and saturation shows only in
  // the data flag.
  specData.m_state = CMassSpectrumState::kRead;
  specData.SetDataFlag(SpectrumDataType_Centroid, scan.header.IsSaturated());
  return S_OK;
}

// Reads one scan limited to the given TOF ranges, without backgrounds.
HRESULT TofSpectrumList::GetTofSpectrumWithTofRanges(uint32_t scanNo,
                                                     const SpectrumInterpretationParameter& interpretParam,
                                                     const std::vector<TofRange>& tofRanges,
                                                     CZERNMassSpecData& specData) const {
  ZERN_CHECK_ARG(scanNo > 0);

  RawResult raw;
  const HRESULT hr = GetInternalStandardTofCorrectedTofSpectrumWithTofRange(scanNo, interpretParam, tofRanges,
                                                                            raw.header, raw.spectrum, raw.state);
  ZERN_TRY(hr);
  // Without data only the state is passed on; the other fields of the record keep their values.
  if (hr == S_FALSE) {
    specData.m_state = raw.state;
    return S_FALSE;
  }

  raw.isSaturated = raw.header.IsSaturated();
  // The kind makes FindBasePeak use the header's base peak instead of searching the points within
  // the ranges.
  ConvertToCZERNMassSpecData(SpectrumKind::SpectrumKind_Single, raw, m_dataType, interpretParam.scalingRepeat,
                             *m_status, specData);
  return S_OK;
}

}  // namespace ZERN
