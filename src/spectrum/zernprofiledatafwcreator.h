#pragma once

#include <cstdint>
#include <memory>

#include "platform/bytes.h"
#include "spectrum/profiletofaxis.h"
#include "spectrum/zernprofiledatafw.h"

/// Makes the decoder of one profile data block. The block is borrowed, and must outlive the decoder.
class CZERNProfileDataFWCreator {
 public:
  CZERNProfileDataFWCreator(uint32_t sampleWidth, const uint8_t* pProfileDataBlock, uint32_t profileDataBlockSize,
                            ZERN::Tof startTof, ZERN::Tof endTof, ZERN::Tof baseInterval, uint32_t dataPoint,
                            const ZERN::ProfileDecimationList& decimationList);

  /// Mode 0 is uncompressed and mode 1 run-length coded. No other mode has a decoder: the pointer is then empty.
  std::shared_ptr<IZERNProfileDataFW> Create(uint16_t compressionMode) const;

 private:
  uint32_t m_sampleWidth;
  const uint8_t* m_pProfileDataBlock;
  uint32_t m_profileDataBlockSize;
  ZERN::Tof m_endTof;
  uint32_t m_dataPoint;
  ZERN::ProfileTofAxis m_axis;
};
