/*
 * Answers the questions about a scan that need more than one field of its head, and runs the steps
 * that GetSpectrumData shares between the kinds of scan. The derived class supplies the repeat
 * time and the points, while this class resets the outputs and adds the flag and scan number.
 */
#include "firmware/zernacquisitiondata.h"

#include <algorithm>

#include "platform/check.h"
#include "units/intensity.h"

using ZERN::FW::TS_SpectraDataHead;

namespace {

// The static head of zeros gives Head() something to refer to even when the block is too short.
const TS_SpectraDataHead* HeadOf(const CZERNReadBuffer& holder) {
  static constexpr TS_SpectraDataHead kMissingHead{};
  if (holder.GetDataSize() < sizeof(TS_SpectraDataHead)) return &kMissingHead;
  return reinterpret_cast<const TS_SpectraDataHead*>(holder.GetData());
}

}  // namespace

CZERNAcquisitionData::CZERNAcquisitionData(const CZERNReadBuffer& holder, uint32_t dataTypeSize)
    : m_dataTypeSize(dataTypeSize), m_pSpectrumDataHead(HeadOf(holder)) {}

void CZERNAcquisitionData::GetPrecursorMzList(std::vector<int64_t>& mzs) const {
  // The first 0 ends the list: 500, 600, 0, 0 gives two values. Without a 0, all are copied.
  mzs.assign(std::begin(Head().precursor_nmz), std::ranges::find(Head().precursor_nmz, 0));
}

void CZERNAcquisitionData::GetPrecursorIntensityList(std::vector<uint64_t>& intensities) const {
  intensities.assign(std::begin(Head().precursor_intensities), std::end(Head().precursor_intensities));
}

HRESULT CZERNAcquisitionData::GetSpectrumData(std::vector<ZERN::Tof>& tofs, std::vector<uint32_t>& intensities,
                                              bool& isSaturated, uint32_t& scanNo, uint32_t repeatTime) const {
  tofs.clear();
  intensities.clear();
  isSaturated = false;
  scanNo = 0;

  const HRESULT hr = GetPoints(tofs, intensities, ZERN::IntensityScaleFactor(repeatTime, GetRepeatTime()));
  // Peaks that are out of order fail, yet leave the points before them, and with these go the flag and the number.
  if (hr == S_OK || !tofs.empty()) {
    isSaturated = IsSaturated();
    scanNo = GetScanNo();
  }
  return hr;
}

uint32_t CZERNAcquisitionData::ScaleIntensity(uint64_t intensity, double factor) {
  return ZERN::CIntensityScaler(intensity, factor).ToIntensityData().GetValue();
}
