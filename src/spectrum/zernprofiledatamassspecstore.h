#pragma once

#include "spectrum/rawtofspectrum.h"
#include "spectrum/zernprofiledatastore.h"

namespace ZERN {

/// Fills `points`, one for each intensity, with the consecutive samples that start at `first`.
void WriteProfileSamples(std::span<RawTofSpectrumPoint> points, const ProfileTofAxis::Iterator& first,
                         std::span<const int32_t> intensities);

}  // namespace ZERN

/// Stores profile points in a TOF spectrum, which must outlive it.
class CZERNProfileDataMassSpecStore final : public IZERNProfileDataStore {
 public:
  explicit CZERNProfileDataMassSpecStore(ZERN::RawTofSpectrum& spectrum) : m_spectrum(spectrum) {}

  HRESULT Allocate(uint32_t dataPoint) override;
  void Clear() override { m_spectrum.clear(); }
  HRESULT AddData(ZERN::Tof tof, int32_t intensity) override;
  void AddSamples(ZERN::ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) override;
  HRESULT UpdateLastTOF(ZERN::Tof tof) override;
  uint32_t GetSettedDataPoint() const override { return static_cast<uint32_t>(m_spectrum.size()); }

 private:
  ZERN::RawTofSpectrum& m_spectrum;
};
