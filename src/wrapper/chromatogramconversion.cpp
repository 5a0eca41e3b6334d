/*
 * Copies native chromatograms into the host's records. A single conversion fills the descriptive
 * fields first, then allocates the points and copies them. The array conversion runs it once per
 * chromatogram, keeps each result in an OwnedMassChrom, and moves the results into the task array
 * only when all have succeeded. Until then, an early return frees everything through the owners.
 */
#include "wrapper/chromatogramconversion.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/check.h"
#include "platform/taskmemory.h"
#include "wrapper/hostcodes.h"

namespace IOModuleZERN {
namespace {

using Chromatogram = ZERNLIB_S_ZERN_MASS_CHROM;
using Point = ZERNLIB_S_ZERN_MASS_CHROMDATA;

// The host's codes, indexed by the native ones. Those of the polarity and the ion mode differ from a spectrum's.
constexpr auto kKindCodes = std::to_array<int16_t>({ZERNLIB_CODE_NONE, ZERNLIB_CHROM_TIC, ZERNLIB_CHROM_MIC,
                                                    ZERNLIB_CHROM_MC, ZERNLIB_CHROM_BPC, ZERNLIB_CHROM_SUM_TIC});
constexpr auto kPolarityCodes = std::to_array<int16_t>({0, 1});
// Two native modes share the code 8, so the host's code cannot be turned back into the native one.
constexpr auto kIonModeCodes = std::to_array<int16_t>({0, 1, 5, 8, 8, 10});

Chromatogram ConvertDescription(const CZERNMassChromData& from) {
  int32_t minIntensity = 0;
  int32_t maxIntensity = 0;
  from.GetMinMaxYValue(minIntensity, maxIntensity);
  const int16_t ionMode = LookUp(kIonModeCodes, from.m_ionMode, ZERNLIB_CODE_NONE);
  return {
      .min_intensity = minIntensity,
      .max_intensity = maxIntensity,
      .start_mass = from.m_startMz,
      .end_mass = from.m_endMz,
      .segment_no = from.m_segmentNo,
      .event_no = from.m_eventNo,
      .channel_no = from.m_channelNo,
      .kind = LookUp(kKindCodes, from.m_kind, ZERNLIB_CODE_NONE),
      .start_scan_no = static_cast<int32_t>(from.m_startScanNo),
      .end_scan_no = static_cast<int32_t>(from.m_endScanNo),
      .start_time = from.m_startRT,
      .end_time = from.m_endRT,
      .min_time_step = from.m_minStep,
      .polarity = LookUp(kPolarityCodes, from.m_polarity, ZERNLIB_CODE_NONE),
      .equal_time_steps = from.m_equalSteps,
      .exponent = from.m_valueExponent,
      .ion_mode = ionMode,
      .acquisition_type = AcquisitionTypeCode(from.m_acquisitionMode),
      .ion_mode_copy = ionMode,
      .point_count = 0,
      .points = nullptr,
  };
}

}  // namespace

bool ZERNRawData_ConvertMassChrom(Chromatogram& to, const CZERNMassChromData& from) {
  // This drops any points address that `to` held without freeing it, so the allocation below
  // starts from null.
  to = ConvertDescription(from);
  const uint32_t pointCount = from.GetChromatoPoint();
  if (pointCount == 0) return true;
  if (FAILED(ZERN_LOGGED(ZERNRawData_AllocateMassChrom(&to, pointCount)))) return false;

  // The count follows the successful allocation, so a failed record still reports 0 points.
  // PointsOf needs it for the length of its span.
  to.point_count = static_cast<int32_t>(pointCount);
  std::ranges::transform(from.GetPoints(), PointsOf(to).begin(), [](const auto& point) {
    return Point{point.x, point.y, point.flag};
  });
  return true;
}

HRESULT ConvertMassChromArray(ZERNLIB_S_CHROM_ARRAY& to, std::span<CZERNMassChromData> from) {
  TaskMemoryPtr<Chromatogram[]> ptrArray = AllocateTaskArray<Chromatogram>(from.size());
  if (!ptrArray)
    return ZERN_LOGGED_FOR("IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetMultiMC", "E_OUTOFMEMORY", E_OUTOFMEMORY);
  std::vector<OwnedMassChrom> records(from.size());

  to = {};
  for (size_t i = 0; i < from.size(); ++i) {
    if (!ZERNRawData_ConvertMassChrom(*records[i], from[i])) return E_FAIL;
    // Both copies of the points exist for one chromatogram at a time, which limits the peak
    // memory.
    from[i].Clear();
  }
  // A loop of its own, since nothing in it can fail: the owners let go only once every record is
  // complete.
  for (size_t i = 0; i < from.size(); ++i) ptrArray[i] = records[i].Release();
  to = {static_cast<int16_t>(from.size()), ptrArray.release()};
  return S_OK;
}

HRESULT ZERNRawData_AllocateMassChrom(Chromatogram* pMassChrom, uint32_t dwPoints) {
  ZERN_CHECK_ARG(pMassChrom && dwPoints > 0);

  // The record keeps its old address until the resize has succeeded.
  Point* points = ResizeTaskArray(pMassChrom->points, dwPoints);
  if (!points) return E_OUTOFMEMORY;
  pMassChrom->points = points;
  return S_OK;
}

}  // namespace IOModuleZERN
