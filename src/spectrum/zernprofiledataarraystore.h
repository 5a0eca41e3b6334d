/*
 * Declares a profile store that writes straight into the caller's vectors, so a decoder's results
 * need no copying afterwards.
 */
#pragma once

#include <vector>

#include "spectrum/zernprofiledatastore.h"

/// Stores profile points in two parallel vectors, which must outlive it.
class CZERNProfileDataArrayStore final : public IZERNProfileDataStore {
 public:
  CZERNProfileDataArrayStore(std::vector<ZERN::Tof>& tofs, std::vector<int32_t>& intensities)
      : m_tofs(tofs), m_intensities(intensities) {}

  HRESULT Allocate(uint32_t dataPoint) override;
  void Clear() override;
  HRESULT AddData(ZERN::Tof tof, int32_t intensity) override;
  void AddSamples(ZERN::ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) override;
  HRESULT UpdateLastTOF(ZERN::Tof tof) override;
  // The TOF count stands for both vectors, which holds as long as nobody outside changes the
  // length of just one.
  uint32_t GetSettedDataPoint() const override { return static_cast<uint32_t>(m_tofs.size()); }

 private:
  // References, so clearing or allocating through the store also discards what the caller's
  // vectors held before.
  std::vector<ZERN::Tof>& m_tofs;
  std::vector<int32_t>& m_intensities;
};
