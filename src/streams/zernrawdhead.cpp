/*
 * Turns raw fields of a spectrum header into an ion mode, point counts and a profile axis, with
 * fallbacks for values out of range.
 */
#include "streams/zernrawdhead.h"

#include "platform/check.h"

ZERNSpecChromData::IonMode CZERNRawDHead::GetIonMode() const {
  const auto ionMode = static_cast<ZERNSpecChromData::IonMode>(m_data.ion_mode);
  // Codes from 7 up become IonMode_None, so callers meet no unnamed code above IonMode_Last.
  return ionMode <= ZERNSpecChromData::IonMode_Last ? ionMode : ZERNSpecChromData::IonMode_None;
}

uint32_t CZERNRawDHead::CentroidDataPoint() const {
  if (m_data.data_type_size < 1 || m_data.data_type_size > sizeof(uint32_t)) return 0;
  // Each peak takes one Tof and one intensity; the division drops an incomplete peak at the end.
  return m_data.data_size / static_cast<uint32_t>(sizeof(ZERN::Tof) + m_data.data_type_size);
}

uint32_t CZERNRawDHead::ProfileDataPoint(const ZERN::ProfileDecimationList& decimationList) const {
  // Equal ends also give 0, before an axis is built.
  ZERN_CHECK_INVARIANT_OR(m_data.start_tof_profile < m_data.end_tof_profile, 0);
  return ZERN::SaturatingCast<uint32_t>(GetProfileTofAxis(decimationList).GetSampleCount());
}

ZERN::ProfileTofAxis CZERNRawDHead::GetProfileTofAxis(const ZERN::ProfileDecimationList& decimationList) const {
  return ZERN::ProfileTofAxis::Build(decimationList, ZERN::RoundTo<ZERN::Tof>(GetStartTofProfile()),
                                     ZERN::RoundTo<ZERN::Tof>(GetEndTofProfile()), ZERN::kProfileBaseInterval);
}
