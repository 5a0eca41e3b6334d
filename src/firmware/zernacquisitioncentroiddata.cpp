/*
 * Turns one acquired block of centroid peaks or Q1 points into TOF and intensity vectors, a sum
 * over a TOF range, or packed bytes for storage. The constructor measures the block once and keeps
 * a null pointer if it is cut short, so the methods test that pointer before they read. Peaks
 * carry their own TOFs, while those of a narrow Q1 scan are computed, which is why the code
 * branches on the view that fits the block. GetPoints is reached through GetSpectrumData of the
 * base class, which empties the vectors and supplies the scale factor.
 */
#include "firmware/zernacquisitioncentroiddata.h"

#include <algorithm>
#include <cinttypes>

#include "platform/check.h"

using ZERN::Tof;
using ZERN::FW::TS_CentroidPeak;

namespace {

using Peaks = std::span<const TS_CentroidPeak>;

/// The operation that the lines of its helpers belong to.
constexpr const char* kGetSpectrumData = "CZERNAcquisitionCentroidData::GetSpectrumData";

/// Calls visit(tof, intensity) for each point of a Q1 scan, and for none of any other.
template <class Visit>
void ForEachQ1Point(const CZERNRORefAcqData& acqData, Visit visit) {
  if (const auto narrow = acqData.TryGetQ1NarrowData()) {
    // The block stores only the first TOF and the step. With 1000 and 50, the points lie at 1000,
    // 1050, 1100 and so on.
    int64_t tof = narrow->GetStruct()->first_tof;
    for (const uint64_t intensity : narrow->GetIntensities()) {
      visit(Tof(tof), intensity);
      // The step is also added after the last point, where a plain signed addition could overflow,
      // which is undefined.
      tof = ZERN::SaturatingAdd(tof, narrow->GetStruct()->tof_step);
    }
  } else if (const auto wide = acqData.TryGetQ1WideData()) {
    visit(Tof(wide->GetStruct()->tof), wide->GetStruct()->intensity);
  }
}

// Must agree with the number of points that GetPoints stores, because its vectors get their size
// from here. A mode without a matching view counts 0.
size_t CountPoints(const CZERNRORefAcqData& acqData) {
  if (const auto centroid = acqData.TryGetCentroidData()) return centroid->GetPeaks().size();
  if (const auto narrow = acqData.TryGetQ1NarrowData()) return narrow->GetIntensities().size();
  return acqData.TryGetQ1WideData() ? 1 : 0;
}

// `index` is the first peak whose TOF is below that of the peak before it.
void LogPeaksOutOfOrder(Peaks peaks, size_t index) {
  // In Shift-JIS: "The TOFs of a centroid spectrum do not ascend."
  ZERN_LOG_FOR(
      kGetSpectrumData,
      "\x83\x5A\x83\x93\x83\x67\x83\x8D\x83\x43\x83\x68\x83\x58\x83\x79\x83\x4E\x83\x67\x83\x8B\x82\xC5TOF\x82\xAA\x8F"
      "\xB8\x8F\x87\x82\xC9\x82\xC8\x82\xC1\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x81\x42");
  ZERN_LOG_FOR(kGetSpectrumData, "dataPoint : %zu", peaks.size());
  ZERN_LOG_FOR(kGetSpectrumData, "current index : %zu", index);
  ZERN_LOG_FOR(kGetSpectrumData, "peaks : index\tTOF\tIntensity");
  for (size_t i = 0; i < peaks.size(); ++i)
    ZERN_LOG_FOR(kGetSpectrumData, "%zu\t%" PRIu64 "\t%" PRIu64, i, static_cast<uint64_t>(peaks[i].tof),
                 peaks[i].intensity);
}

/// Stores the low `width` bytes of one value of each peak, and returns the end of what it stored.
template <class GetValue>
uint8_t* StoreColumn(uint8_t* pOut, Peaks peaks, size_t width, GetValue getValue) {
  // Copying the first bytes of the value yields its low bytes only on a little-endian machine:
  // 0x0102 at width 1 stores 02. The width must not exceed the 8 bytes of the value, and the
  // output must have room for every peak.
  const auto store = [&](auto size) {
    for (const TS_CentroidPeak& peak : peaks) {
      const auto value = getValue(peak);
      std::memcpy(pOut, &value, size);
      pOut += size;
    }
  };
  // The usual widths get a loop of their own, in which the copy is one instruction.
  if (width == sizeof(uint64_t))
    store(std::integral_constant<size_t, sizeof(uint64_t)>());
  else if (width == sizeof(uint32_t))
    store(std::integral_constant<size_t, sizeof(uint32_t)>());
  else
    store(width);
  return pOut;
}

}  // namespace

CZERNAcquisitionCentroidData::CZERNAcquisitionCentroidData(const CZERNAcqData& acqData, uint32_t dataTypeSize,
                                                           uint32_t tofWidth)
    : CZERNAcquisitionData(acqData, dataTypeSize),
      m_tofWidth(tofWidth),
      m_pCentroidData(acqData.ValidateDataSize() ? acqData.GetDataAsStruct() : nullptr) {}

// SIM has the highest code, 5, so one comparison covers all known modes. For an unknown mode the
// size check has measured nothing behind the head, so nothing is read there.
uint32_t CZERNAcquisitionCentroidData::GetRepeatTime() const {
  ZERN_CHECK_INVARIANT_OR_AS("m_pCentroidData != 0", m_pCentroidData != nullptr, 0);
  // The data part of every mode starts with it.
  return GetAcqMode() <= SPEC_ACQ_MODE_SIM ? *ZERN::FW::Behind<uint32_t>(m_pCentroidData) : 0;
}

// Both ends belong to the range. A start above the end gives a sum of 0 and still S_OK, as does a
// scan without points.
HRESULT CZERNAcquisitionCentroidData::GetIntensityInTofRange(uint64_t& sum, Tof startTof, Tof endTof) const {
  sum = 0;
  ZERN_CHECK_INVARIANT_PTR(m_pCentroidData);

  const CZERNRORefAcqData acqData(m_pCentroidData);
  if (const auto centroid = acqData.TryGetCentroidData()) {
    const Peaks peaks = centroid->GetPeaks();
    // The binary search needs ascending TOFs. For TOFs 100, 200, 200, 300 and a range of 200 to
    // 300 it stops at the first 200, and the loop adds the last three peaks.
    auto it = std::ranges::lower_bound(peaks, startTof.value(), {}, &TS_CentroidPeak::tof);
    for (; it != peaks.end() && it->tof <= endTof.value(); ++it) sum += it->intensity;
  } else {
    ForEachQ1Point(acqData, [&](Tof tof, uint64_t intensity) {
      if (startTof <= tof && tof <= endTof) sum += intensity;
    });
  }
  return S_OK;
}

bool CZERNAcquisitionCentroidData::IsEmptySpectrum() const {
  // A damaged spectrum must not pass for an empty one: asking for its points reports the damage.
  return m_pCentroidData != nullptr && CountPoints(CZERNRORefAcqData(m_pCentroidData)) == 0;
}

// The function try block turns a failed allocation into an HRESULT, so no exception reaches the
// caller.
HRESULT CZERNAcquisitionCentroidData::GetSpectrumData4RawData(std::vector<uint8_t>& data) const try {
  ZERN_CHECK_INVARIANT_PTR(m_pCentroidData);
  const auto centroid = CZERNRORefAcqData(m_pCentroidData).TryGetCentroidData();
  ZERN_CHECK_INVARIANT_AS(
      "(m_pSpectrumDataHead->ulAcqMode == SPEC_ACQ_MODE_TOF_MS) || (m_pSpectrumDataHead->ulAcqMode == "
      "SPEC_ACQ_MODE_MS_MS) || (m_pSpectrumDataHead->ulAcqMode == SPEC_ACQ_MODE_MRM) || "
      "(m_pSpectrumDataHead->ulAcqMode == SPEC_ACQ_MODE_SIM)",
      centroid.has_value());
  const uint32_t dataTypeSize = GetDataTypeSize();
  // The limit also keeps the shift below at 32 or less.
  ZERN_CHECK_ARG(dataTypeSize >= 1 && dataTypeSize <= sizeof(uint32_t));
  ZERN_CHECK_ARG(m_tofWidth >= 1 && m_tofWidth <= sizeof(int64_t));

  const Peaks peaks = centroid->GetPeaks();
  // Width 2 gives 65535. The 1 must have 64 bits, since width 4 shifts it by 32.
  const uint64_t largest = (uint64_t{1} << (8 * dataTypeSize)) - 1;
  // Three peaks with TOFs of 8 bytes and intensities of 2 take 24 + 6 = 30 bytes.
  data.resize(peaks.size() * (m_tofWidth + dataTypeSize));
  // A narrower TOF loses its high bytes, whereas an intensity is clamped: at width 2, 70000 is
  // stored as 65535.
  uint8_t* pIntensities = StoreColumn(data.data(), peaks, m_tofWidth, [](const auto& peak) { return peak.tof; });
  StoreColumn(pIntensities, peaks, dataTypeSize, [=](const auto& peak) { return std::min(peak.intensity, largest); });
  return S_OK;
} catch (...) {
  return ZERN_CAUGHT_HRESULT();
}

HRESULT CZERNAcquisitionCentroidData::GetPoints(std::vector<Tof>& tofs, std::vector<uint32_t>& intensities,
                                                double factor) const try {
  ZERN_CHECK_INVARIANT_FOR(kGetSpectrumData, "m_pCentroidData != 0", m_pCentroidData != nullptr);
  const CZERNRORefAcqData acqData(m_pCentroidData);
  const size_t count = CountPoints(acqData);
  if (count == 0) return S_FALSE;

  tofs.resize(count);
  intensities.resize(count);
  size_t index = 0;
  // Writes without a bounds check, relying on the size set from CountPoints.
  const auto addPoint = [&](Tof tof, uint64_t intensity) {
    tofs[index] = tof;
    intensities[index++] = ScaleIntensity(intensity, factor);
  };

  const auto centroid = acqData.TryGetCentroidData();
  if (!centroid) {
    ForEachQ1Point(acqData, addPoint);
    return S_OK;
  }
  // Starting at 0 lets the first peak pass, and equal TOFs pass too. Only a decrease is an error.
  uint64_t previousTof = 0;
  for (const TS_CentroidPeak& peak : centroid->GetPeaks()) {
    if (static_cast<uint64_t>(peak.tof) < previousTof) {
      LogPeaksOutOfOrder(centroid->GetPeaks(), index);
      // The vectors keep their full length here, with the points before `index` filled in, so the
      // caller can still see that data arrived.
      return E_UNEXPECTED;
    }
    previousTof = peak.tof;
    addPoint(Tof(peak.tof), peak.intensity);
  }
  return S_OK;
} catch (...) {
  return ZERN_CAUGHT_HRESULT_FOR(kGetSpectrumData);
}
