#pragma once

#include <memory>
#include <vector>

#include "calibration/zerntofcalibrationengine.h"

/// The TOF calibration of one raw-data file. The results are the engine's. It serves one thread at a time.
class CMassCalibrationController {
 public:
  HRESULT SetCalibrationTable(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency,
                              const std::vector<PairTofCalibrationTableElement>& vectorTable) {
    return m_ptrTofCalibrationLibEngine->SetTable(ePolarity, ePulserFrequency, vectorTable);
  }

  HRESULT MZ2TOF(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency, ZERNCalibMzQuantity mz,
                 ZERN::Tof& tof) const;
  HRESULT TOF2MZ(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency, ZERN::Tof tof, ZERN::Nmz& mz) const;

  /// Appends one TOF range per m/z range. A reversed range stays reversed.
  HRESULT MZs2TOFs(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency,
                   std::vector<ZERN::TofRange>& vectorTofRange, const std::vector<ZERN::MzRange>& vectorMzRange) const;

  HRESULT MZs2TOFs(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency, const std::vector<ZERN::Nmz>& vectorMz,
                   std::vector<ZERN::Tof>& vectorTof) const {
    return m_ptrTofCalibrationLibEngine->MZs2TOFs(ePolarity, ePulserFrequency, vectorMz, vectorTof);
  }

  /// Fills the m/z of every point from its TOF.
  HRESULT TOFs2MZs(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency,
                   std::vector<S_ZERN_SPEC_DATA>& vectorSpecData) const {
    return m_ptrTofCalibrationLibEngine->TOFs2MZs(ePolarity, ePulserFrequency, vectorSpecData);
  }

  HRESULT TOFs2MZs(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency, const std::vector<ZERN::Tof>& tofs,
                   std::vector<ZERN::Nmz>& mzs) const {
    return m_ptrTofCalibrationLibEngine->TOFs2MZs(ePolarity, ePulserFrequency, tofs, mzs);
  }

  CZERNTofCalibrationEngine& GetCalibrationEngine() const { return *m_ptrTofCalibrationLibEngine; }

 private:
  const std::shared_ptr<CZERNTofCalibrationEngine> m_ptrTofCalibrationLibEngine =
      std::make_shared<CZERNTofCalibrationEngine>();
};
