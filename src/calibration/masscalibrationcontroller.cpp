/*
 * Adapts single values and ranges to the list conversions of the one calibration engine, which
 * keeps the tables and does the arithmetic.
 */
#include "calibration/masscalibrationcontroller.h"

#include "platform/check.h"

using ZERN::Nmz;
using ZERN::Tof;

HRESULT CMassCalibrationController::MZ2TOF(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency,
                                           ZERNCalibMzQuantity mz, Tof& tof) const {
  return ZERN_LOGGED(m_ptrTofCalibrationLibEngine->MZ2TOF(ePolarity, ePulserFrequency, mz, tof));
}

HRESULT CMassCalibrationController::TOF2MZ(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency, Tof tof,
                                           Nmz& mz) const {
  // A list of one, so after a success `mzs` has exactly one element and front() is valid.
  const std::vector<Tof> tofs = {tof};
  std::vector<Nmz> mzs;
  ZERN_TRY(m_ptrTofCalibrationLibEngine->TOFs2MZs(ePolarity, ePulserFrequency, tofs, mzs));
  mz = mzs.front();
  return S_OK;
}

HRESULT CMassCalibrationController::MZs2TOFs(ZERNPolarity ePolarity, ZERNPulseFrequency ePulserFrequency,
                                             std::vector<ZERN::TofRange>& vectorTofRange,
                                             const std::vector<ZERN::MzRange>& vectorMzRange) const {
  ZERN_CHECK_ARG(vectorMzRange.size() > 0);

  // The engine converts flat lists, so starts and ends are split here and joined again by index
  // below.
  std::vector<Nmz> vectorStartMz;
  std::vector<Nmz> vectorEndMz;
  for (const auto& [start, end] : vectorMzRange) {
    vectorStartMz.push_back(start);
    vectorEndMz.push_back(end);
  }

  std::vector<Tof> vectorStartTof;
  std::vector<Tof> vectorEndTof;
  ZERN_TRY(m_ptrTofCalibrationLibEngine->MZs2TOFs(ePolarity, ePulserFrequency, vectorStartMz, vectorStartTof));
  ZERN_TRY(m_ptrTofCalibrationLibEngine->MZs2TOFs(ePolarity, ePulserFrequency, vectorEndMz, vectorEndTof));
  // Reached only when both conversions have succeeded, so a failure appends nothing. Ranges
  // already in the output stay in front.
  for (size_t i = 0; i < vectorMzRange.size(); ++i) vectorTofRange.emplace_back(vectorStartTof[i], vectorEndTof[i]);
  return S_OK;
}
