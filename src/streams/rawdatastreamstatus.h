#pragma once

#include <cstdint>
#include <vector>

#include "firmware/tempvaclogviews.h"
#include "streams/rawdatastreamstatusbase.h"

/// The header of "Status", which describes the whole run in firmware (FW) numbers.
struct StatusHeader {
  uint16_t format_version;
  uint8_t overflow;
  uint8_t major_version;  ///< A file with a value above 0 cannot be read by this library.
  uint32_t reserved1;
  uint64_t saved_stream_size;
  uint16_t saved_checksum;  ///< Counts as 0 in the checksum of this stream.
  uint16_t total_segment;
  uint16_t total_event;
  uint16_t pulse_frequency;
  uint32_t total_time_msec;
  uint32_t total_scan;
  ZERN::PerDataType total_spectrum;
  uint8_t temperature_log_channel_count;
  uint8_t vacuum_log_channel_count;
  uint16_t reserved2;
  uint16_t temperature_log_interval_sec;
  uint16_t vacuum_log_interval_sec;
  uint16_t interface_type;
  uint16_t reserved3;
  uint32_t carried;  ///< Older versions repeat total_scan here. It is kept and never read.
};
static_assert(sizeof(StatusHeader) == 56);

/// The stored record of one FW event.
struct StatusEventInfo {
  ZERN::PerDataType first_scan_index;  ///< The scan number minus 1, valid where total_spectrum is not 0.
  uint32_t repeat;
  ZERN::PerDataType total_spectrum;
  uint16_t segment_no;
  uint16_t polarity;
  uint16_t acq_mode;
  uint16_t ion_mode;
  uint16_t auto_msms_event;
  uint16_t reserved;
  int64_t integrating_start_nmz;
  int64_t integrating_end_nmz;
};
static_assert(sizeof(StatusEventInfo) == 48);

/// What "Status" takes note of for one acquired spectrum.
struct StatusData {
  int16_t segmentNo = 0;
  int16_t eventNo = 0;
  ZERN::UMsec retentionTime;
  uint32_t scanNo = 0;
  uint32_t repeat = 0;
  uint16_t polarity = 0;
  uint16_t acq_mode = 0;
  uint16_t ion_mode = 0;
  uint16_t auto_msms_event = 0;
};

constexpr bool IsValidPolarity(uint16_t polarity) { return polarity <= ZERNSpecChromData::Polarity_Negative; }
constexpr bool IsValidAcqMode(uint16_t acqMode) {
  return acqMode >= ZERNSpecChromData::AnalysisMode_MS && acqMode <= ZERNSpecChromData::AnalysisMode_SIM;
}
constexpr bool IsValidIonMode(uint16_t ionMode) { return ionMode <= ZERNSpecChromData::IonMode_Last; }
constexpr bool IsValidAutoMSMSEvent(uint16_t autoMsmsEvent) { return autoMsmsEvent <= 2; }

/// "Status", the root of the file format: its format version selects the record layouts of the other streams, and its
/// totals tell them how many records they have. All events and scans are FW numbers.
class CRawDataStreamStatus final : public CRawDataStreamStatusBase<StatusHeader, StatusEventInfo> {
 public:
  /// The format version that this library writes.
  static constexpr uint16_t kCurrentFormatVersion = 65;
  /// The channels of the two logs in a new file.
  static constexpr uint8_t kTemperatureLogChannelCount = ZERN::FW::TS_TempVacLogUnit::kTemperatureCount;
  static constexpr uint8_t kVacuumLogChannelCount = ZERN::FW::TS_TempVacLogUnit::kVacuumCount;

  explicit CRawDataStreamStatus(std::shared_ptr<std::recursive_mutex> ptrLock);

  /// Reads the stream once; later calls give S_FALSE. What a short stream lacks reads as zeros.
  HRESULT Load(IStream* ptrIStream);
  static HRESULT LoadProcSub(StatusHeader& header, std::vector<StatusEventInfo>& events, IStream* ptrIStream);

  /// These three leave the saved checksum out of the sum.
  HRESULT GetCheckSumInStream(uint16_t& checkSum, IStream* ptrIStream) override;
  uint16_t GetCheckSum4Save() const override;
  HRESULT CalculateCheckSum(uint16_t& checkSum) const;

  /// The format version as stored: 0 for an empty stream.
  static HRESULT GetOriginalFormatVer(uint16_t& formatVer, IStream* ptrIStream);
  /// STG_E_OLDDLL for a file of a later major version.
  static HRESULT IsSupportedVersion(IStream* ptrIStream);

  // Acquiring.

  HRESULT AddStatusData(const StatusData& status_data, ZERNSpectrumDataType eSpectrumDataType);
  /// Does nothing for an event without a record.
  void SetIntegratingRange(int16_t eventNo, ZERN::Nmz start, ZERN::Nmz end);
  /// From then on the stream counts as loaded.
  void SetPulseFrequency(uint16_t code);
  void SetInterfaceType(uint16_t type);
  HRESULT SetTemperatureLogInterval(uint16_t seconds);
  HRESULT SetVacuumLogInterval(uint16_t seconds);
  HRESULT NotifyOverflow();
  HRESULT UpdateStreamSizeAndCheckSum(uint64_t size, uint16_t checkSum);

  // The run.

  /// The version by which the other streams are read: the current one unless a loaded file names another.
  uint16_t GetFormatVersion() const;
  bool IsOfOlderFormat() const { return GetFormatVersion() < kCurrentFormatVersion; }
  int16_t GetTotalSegment() const { return static_cast<int16_t>(m_header.total_segment); }
  ZERNPulseFrequency GetPulseFrequency() const;
  /// The stored frequency or, where the file is too old to have one, the one that goes with the method's largest m/z.
  ZERNPulseFrequency GetPulseFrequencyForCompatibility(ZERN::Nmz maxMz) const;
  uint8_t GetTemperatureLogChannelCount() const { return m_header.temperature_log_channel_count; }
  uint8_t GetVacuumLogChannelCount() const { return m_header.vacuum_log_channel_count; }
  /// Both in seconds.
  uint16_t GetTemperatureLogInterval() const { return m_header.temperature_log_interval_sec; }
  uint16_t GetVacuumLogInterval() const { return m_header.vacuum_log_interval_sec; }
  uint16_t GetInterfaceType() const { return m_header.interface_type; }
  uint64_t GetSavedStreamSize() const { return m_header.saved_stream_size; }
  uint16_t GetSavedCheckSum() const { return m_header.saved_checksum; }
  bool IsOverflow() const { return m_header.overflow != 0; }
  /// A header with only the versions, the number of segments and the settings of the logs.
  StatusHeader GetExportHeader() const;

  // One event. The Value forms give a code as it is stored, the others only a valid one. What is not known is 65535,
  // except for the repeat, the acquisition mode and the range, where it is 0.

  uint32_t GetRepeatTime(int16_t eventNo) const { return GetField(eventNo, &StatusEventInfo::repeat, uint32_t{0}); }
  ZERNSpecChromData::Polarity GetPolarity(int16_t eventNo) const;
  uint16_t GetPolarityValue(int16_t eventNo) const;
  /// Positive unless the event is known to be negative.
  ZERNPolarity GetPolarityForCalibration(int16_t eventNo) const;
  ZERNSpecChromData::AnalysisMode GetAcqMode(int16_t eventNo) const;
  uint16_t GetAcqModeValue(int16_t eventNo) const;
  ZERNSpecChromData::IonMode GetIonMode(int16_t eventNo) const;
  uint16_t GetIonModeValue(int16_t eventNo) const;
  uint16_t GetAutoMSMSEvent(int16_t eventNo) const;
  uint16_t GetAutoMSMSEventValue(int16_t eventNo) const;
  ZERN::MzRange GetIntegratingRange(int16_t eventNo) const;

 private:
  void ResetHeader() override;

  uint16_t m_fileFormatVersion = 0;  // 0 when the header was made in memory
};
