// From native chromatograms to the host's records, whose arrays lie in task memory.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "iomodulezern/chromatogram.h"
#include "spectrum/zernmasschromdata.h"

namespace IOModuleZERN {

/// Fills `to`, whatever it held. False, with a record that has no points, when memory has run out.
bool ZERNRawData_ConvertMassChrom(ZERNLIB_S_ZERN_MASS_CHROM& to, const CZERNMassChromData& from);

/// Converts fewer than 2^15 chromatograms, and releases the points of each as it goes. E_OUTOFMEMORY leaves `to`
/// untouched, and E_FAIL, for a chromatogram that cannot be converted, leaves it empty.
HRESULT ConvertMassChromArray(ZERNLIB_S_CHROM_ARRAY& to, std::span<CZERNMassChromData> from);

/// Makes a zero-filled point array or resizes the one that is there. It leaves the count alone.
HRESULT ZERNRawData_AllocateMassChrom(ZERNLIB_S_ZERN_MASS_CHROM* pMassChrom, uint32_t dwPoints);

inline std::span<ZERNLIB_S_ZERN_MASS_CHROMDATA> PointsOf(const ZERNLIB_S_ZERN_MASS_CHROM& massChrom) {
  return {massChrom.points, static_cast<size_t>(massChrom.point_count)};
}

/// Owns the points of a record until it is complete and goes to the host.
class OwnedMassChrom {
 public:
  OwnedMassChrom() = default;
  OwnedMassChrom(const OwnedMassChrom&) = delete;
  OwnedMassChrom& operator=(const OwnedMassChrom&) = delete;
  ~OwnedMassChrom() { CoTaskMemFree(m_record.points); }

  ZERNLIB_S_ZERN_MASS_CHROM& operator*() { return m_record; }
  ZERNLIB_S_ZERN_MASS_CHROM* operator->() { return &m_record; }

  [[nodiscard]] ZERNLIB_S_ZERN_MASS_CHROM Release() { return std::exchange(m_record, {}); }

 private:
  ZERNLIB_S_ZERN_MASS_CHROM m_record = {};
};

}  // namespace IOModuleZERN
