#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "reader/backgroundspectrum.h"
#include "reader/spectrumscanno.h"
#include "spectrum/spectruminterpretationparameter.h"

/// One spectrum request. Its scans are software scans at the facade and firmware scans below it.
class CZERNSpectrumCondition {
 public:
  enum SpectrumType : int32_t {
    SpectrumType_Single = 0,   ///< The first scan of the list.
    SpectrumType_Average = 1,  ///< The average of all its scans.
  };

  CZERNSpectrumCondition(SpectrumType spectrumType, SpectrumScanNo scanNo,
                         ZERN::SpectrumInterpretationParameter interpretParam)
      : m_spectrumType(spectrumType), m_scanNo(std::move(scanNo)), m_interpretParam(std::move(interpretParam)) {}

  SpectrumType GetSpectrumType() const { return m_spectrumType; }

  const SpectrumScanNo& ScanNo() const { return m_scanNo; }
  void SetScanNo(SpectrumScanNo scanNo) { m_scanNo = std::move(scanNo); }

  bool UsesCentroid() const { return m_useCentroid; }
  bool UsesProfile() const { return m_useProfile; }
  void NotUseCentroid() { m_useCentroid = false; }
  void NotUseProfile() { m_useProfile = false; }

  /// They are subtracted one after another.
  const std::vector<ZERN::BackgroundSpectrum::Setting>& GetBackgroundSettings() const { return m_backgroundSettings; }
  void AddBackgroundSetting(ZERN::BackgroundSpectrum::Setting setting) {
    m_backgroundSettings.push_back(std::move(setting));
  }
  void ClearBackgroundSettings() { m_backgroundSettings.clear(); }

  /// Whether an average leaves saturated scans out. Backgrounds never do.
  bool ExcludesSaturated() const { return m_excludesSaturated; }
  void SetExludeSaturated(bool excludesSaturated = true) { m_excludesSaturated = excludesSaturated; }

  const ZERN::SpectrumInterpretationParameter& GetInterpretationParameter() const { return m_interpretParam; }
  void SetIntegrationConversionParams(const ZERN::IntegrationConversionParams& params) {
    m_interpretParam.integrationConversionParams = params;
  }

 private:
  bool m_useCentroid = true;
  bool m_useProfile = true;
  SpectrumType m_spectrumType;
  SpectrumScanNo m_scanNo;
  std::vector<ZERN::BackgroundSpectrum::Setting> m_backgroundSettings;
  bool m_excludesSaturated = false;
  ZERN::SpectrumInterpretationParameter m_interpretParam;
};
