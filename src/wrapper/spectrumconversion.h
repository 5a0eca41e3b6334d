// From a native spectrum to the host's record, whose arrays lie in task memory.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "facade/zernrawdatalibmain.h"
#include "iomodulezern/spectrum.h"
#include "spectrum/zernmassspecdata.h"
#include "wrapper/spectrumpostprocessing.h"

namespace IOModuleZERN {

/// Fills `to`, whatever it held. After a failure it owns nothing.
HRESULT ZERNRawData_ConvertMassSpec(ZERNLIB_S_ZERN_MASS_SPEC& to, const CZERNMassSpecData& from,
                                    std::span<const ZERNLIB_S_SPEC_SUBTRACT_INFO> subtractInfos = {});

/// The record of a single scan straight from its stored block, as ZERNRawData_ConvertMassSpec and then
/// ZERNRawData_AdjustMassSpectrumHighPrecisionMZRange make it of the native record: each peak is corrected, scaled,
/// calibrated, compensated and kept where it lies in `range`, in one pass and without an array between.
HRESULT ZERNRawData_ConvertStoredScan(ZERNLIB_S_ZERN_MASS_SPEC& to, const CZERNRawDataLibMain::StoredSingleScan& scan,
                                      HydrogenCompensation compensation, ZERN::MzRange range);

// These make a zero-filled point array or resize the one that is there. They leave the count alone.

HRESULT ZERNRawData_AllocateMassSpecCentroid(ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec, uint32_t dwPoints);
HRESULT ZERNRawData_AllocateMassSpecProfile(ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec, uint32_t dwPoints);

// These replace a list with a copy of one that is not empty.

HRESULT ZERNRawData_AddAveragedScan(ZERNLIB_S_ZERN_MASS_SPEC& massSpec, std::span<const uint32_t> scans);
HRESULT ZERNRawData_AddSubtractInfoArray(ZERNLIB_S_ZERN_MASS_SPEC& massSpec,
                                         std::span<const ZERNLIB_S_SPEC_SUBTRACT_INFO> infos);

/// Frees every array of the record, and zeroes it.
HRESULT ZERNRawData_ReleaseMassSpec(ZERNLIB_S_ZERN_MASS_SPEC* pMassSpec);

/// Owns the arrays of a record until it is complete and goes to the host.
class OwnedMassSpec {
 public:
  OwnedMassSpec() = default;
  OwnedMassSpec(const OwnedMassSpec&) = delete;
  OwnedMassSpec& operator=(const OwnedMassSpec&) = delete;
  ~OwnedMassSpec() { ZERNRawData_ReleaseMassSpec(&m_record); }

  ZERNLIB_S_ZERN_MASS_SPEC& operator*() { return m_record; }
  ZERNLIB_S_ZERN_MASS_SPEC* operator->() { return &m_record; }

  [[nodiscard]] ZERNLIB_S_ZERN_MASS_SPEC Release() { return std::exchange(m_record, {}); }

 private:
  ZERNLIB_S_ZERN_MASS_SPEC m_record = {};
};

}  // namespace IOModuleZERN
