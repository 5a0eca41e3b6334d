// Applies the lines of a mass-correction cache. Two may apply to one spectrum: first the internal standard of its
// software scan, then the external standard of its polarity. Where the cache has no line, nothing changes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "spectrum/rawtofspectrum.h"
#include "spectrum/spectruminterpretationparameter.h"
#include "units/quantity.h"

class CZERNRawDHead;

namespace Mass::MassCorrection {
class TofCorrectionCoefficients;
}

namespace ZERN::MassCorrection {

/// The line: theoretical TOF = a1 * measured TOF + a0. It always rises, so spectra and ranges keep their order.
class TofCorrection {
 public:
  /// The identity.
  TofCorrection() = default;

  /// A message that was never filled gives the identity. So does one that holds no rising line, which is logged.
  explicit TofCorrection(const Mass::MassCorrection::TofCorrectionCoefficients& coefs);

  // The selections take null for no cache, and any polarity code. Only the last looks at the method.

  static TofCorrection ByPolarity(const Mass::MassCorrection::Cache* cache, uint32_t polarity);
  static TofCorrection ByIndex(const Mass::MassCorrection::Cache* cache, uint32_t swScanNo);
  static TofCorrection ByMethod(const Mass::MassCorrection::Cache* cache, uint32_t polarity, uint32_t swScanNo);

  /// False for the identity.
  bool IsValid() const { return m_valid; }

  /// The identity leaves an empty message.
  void WriteTo(Mass::MassCorrection::TofCorrectionCoefficients& coefs) const;

  Tof Correct(Tof tof) const {
    return m_valid ? Tof(RoundToInt64(static_cast<double>(tof.value()) * m_a1 + m_a0)) : tof;
  }
  Tof Revert(Tof tof) const {
    return m_valid ? Tof(RoundToInt64((static_cast<double>(tof.value()) - m_a0) / m_a1)) : tof;
  }

  // These work in place.

  void Correct(std::span<Tof> tofs) const;
  void Correct(std::span<S_ZERN_SPEC_DATA> points) const;
  void Correct(std::span<RawTofSpectrumPoint> points) const;
  void Correct(RawTofSpectrum& spectrum, CZERNRawDHead& header) const;
  void Revert(std::span<TofRange> ranges) const;

 private:
  bool m_valid = false;
  double m_a0 = 0;
  double m_a1 = 1;
};

void CorrectTofsByExternalStandard(std::span<Tof> tofs, const SpectrumInterpretationParameter& interpretParam,
                                   uint32_t polarity);
void CorrectTofsByInternalStandard(std::span<Tof> tofs, const SpectrumInterpretationParameter& interpretParam,
                                   uint32_t swScanNo);

/// These correct every point, and the header's base-peak TOF.
void CorrectRawTofSpectrumByExternalStandard(RawTofSpectrum& spectrum, CZERNRawDHead& header,
                                             const SpectrumInterpretationParameter& interpretParam, uint32_t polarity);
void CorrectRawTofSpectrumByInternalStandard(RawTofSpectrum& spectrum, CZERNRawDHead& header,
                                             const SpectrumInterpretationParameter& interpretParam, uint32_t swScanNo);

/// These take ranges of corrected TOF back to the TOF before that correction.
std::vector<TofRange> RevertTofRangesByExternalStandard(std::vector<TofRange> ranges,
                                                        const SpectrumInterpretationParameter& interpretParam,
                                                        uint32_t polarity);
std::vector<TofRange> RevertTofRangesByInternalStandard(std::vector<TofRange> ranges,
                                                        const SpectrumInterpretationParameter& interpretParam,
                                                        uint32_t swScanNo);

}  // namespace ZERN::MassCorrection
