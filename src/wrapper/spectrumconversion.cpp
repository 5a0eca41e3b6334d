/*
 * Builds the host's spectrum record, with its arrays in task memory, from a native spectrum or
 * straight from a stored centroid block. Either conversion clears `to`, fills an OwnedMassSpec in
 * steps, and hands the record over only when every step has succeeded, so an early return frees
 * what was allocated. The description goes first, because the scan lists read the scan number it
 * wrote. The stored path runs each peak through correction, calibration, compensation and clipping
 * in one loop, where the native path copies finished points.
 */
#include "wrapper/spectrumconversion.h"

#include <algorithm>
#include <array>

#include "platform/check.h"
#include "platform/taskmemory.h"
#include "streams/centroidblock.h"
#include "wrapper/hostcodes.h"

namespace IOModuleZERN {
namespace {

using Point = ZERNLIB_S_ZERN_SPEC_DATA;
using Spectrum = ZERNLIB_S_ZERN_MASS_SPEC;

// The host's codes, indexed by the native ones.
constexpr auto kKindCodes = std::to_array<int16_t>(
    {ZERNLIB_SPEC_SINGLE, ZERNLIB_SPEC_SINGLE, ZERNLIB_SPEC_SINGLE_LESS_SCAN, ZERNLIB_SPEC_AVERAGED,
     ZERNLIB_SPEC_AVERAGED_LESS_SCAN, ZERNLIB_SPEC_AVERAGED_LESS_AVERAGED, ZERNLIB_SPEC_LESS_SEVERAL_BACKGROUNDS});
// The position is the native mode: 2 becomes 5, and 3 and 4 both become 8. The order of these
// tables must follow the native numbering.
constexpr auto kIonModeCodes = std::to_array<int16_t>({0, 1, 5, 8, 8});
constexpr auto kAutoMsMsCodes = std::to_array<int16_t>({0, 1, 2});

void ConvertDescription(Spectrum& to, const CZERNMassSpecData& from) {
  to.kind = LookUp(kKindCodes, from.m_kind, ZERNLIB_SPEC_SINGLE);
  to.segment_no = from.m_segmentNo;
  to.scan_no = static_cast<int32_t>(from.m_scanNo);
  to.event_no = from.m_eventNo;
  to.total_intensity = from.m_totalIntensity;
  to.background_scan_no = static_cast<int32_t>(from.m_backScanNo);
  to.profile_max_intensity = from.m_profileMaxIntensity;
  to.base_peak_intensity = from.m_basePeakIntensity;
  to.base_peak_mz = from.m_basePeakMz;
  to.header_value = from.m_extendedValue;
  to.retention_time = static_cast<int32_t>(from.m_retentionTime);
  to.profile_saturated = from.m_profileSaturated;
  to.centroid_saturated = from.m_centroidSaturated;
  to.polarity = from.m_polarity == ZERNSpecChromData::Polarity_Negative ? ZERNLIB_SPEC_POLARITY_NEGATIVE
                                                                        : ZERNLIB_SPEC_POLARITY_POSITIVE;
  to.ion_mode = LookUp(kIonModeCodes, from.m_ionMode, ZERNLIB_CODE_NONE);
  to.acquisition_type = AcquisitionTypeCode(from.m_acquisitionMode);
  to.compression_mode = static_cast<int16_t>(from.m_compressType);
  to.sample_width = from.m_dataTypeSize;
  to.spare = from.m_reservedFlagA;
  to.auto_msms_event = LookUp(kAutoMsMsCodes, from.m_autoMsMsEvent, 0);
  to.averaged = from.m_reservedFlagB != 0;
  to.state = static_cast<int16_t>(from.m_state.GetState());
}

// Every record gets this block, even where m_precursorMz is 0. The mass is rounded to 10^-4 m/z:
// 500,123,460,000 becomes 5,001,235.
HRESULT ConvertPrecursor(Spectrum& to, const CZERNMassSpecData& from) {
  to.precursor = AllocateTaskArray<ZERNLIB_S_SPEC_PRECURSOR>(1).release();
  if (!to.precursor) return E_OUTOFMEMORY;

  to.precursor->mass = ZERN::RoundTo<ZERN::Mz0_0001>(ZERN::Nmz(from.m_precursorMz)).value();
  return S_OK;
}

HRESULT ConvertScanLists(Spectrum& to, const CZERNMassSpecData& from) {
  // The lambda returns a pointer, so a failed copy is noted here and tested once after the four
  // lists. A later success does not clear it, and what was copied belongs to the record, which
  // frees it.
  HRESULT hr = S_OK;
  const auto copy = [&hr](const std::vector<uint32_t>& scans) -> uint32_t* {
    if (scans.empty()) return nullptr;
    auto ptrCopy = CopyToTaskArray<uint32_t>(scans);
    if (!ptrCopy) hr = E_OUTOFMEMORY;
    return ptrCopy.release();
  };
  to.all_scans = copy(from.m_rawScanNoRange);
  to.all_scan_count = static_cast<int32_t>(from.m_rawScanNoRange.size());
  to.centroid_scans = copy(from.m_rawCentroidScanNoRange);
  to.centroid_scan_count = static_cast<int32_t>(from.m_rawCentroidScanNoRange.size());
  to.profile_scans = copy(from.m_rawProfileScanNoRange);
  to.profile_scan_count = static_cast<int32_t>(from.m_rawProfileScanNoRange.size());
  to.background_scans = copy(from.m_backScanNoRange);
  to.background_scan_count = static_cast<int32_t>(from.m_backScanNoRange.size());
  ZERN_RETURN_IF_FAILED(hr);

  if (!from.m_rawScanNoRange.empty()) return ZERNRawData_AddAveragedScan(to, from.m_rawScanNoRange);
  // Without a raw scan list, the averaged scans are the spectrum's own number: scan 7 gives the
  // list {7}. With the number 0 no list is made.
  return to.scan_no > 0 ? ZERNRawData_AddAveragedScan(to, {&from.m_scanNo, 1}) : S_OK;
}

HRESULT ConvertPoints(Spectrum& to, const CZERNMassSpecData& from) {
  // The counts are set here, as the allocators leave them alone and refuse 0 points. The copies
  // below run over the point vectors, whose sizes must agree with these totals.
  to.centroid_count = static_cast<int32_t>(from.GetTotalCentroidPoints());
  to.profile_count = static_cast<int32_t>(from.GetTotalProfilePoints());
  // Its lines are those of the conversion.
  constexpr char kOperation[] = "IOModuleZERN::ZERNRawData_ConvertMassSpec";
  if (to.centroid_count != 0)
    ZERN_TRY_FOR(kOperation, "ZERNRawData_AllocateMassSpecCentroid(&to, to.centroid_count)",
                 ZERNRawData_AllocateMassSpecCentroid(&to, to.centroid_count));
  if (to.profile_count != 0)
    ZERN_TRY_FOR(kOperation, "ZERNRawData_AllocateMassSpecProfile(&to, to.profile_count)",
                 ZERNRawData_AllocateMassSpecProfile(&to, to.profile_count));

  const auto convert = [](const S_ZERN_SPEC_DATA& point) { return Point{point.mz, point.intensity, 0}; };
  std::ranges::transform(from.m_centroidPoints, +to.centroid_points, convert);
  std::ranges::transform(from.m_profilePoints, +to.profile_points, convert);
  return S_OK;
}

// A stored peak on its way to the host: corrected, calibrated, compensated, scaled and offered to the clipper. It holds
// copies, which the loop keeps in registers. With kAsStored, the steps that change nothing are left out of the loop.
template <bool kAsStored>
struct StoredPeakConversion {
  ZERN::CentroidPeakSteps steps;
  ZERN::TofLinearCalibrationFormula calibration;
  HydrogenCompensation compensation;
  CentroidClipper clipper;

  bool operator()(ZERN::Tof tof, uint32_t intensity) {
    const int64_t mz = calibration.TOF2MZ(kAsStored ? tof : steps.CorrectTof(tof)).value();
    // Both variants go through ScaleIntensity, the stored one with the factor 1, so the clipper
    // gets its value from a CIntensityData either way.
    const ZERN::CIntensityData scaled =
        kAsStored ? ZERN::ScaleIntensity(intensity, 1.0) : steps.ScaleIntensity(intensity);
    return clipper.Offer(kAsStored ? mz : compensation(mz), scaled.GetValue());
  }
};

// Everything inlined, so that each width of the intensities gets one loop without a call.
template <bool kAsStored>
[[gnu::flatten]] void ConvertStoredPeaks(Spectrum& to, const ZERN::CentroidBlock& block,
                                         const CZERNRawDataLibMain::StoredSingleScan& scan,
                                         HydrogenCompensation compensation, ZERN::MzRange range) {
  StoredPeakConversion<kAsStored> conversion{scan.stored.steps, *scan.pCalibration, compensation,
                                             CentroidClipper(to.centroid_points, range)};
  block.ForEachPeak(block.GetAll(), conversion);
  // Finish writes the count of the kept points to the record, which the caller needs for the
  // zeroing, so it follows the whole pass.
  conversion.clipper.Finish(to);
}

// Each a function of its own, whose loop has the registers to itself. The points that are not kept are zeroed, as the
// room of every other record's points is.
[[gnu::noinline]] void ConvertStoredPeaks(Spectrum& to, const CZERNRawDataLibMain::StoredSingleScan& scan,
                                          HydrogenCompensation compensation, ZERN::MzRange range) {
  const ZERN::CentroidBlock block(scan.stored.header, scan.stored.data);
  // The short loop leaves out both the peak steps and the compensation, so one of them having an
  // effect is enough for the full loop.
  if (scan.stored.steps.ChangeNothing() && !compensation.Applies())
    ConvertStoredPeaks<true>(to, block, scan, compensation, range);
  else
    ConvertStoredPeaks<false>(to, block, scan, compensation, range);
  // The room was not cleared when it was allocated. If 600 of 1,000 peaks are kept, the points 600
  // to 999 are zeroed here.
  std::fill(to.centroid_points + to.centroid_count, to.centroid_points + block.GetAll().end, Point{});
}

// Room for points that are all to be written.
HRESULT AllocateCentroidsToFill(Spectrum& to, uint32_t count) {
  // CoTaskMemAlloc leaves the memory uninitialised, which spares a pass over it, so the caller
  // must write every point. The overflow test matters where size_t has 32 bits, and then gives
  // E_OUTOFMEMORY with a null pointer.
  size_t size = 0;
  void* block = __builtin_mul_overflow(count, sizeof(Point), &size) ? nullptr : CoTaskMemAlloc(size);
  to.centroid_points = static_cast<Point*>(block);
  return block ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT ZERNRawData_ConvertStoredScan(Spectrum& to, const CZERNRawDataLibMain::StoredSingleScan& scan,
                                      HydrogenCompensation compensation, ZERN::MzRange range) {
  to = {};
  OwnedMassSpec record;
  ConvertDescription(*record, scan.description);
  ZERN_TRY(ConvertPrecursor(*record, scan.description));
  ZERN_TRY(ConvertScanLists(*record, scan.description));
  // Room for every peak of the block, since the number that lies in the range is known only after
  // the pass.
  const uint32_t count = ZERN::CentroidBlock(scan.stored.header, scan.stored.data).GetAll().end;
  if (count != 0) ZERN_TRY(AllocateCentroidsToFill(*record, count));
  ConvertStoredPeaks(*record, scan, compensation, range);
  to = record.Release();
  return S_OK;
}

HRESULT ZERNRawData_ConvertMassSpec(Spectrum& to, const CZERNMassSpecData& from,
                                    std::span<const ZERNLIB_S_SPEC_SUBTRACT_INFO> subtractInfos) {
  // Overwritten, not freed, as it may hold anything. A caller whose record still owns arrays must
  // release it first.
  to = {};
  OwnedMassSpec record;
  ConvertDescription(*record, from);
  ZERN_TRY(ConvertPrecursor(*record, from));
  ZERN_TRY(ConvertScanLists(*record, from));
  ZERN_TRY(ConvertPoints(*record, from));
  if (!subtractInfos.empty()) ZERN_TRY(ZERNRawData_AddSubtractInfoArray(*record, subtractInfos));
  to = record.Release();
  return S_OK;
}

HRESULT ZERNRawData_AllocateMassSpecCentroid(Spectrum* pMassSpec, uint32_t dwPoints) {
  ZERN_CHECK_ARG(pMassSpec && dwPoints > 0);

  // Goes through a local, so that a failed resize does not overwrite the record's pointer with
  // null.
  Point* points = ResizeTaskArray(pMassSpec->centroid_points, dwPoints);
  if (!points) return E_OUTOFMEMORY;
  pMassSpec->centroid_points = points;
  return S_OK;
}

HRESULT ZERNRawData_AllocateMassSpecProfile(Spectrum* pMassSpec, uint32_t dwPoints) {
  ZERN_CHECK_ARG(pMassSpec && dwPoints > 0);

  Point* points = ResizeTaskArray(pMassSpec->profile_points, dwPoints);
  if (!points) return E_OUTOFMEMORY;
  pMassSpec->profile_points = points;
  return S_OK;
}

HRESULT ZERNRawData_AddAveragedScan(Spectrum& massSpec, std::span<const uint32_t> scans) {
  ZERN_CHECK_ARG(!scans.empty());

  auto ptrCopy = CopyToTaskArray(scans);
  if (!ptrCopy) return E_OUTOFMEMORY;
  // Freed only now that the copy exists, so a failure keeps the old list, and `scans` may even be
  // a view of it.
  CoTaskMemFree(massSpec.averaged_scans);
  massSpec.averaged_scans = ptrCopy.release();
  massSpec.averaged_scan_count = static_cast<int32_t>(scans.size());
  return S_OK;
}

HRESULT ZERNRawData_AddSubtractInfoArray(Spectrum& massSpec, std::span<const ZERNLIB_S_SPEC_SUBTRACT_INFO> infos) {
  // The record's count is an int16_t, so 32,768 entries are refused.
  ZERN_CHECK_ARG(!infos.empty() && std::in_range<int16_t>(infos.size()));

  // Here the old list goes first: a failed copy leaves no list and the count 0, and `infos` must
  // not point into the old one.
  CoTaskMemFree(massSpec.subtract_infos);
  massSpec.subtract_infos = CopyToTaskArray(infos).release();
  massSpec.subtract_info_count = massSpec.subtract_infos ? static_cast<int16_t>(infos.size()) : int16_t{0};
  return massSpec.subtract_infos ? S_OK : E_OUTOFMEMORY;
}

HRESULT ZERNRawData_ReleaseMassSpec(Spectrum* pMassSpec) {
  ZERN_CHECK_ARG_PTR(pMassSpec);

  // The record is zeroed before its arrays are freed, so a second release finds only null
  // pointers, which CoTaskMemFree accepts.
  const Spectrum record = std::exchange(*pMassSpec, {});
  // A new array member has to be added here too, or OwnedMassSpec will leak it when a conversion
  // fails.
  for (void* block : std::initializer_list<void*>{record.all_scans, record.centroid_scans, record.profile_scans,
                                                  record.background_scans, record.averaged_scans, record.precursor,
                                                  record.centroid_points, record.profile_points, record.subtract_infos})
    CoTaskMemFree(block);
  return S_OK;
}

}  // namespace IOModuleZERN
