#pragma once

#include "firmware/zernacqdata.h"
#include "firmware/zerndeviceacquisitiondata.h"

/// Answers from the head of an acquired scan. The holder of the scan must outlive the object and stay unchanged.
/// A block that is too short for its head has a head of zeros, and no block that is cut short yields any data.
class CZERNAcquisitionData : public IZERNDeviceAcquisitionData {
 public:
  uint32_t GetLoopNo() const override { return Head().loop_no; }
  ZERN::UMsec GetLoopTime() const override { return ZERN::UMsec(Head().loop_time_msec); }
  ZERN::UMsec GetRetentionTime() const override { return ZERN::UMsec(Head().retention_time_msec); }
  int16_t GetEventNo() const override { return static_cast<int16_t>(Head().event_no); }
  uint32_t GetScanNo() const override { return Head().scan_counter; }

  uint32_t GetRawHeadValue40() const override { return Head().range_values[0]; }
  uint32_t GetRawHeadValue44() const override { return Head().range_values[1]; }
  ProfileTof GetStartTofProfile() const override { return ProfileTof(Head().profile_start_102_4nsec); }
  ProfileTof GetEndTofProfile() const override { return ProfileTof(Head().profile_end_102_4nsec); }
  int64_t GetExtendedValue() const override { return Head().extended_value; }

  uint32_t GetIonMode() const override { return Head().ion_mode; }
  uint32_t GetPolarity() const override { return Head().polarity; }
  uint32_t GetAcqMode() const override { return Head().ulAcqMode; }
  uint32_t GetCompressMode() const override { return Head().compress_mode; }
  uint32_t GetDataTypeSize() const override { return m_dataTypeSize; }

  bool IsScanMode() const override {
    return GetAcqMode() == SPEC_ACQ_MODE_TOF_MS || GetAcqMode() == SPEC_ACQ_MODE_MS_MS;
  }
  bool IsMRMMode() const override { return GetAcqMode() == SPEC_ACQ_MODE_MRM; }
  bool IsSIMMode() const override { return GetAcqMode() == SPEC_ACQ_MODE_SIM; }
  bool IsDataTypeProfile() const override { return Head().data_type == ZERN::FW::TS_SpectraDataHead::kProfileDataType; }
  bool IsSaturated() const override { return (Head().flags & 1) != 0; }

  int64_t GetTIC() const override { return static_cast<int64_t>(Head().tic); }
  int64_t GetBasePeakIntensity() const override { return static_cast<int64_t>(Head().base_peak_intensity); }
  ZERN::Tof GetBasePeakTof() const override { return ZERN::Tof(Head().base_peak_tof); }

  uint32_t GetAutoMsmsEvent() const override { return Head().auto_msms_event; }
  bool IsMonoIsotopic() const override { return SelectionBits(0, 1) != 0; }
  uint32_t GetChargeState() const override { return SelectionBits(1, 8); }
  uint32_t GetSelectMethod() const override { return SelectionBits(9, 4); }
  uint32_t GetSelectIndex() const override { return SelectionBits(13, 13); }
  uint32_t GetProgressCount() const override { return Head().progress_count; }
  void GetPrecursorMzList(std::vector<int64_t>& mzs) const override;
  void GetPrecursorIntensityList(std::vector<uint64_t>& intensities) const override;

  HRESULT GetIntensityInTofRange(uint64_t&, ZERN::Tof, ZERN::Tof) const override { return E_NOTIMPL; }
  HRESULT GetSpectrumData(std::vector<ZERN::Tof>& tofs, std::vector<uint32_t>& intensities, bool& isSaturated,
                          uint32_t& scanNo, uint32_t repeatTime) const override;

 protected:
  CZERNAcquisitionData(const CZERNReadBuffer& holder, uint32_t dataTypeSize);

  /// Rounds half away from zero, and clamps to the largest intensity.
  static uint32_t ScaleIntensity(uint64_t intensity, double factor);

 private:
  /// Fills the vectors, which are empty. S_FALSE when there are no points. Catches every exception, and logs under the
  /// GetSpectrumData of its class.
  virtual HRESULT GetPoints(std::vector<ZERN::Tof>& tofs, std::vector<uint32_t>& intensities, double factor) const = 0;

  const ZERN::FW::TS_SpectraDataHead& Head() const { return *m_pSpectrumDataHead; }
  uint32_t SelectionBits(int first, int count) const { return (Head().dda_selection >> first) & ((1U << count) - 1); }

  uint32_t m_dataTypeSize;
  const ZERN::FW::TS_SpectraDataHead* m_pSpectrumDataHead;
};
