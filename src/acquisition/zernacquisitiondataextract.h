#pragma once

#include "acquisition/zernrealtimeacquisitiondata.h"
#include "firmware/zerndeviceacquisitiondata.h"

/// What the real-time view keeps of one firmware spectrum. Of a profile spectrum that is only the header values, and
/// the three queries of its points give S_FALSE.
class CZERNAcquisitionDataExtract : public IZERNRealtimeAcquisitionData {
 public:
  /// `ptrIAcqData` is not null, and is not kept. The centroid points of `massSpecData` are in ascending TOF.
  CZERNAcquisitionDataExtract(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                              CZERNMassSpecData massSpecData);

  uint32_t GetLoopNo() const override { return m_loopNo; }
  ZERN::UMsec GetRetentionTime() const override { return m_retentionTime; }
  int16_t GetEventNo() const override;
  bool IsDataTypeProfile() const override { return m_isProfile; }
  int64_t GetTIC() const override { return m_tic; }
  uint32_t GetFWTopScanNo() const override { return m_fwScanCounter; }
  uint32_t GetFWLastScanNo() const override { return m_fwScanCounter; }
  void SetSWScanNo(uint32_t) override {}
  uint32_t GetSWScanNo() const override { return 0; }
  uint32_t GetRepeatTime() const override { return m_repeatTime; }

  HRESULT GetIntensityMC(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const override;
  /// The spectrum is one channel, whatever its number.
  HRESULT GetIntensityMCForMRM(uint64_t& sum, int16_t channelNo) const override;
  HRESULT GetSpectrumData(CZERNMassSpecData& massSpecData) const override;

 private:
  ZERN::UMsec m_retentionTime;
  bool m_isProfile;
  uint32_t m_loopNo;
  uint32_t m_repeatTime;
  int64_t m_tic;
  uint32_t m_fwScanCounter;
  std::shared_ptr<const CZERNMassSpecData> m_ptrMassSpecData;
};
