#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/hresult.h"
#include "units/quantity.h"

class CZERNMassSpecData;

/// One software (SW) acquisition of a running measurement: one scan, or all channels of an MRM or SIM event in one
/// loop. Once it has its SW scan number it does not change, and threads may share it.
class IZERNRealtimeAcquisitionData {
 public:
  virtual ~IZERNRealtimeAcquisitionData() = default;

  virtual uint32_t GetLoopNo() const = 0;
  virtual ZERN::UMsec GetRetentionTime() const = 0;
  /// The SW event. A profile spectrum does not know it, and gives 0.
  virtual int16_t GetEventNo() const = 0;
  virtual bool IsDataTypeProfile() const = 0;
  virtual int64_t GetTIC() const = 0;
  /// Both are the firmware's scan counters, which start at 0.
  virtual uint32_t GetFWTopScanNo() const = 0;
  virtual uint32_t GetFWLastScanNo() const = 0;
  virtual void SetSWScanNo(uint32_t swScanNo) = 0;
  virtual uint32_t GetSWScanNo() const = 0;
  virtual uint32_t GetRepeatTime() const = 0;

  /// The summed intensity of the centroid points with startTof <= TOF <= endTof.
  virtual HRESULT GetIntensityMC(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const = 0;
  /// The intensity of one channel. `channelNo` is 1-based.
  virtual HRESULT GetIntensityMCForMRM(uint64_t& sum, int16_t channelNo) const = 0;
  /// The centroid spectrum, in TOF only.
  virtual HRESULT GetSpectrumData(CZERNMassSpecData& massSpecData) const = 0;
};

using RealtimeAcquisitionDataPtr = std::shared_ptr<IZERNRealtimeAcquisitionData>;

/// Several parts taken as one acquisition. For an MRM or SIM event they are its channels, channel 1 first.
class CZERNRealtimeAcquisitionData : public IZERNRealtimeAcquisitionData {
 public:
  explicit CZERNRealtimeAcquisitionData(std::vector<RealtimeAcquisitionDataPtr> parts)
      : m_vectorAcqDataExtract(std::move(parts)) {}

  uint32_t GetLoopNo() const override;
  ZERN::UMsec GetRetentionTime() const override;
  int16_t GetEventNo() const override;
  bool IsDataTypeProfile() const override;
  int64_t GetTIC() const override;
  uint32_t GetFWTopScanNo() const override;
  uint32_t GetFWLastScanNo() const override;
  void SetSWScanNo(uint32_t swScanNo) override { m_swScanNo = swScanNo; }
  uint32_t GetSWScanNo() const override { return m_swScanNo; }
  uint32_t GetRepeatTime() const override;

  HRESULT GetIntensityMC(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const override;
  /// 0 for a channel that there is no part for.
  HRESULT GetIntensityMCForMRM(uint64_t& sum, int16_t channelNo) const override;
  /// The first part's spectrum with the points of all parts, and the SW scan number.
  HRESULT GetSpectrumData(CZERNMassSpecData& massSpecData) const override;

 private:
  bool HasFirstPart() const { return !m_vectorAcqDataExtract.empty() && m_vectorAcqDataExtract.front(); }
  HRESULT JoinCentroidPoints(CZERNMassSpecData& massSpecData) const;

  std::vector<RealtimeAcquisitionDataPtr> m_vectorAcqDataExtract;  ///< Null parts count for nothing.
  uint32_t m_swScanNo = 0;
};
