/*
 * Stores a polarity and a pulser frequency as a pair, and only when both pass their checks.
 */
#include "spectrum/zernspectrumextenddata.h"

#include "platform/check.h"

bool CZERNSpectrumExtendData::SetData(ZERNPolarity polarity, ZERNPulseFrequency pulserFrequency) {
  using ::IsValid;
  // Cleared first, so that either early return leaves the record not valid.
  m_valid = false;
  ZERN_CHECK_ARG_OR(IsValid(polarity), false);
  ZERN_CHECK_ARG_OR(IsValid(pulserFrequency), false);

  m_polarity = polarity;
  m_pulserFrequency = pulserFrequency;
  m_valid = true;
  return true;
}
