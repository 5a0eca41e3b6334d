/*
 * Chooses and builds the decoder for one profile data block. The constructor works out the TOF
 * axis once from the start, end, interval and decimation list. Creation then bundles it with the
 * sample bytes and hands the bundle to the decoder that fits the compression mode.
 */
#include "spectrum/zernprofiledatafwcreator.h"

#include "spectrum/fwprofiledatanocompress.h"
#include "spectrum/fwprofiledatazle.h"

namespace {

// These values are matched against the mode passed to Create, so they must not be renumbered.
constexpr uint16_t kUncompressed = 0;
constexpr uint16_t kRunLengthCoded = 1;

}  // namespace

CZERNProfileDataFWCreator::CZERNProfileDataFWCreator(uint32_t sampleWidth, const uint8_t* pProfileDataBlock,
                                                     uint32_t profileDataBlockSize, ZERN::Tof startTof,
                                                     ZERN::Tof endTof, ZERN::Tof baseInterval, uint32_t dataPoint,
                                                     const ZERN::ProfileDecimationList& decimationList)
    : m_sampleWidth(sampleWidth),
      m_pProfileDataBlock(pProfileDataBlock),
      m_profileDataBlockSize(profileDataBlockSize),
      m_endTof(endTof),
      m_dataPoint(dataPoint),
      m_axis(ZERN::ProfileTofAxis::Build(decimationList, startTof, endTof, baseInterval)) {}

std::shared_ptr<IZERNProfileDataFW> CZERNProfileDataFWCreator::Create(uint16_t compressionMode) const {
  // The axis is copied into the bundle and the creator stays unchanged, so Create can be called
  // more than once. The bundle is made before the mode is looked at, even for a mode that has no
  // decoder.
  CFWProfileData::Samples samples{
      .width = m_sampleWidth,
      .bytes = CFWProfileData::SkipPointerToIntensityData(m_pProfileDataBlock, m_profileDataBlockSize, m_dataPoint),
      .count = m_dataPoint,
      .end_tof = m_endTof,
      .axis = m_axis};
  if (compressionMode == kUncompressed) return std::make_shared<CFWProfileDataNoCompress>(std::move(samples));
  if (compressionMode == kRunLengthCoded) return std::make_shared<CFWProfileDataZLE>(std::move(samples));
  return nullptr;
}
