/*
 * Builds up one spectrum and combines it with others. Centroid points pass through one routine
 * that keeps their total in step, and clearing them resets that total. Merging takes the profile
 * part from a second spectrum, unites the scan lists of both and keeps the higher-ranking state.
 * The scan lists must be ascending for that, and the centroid points must ascend in m/z before a
 * range is summed.
 */
#include "spectrum/zernmassspecdata.h"

#include <iterator>
#include <new>

namespace {

// The rank is the position in this table, because the enum values do not follow it: kRead has the
// value 1 but rank 3, above kSaturated with the value 3 and rank 2.
int Rank(CMassSpectrumState::ID id) {
  constexpr CMassSpectrumState::ID kAscending[] = {CMassSpectrumState::kInitial, CMassSpectrumState::kNoData,
                                                   CMassSpectrumState::kSaturated, CMassSpectrumState::kRead};
  return static_cast<int>(std::ranges::find(kAscending, id) - kAscending);
}

void Unite(std::vector<uint32_t>& scanNos, const std::vector<uint32_t>& others) {
  // The union cannot be written over its own input, so it is collected separately. A scan in both
  // lists appears once: {1, 2, 3} and {2, 4} give {1, 2, 3, 4}.
  std::vector<uint32_t> united;
  std::ranges::set_union(scanNos, others, std::back_inserter(united));
  scanNos = std::move(united);
}

}  // namespace

void CMassSpectrumState::Combine(CMassSpectrumState other) {
  if (Rank(other.m_id) > Rank(m_id)) m_id = other.m_id;
}

HRESULT CZERNMassSpecData::ReserveCentroid(size_t count) {
  if (count == 0) return S_FALSE;

  ClearCentroid();
  try {
    m_centroidPoints.reserve(count);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_FAIL;
  }
  return S_OK;
}

void CZERNMassSpecData::ClearCentroid() {
  m_centroidPoints.clear();
  m_totalIntensity = 0;
}

void CZERNMassSpecData::AddCentroidData(const S_ZERN_SPEC_DATA& point) {
  // Two non-negative int32_t values cannot overflow an unsigned sum. 2,000,000,000 + 1,000,000,000
  // gives 3,000,000,000, which the cast below then limits to 2,147,483,647.
  const uint32_t total = static_cast<uint32_t>(m_totalIntensity) + static_cast<uint32_t>(point.intensity);
  m_centroidPoints.push_back(point);
  m_totalIntensity = ZERN::SaturatingCast<int32_t>(total);
}

void CZERNMassSpecData::SetChannelPoints(std::vector<S_ZERN_SPEC_DATA> points) {
  if (points.empty()) return;

  // Stable, so points of equal TOF stay in the order in which they were passed in.
  std::ranges::stable_sort(points, {}, &S_ZERN_SPEC_DATA::tof);
  ClearCentroid();
  for (const S_ZERN_SPEC_DATA& point : points) AddCentroidData(point);

  // Of equal intensities the first wins, which after the sort is the one with the lowest TOF. The
  // base peak is assigned outright, so a smaller one can replace the previous value.
  const S_ZERN_SPEC_DATA& basePeak = *std::ranges::max_element(points, {}, &S_ZERN_SPEC_DATA::intensity);
  m_basePeakIntensity = basePeak.intensity;
  m_basePeakTof = basePeak.tof;
}

void CZERNMassSpecData::SetDataFlag(ZERNSpectrumDataType dataType, uint8_t saturated) {
  if (dataType == SpectrumDataType_Centroid) m_centroidSaturated = saturated;
  if (dataType == SpectrumDataType_Profile) m_profileSaturated = saturated;
}

void CZERNMassSpecData::SetScanNoList(ZERNSpectrumDataType dataType, const std::vector<uint32_t>& scanNos) {
  // Replaced whichever kind is given, so after calls for both kinds it holds the list of the last
  // one.
  m_rawScanNoRange = scanNos;
  if (dataType == SpectrumDataType_Centroid) m_rawCentroidScanNoRange = scanNos;
  if (dataType == SpectrumDataType_Profile) m_rawProfileScanNoRange = scanNos;
}

void CZERNMassSpecData::SetBackgroundScanNoList(const std::vector<uint32_t>& scanNos) {
  m_backScanNoRange = scanNos;
  m_backScanNo = scanNos.size() == 1 ? scanNos.front() : 0;
}

double CZERNMassSpecData::GetCentroidIntensitySum(ZERN::Nmz low, ZERN::Nmz high) const {
  double sum = 0;
  // The binary search finds the first point at or above the lower limit, and relies on ascending
  // m/z.
  auto point = std::ranges::lower_bound(m_centroidPoints, low.value(), {}, &S_ZERN_SPEC_DATA::mz);
  for (; point != m_centroidPoints.end() && point->mz <= high.value(); ++point) sum += point->intensity;
  return sum;
}

void CZERNMassSpecData::MergeProfileSpectrum(CZERNMassSpecData& other) {
  if (&other == this) return;

  // The flag and the maximum are copied, while the points and profile scans are swapped, which
  // avoids copying them.
  m_profileSaturated = other.m_profileSaturated;
  m_profileMaxIntensity = other.m_profileMaxIntensity;
  m_profilePoints.swap(other.m_profilePoints);
  m_rawProfileScanNoRange.swap(other.m_rawProfileScanNoRange);
  Unite(m_rawScanNoRange, other.m_rawScanNoRange);
  Unite(m_backScanNoRange, other.m_backScanNoRange);
  m_state.Combine(other.m_state);
}
