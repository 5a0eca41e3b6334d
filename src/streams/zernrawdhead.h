#pragma once

#include <cstdint>

#include "spectrum/profiletofaxis.h"
#include "units/enums.h"
#include "units/quantity.h"

/// The 64 bytes in front of every spectrum in "Centroid Data" and "Profile Data".
class CZERNRawDHead {
 public:
  struct Data {
    uint32_t loop_no = 0;
    uint32_t retention_time_msec = 0;
    int64_t base_peak_tof = 0;
    int32_t base_peak_intensity = 0;
    uint32_t scan_index = 0;  ///< The firmware scan number minus 1.
    uint32_t data_size = 0;   ///< The bytes that follow the header.
    uint16_t event_no = 0;
    uint16_t acq_mode = 0;
    uint16_t ion_mode = 0;
    uint16_t compress_mode = 0;
    uint8_t data_type_size = 0;  ///< Bytes per intensity.
    uint8_t saturated = 0;
    uint16_t reserved = 0;
    uint32_t first_quantity = 0;  ///< This, the next and the extended value are the firmware's, and only carried.
    uint32_t second_quantity = 0;
    uint32_t start_tof_profile = 0;  ///< In 102.4 ns, like the end.
    uint32_t end_tof_profile = 0;
    int64_t extended_value = 0;
  };
  using ProfileTof = ZERN::Quantity<ZERN::tof_102_4nsec_unit, uint32_t>;

  CZERNRawDHead() = default;
  explicit CZERNRawDHead(const Data& data) : m_data(data) {}

  uint32_t GetLoopNo() const { return m_data.loop_no; }
  ZERN::UMsec GetRetentionTime() const { return ZERN::UMsec(m_data.retention_time_msec); }
  ZERN::Tof GetBasePeakTof() const { return ZERN::Tof(m_data.base_peak_tof); }
  int32_t GetBasePeakIntensity() const { return m_data.base_peak_intensity; }
  uint32_t GetScanIndex() const { return m_data.scan_index; }
  uint32_t GetDataSize() const { return m_data.data_size; }
  int16_t GetEventNo() const { return static_cast<int16_t>(m_data.event_no); }
  uint16_t GetAcqMode() const { return m_data.acq_mode; }
  ZERNSpecChromData::IonMode GetIonMode() const;
  uint16_t GetCompressMode() const { return m_data.compress_mode; }
  uint8_t GetDataTypeSize() const { return m_data.data_type_size; }
  bool IsSaturated() const { return m_data.saturated != 0; }
  uint32_t GetFirstQuantity() const { return m_data.first_quantity; }
  uint32_t GetSecondQuantity() const { return m_data.second_quantity; }
  ProfileTof GetStartTofProfile() const { return ProfileTof(m_data.start_tof_profile); }
  ProfileTof GetEndTofProfile() const { return ProfileTof(m_data.end_tof_profile); }
  int64_t GetExtendedValue() const { return m_data.extended_value; }

  void SetBasePeakTof(ZERN::Tof tof) { m_data.base_peak_tof = tof.value(); }
  void SetBasePeakIntensity(int32_t intensity) { m_data.base_peak_intensity = intensity; }

  /// The number of peaks: 0 unless an intensity has 1 to 4 bytes.
  uint32_t CentroidDataPoint() const;

  /// The number of samples: 0 unless the profile starts before it ends.
  uint32_t ProfileDataPoint(const ZERN::ProfileDecimationList& decimationList) const;
  ZERN::ProfileTofAxis GetProfileTofAxis(const ZERN::ProfileDecimationList& decimationList) const;

 private:
  Data m_data;
};
static_assert(sizeof(CZERNRawDHead) == 64);
