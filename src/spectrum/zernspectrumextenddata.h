#pragma once

#include "units/enums.h"

/// The polarity and pulser frequency that choose the calibration for a request.
class CZERNSpectrumExtendData {
 public:
  /// A rejected call keeps the stored values, and leaves the record not valid.
  bool SetData(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency);

  bool IsValid() const { return m_valid; }
  ZERNPolarity GetPolarity() const { return m_polarity; }
  ZERNPulseFrequency GetPulserFrequency() const { return m_pulserFrequency; }

 private:
  bool m_valid = false;
  ZERNPolarity m_polarity = ZERN_POLARITY_NONE;
  ZERNPulseFrequency m_pulserFrequency = ZERN_PULSE_FREQUENCY_NONE;
};
