/*
 * Decodes one acquired block of digitizer samples into TOFs and scaled intensities, or hands out
 * the encoded bytes unchanged. The constructor checks the block's size once, and a null pointer
 * then marks one that is cut short. GetPoints takes the TOF range from the head, lets the creator
 * choose a decoder by compress mode, and scales what the decoder returns.
 */
#include "firmware/zernacquisitionprofiledata.h"

#include <algorithm>
#include <utility>

#include "platform/check.h"
#include "spectrum/zernprofiledatafwcreator.h"

using namespace ZERN;

namespace {

/// The operation that the lines of its helpers belong to.
constexpr const char* kGetSpectrumData = "CZERNAcquisitionProfileData::GetSpectrumData";

}  // namespace

CZERNAcquisitionProfileData::CZERNAcquisitionProfileData(const CZERNAcqProfileData& acqData, uint32_t dataTypeSize,
                                                         ProfileDecimationList decimationList)
    : CZERNAcquisitionData(acqData, dataTypeSize),
      m_pProfileData(acqData.ValidateDataSize() ? acqData.GetDataAsStruct() : nullptr),
      m_decimationList(std::move(decimationList)) {}

uint32_t CZERNAcquisitionProfileData::GetRepeatTime() const {
  ZERN_CHECK_INVARIANT_OR_AS("m_pProfileData != 0", m_pProfileData != nullptr, 0);
  return m_pProfileData->data.repeat_time;
}

// The pointer must be tested first, since GetBlock reads through it. A damaged block is therefore
// not reported as empty.
bool CZERNAcquisitionProfileData::IsEmptySpectrum() const { return m_pProfileData != nullptr && GetBlock().empty(); }

HRESULT CZERNAcquisitionProfileData::GetSpectrumData4RawData(std::vector<uint8_t>& data) const try {
  ZERN_CHECK_INVARIANT_PTR(m_pProfileData);
  const ByteSpan block = GetBlock();
  data.assign(block.begin(), block.end());
  return S_OK;
} catch (...) {
  return ZERN_CAUGHT_HRESULT();
}

HRESULT CZERNAcquisitionProfileData::GetPoints(std::vector<Tof>& tofs, std::vector<uint32_t>& intensities,
                                               double factor) const try {
  ZERN_CHECK_INVARIANT_FOR(kGetSpectrumData, "m_pProfileData != 0", m_pProfileData != nullptr);
  const ByteSpan block = GetBlock();
  if (block.empty()) return S_FALSE;

  const Tof startTof = RoundTo<Tof>(GetStartTofProfile());
  const Tof endTof = RoundTo<Tof>(GetEndTofProfile());
  // Stays 0 outside TOF MS and MS/MS, and for a range whose start lies behind its end. Otherwise
  // it is the number of samples that the decimated axis has between both TOFs.
  int32_t dataPoint = 0;
  if (IsScanMode() && GetStartTofProfile() <= GetEndTofProfile())
    dataPoint = ProfileTofAxis::Build(m_decimationList, startTof, endTof, kProfileBaseInterval).GetSampleCount();

  const CZERNProfileDataFWCreator creator(GetDataTypeSize(), block.data(), static_cast<uint32_t>(block.size()),
                                          startTof, endTof, kProfileBaseInterval, std::max(dataPoint, 0),
                                          m_decimationList);
  // Saturating keeps an unknown mode unknown: 65537 cut to 16 bits would become 1, the code for
  // run-length coding.
  const auto ptrDecoder = creator.Create(SaturatingCast<uint16_t>(GetCompressMode()));
  if (!ptrDecoder) return ZERN_LOGGED_FOR(kGetSpectrumData, "E_FAIL", E_FAIL);

  std::vector<int32_t> samples;
  ZERN_TRY_FOR(kGetSpectrumData, "hr", ptrDecoder->GetProfileData(tofs, samples));
  // The decoder determines the number of samples, so the size is known only now.
  intensities.resize(samples.size());
  std::ranges::transform(samples, intensities.begin(), [=](int64_t sample) { return ScaleIntensity(sample, factor); });
  return S_OK;
} catch (...) {
  return ZERN_CAUGHT_HRESULT_FOR(kGetSpectrumData);
}
