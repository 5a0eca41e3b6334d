#pragma once

#include <cstdint>
#include <vector>

#include "platform/hresult.h"
#include "units/quantity.h"

/// The firmware's acquisition modes.
enum : uint32_t {
  SPEC_ACQ_MODE_TOF_MS = 0,
  SPEC_ACQ_MODE_MS_MS = 1,
  SPEC_ACQ_MODE_MRM = 2,
  SPEC_ACQ_MODE_Q1_NARROW = 3,
  SPEC_ACQ_MODE_Q1_WIDE = 4,
  SPEC_ACQ_MODE_SIM = 5,
};

/// One spectrum as the firmware acquired it, in the firmware's own numbers and codes. The acquiring side makes these;
/// the library copies what it needs and keeps no reference.
class IZERNDeviceAcquisitionData {
 public:
  using ProfileTof = ZERN::Quantity<ZERN::tof_102_4nsec_unit, uint32_t>;

  /// The automatic MS/MS kind of a scan that data-dependent acquisition (DDA) triggered.
  static constexpr uint32_t kAutoMsmsDependent = 3;

  virtual ~IZERNDeviceAcquisitionData() = default;

  virtual uint32_t GetLoopNo() const = 0;
  virtual ZERN::UMsec GetLoopTime() const = 0;
  virtual ZERN::UMsec GetRetentionTime() const = 0;
  virtual int16_t GetEventNo() const = 0;
  /// The firmware's scan counter, which starts at 0. The scan's number in the streams is 1 more.
  virtual uint32_t GetScanNo() const = 0;

  /// These two and the extended value are carried unchanged into the stored header of the spectrum.
  virtual uint32_t GetRawHeadValue40() const = 0;
  virtual uint32_t GetRawHeadValue44() const = 0;
  virtual ProfileTof GetStartTofProfile() const = 0;
  virtual ProfileTof GetEndTofProfile() const = 0;
  virtual int64_t GetExtendedValue() const = 0;

  /// 0 to 5.
  virtual uint32_t GetIonMode() const = 0;
  /// 0 is positive, and any other value negative.
  virtual uint32_t GetPolarity() const = 0;
  /// One of the SPEC_ACQ_MODE codes.
  virtual uint32_t GetAcqMode() const = 0;
  /// 0 is uncompressed, and 1 run-length coded.
  virtual uint32_t GetCompressMode() const = 0;
  /// The bytes of one stored intensity: 1 to 4.
  virtual uint32_t GetDataTypeSize() const = 0;

  /// TOF MS or MS/MS.
  virtual bool IsScanMode() const = 0;
  virtual bool IsMRMMode() const = 0;
  virtual bool IsSIMMode() const = 0;
  virtual bool IsDataTypeProfile() const = 0;
  virtual bool IsSaturated() const = 0;

  /// The firmware counts both without a sign: a negative value stands for one of 2^63 or more.
  virtual int64_t GetTIC() const = 0;
  virtual int64_t GetBasePeakIntensity() const = 0;
  virtual ZERN::Tof GetBasePeakTof() const = 0;

  /// 1, 2 or kAutoMsmsDependent. The rest of this group describes the precursors of a dependent scan.
  virtual uint32_t GetAutoMsmsEvent() const = 0;
  virtual uint32_t GetSelectMethod() const = 0;
  virtual uint32_t GetSelectIndex() const = 0;
  virtual bool IsMonoIsotopic() const = 0;
  virtual uint32_t GetChargeState() const = 0;
  virtual uint32_t GetProgressCount() const = 0;
  /// Up to four values in 10^-9 m/z.
  virtual void GetPrecursorMzList(std::vector<int64_t>& mzs) const = 0;
  /// Always four values.
  virtual void GetPrecursorIntensityList(std::vector<uint64_t>& intensities) const = 0;

  virtual uint32_t GetRepeatTime() const = 0;
  /// The summed intensity of the points with startTof <= TOF <= endTof. E_NOTIMPL for a profile spectrum.
  virtual HRESULT GetIntensityInTofRange(uint64_t& sum, ZERN::Tof startTof, ZERN::Tof endTof) const = 0;
  virtual bool IsEmptySpectrum() const = 0;
  /// The bytes that a data stream stores behind the header of the spectrum.
  virtual HRESULT GetSpectrumData4RawData(std::vector<uint8_t>& data) const = 0;
  /// The points, with their intensities scaled to `repeatTime` unless that is 0. `scanNo` is the scan counter.
  /// S_FALSE when there are no points.
  virtual HRESULT GetSpectrumData(std::vector<ZERN::Tof>& tofs, std::vector<uint32_t>& intensities, bool& isSaturated,
                                  uint32_t& scanNo, uint32_t repeatTime) const = 0;
};
