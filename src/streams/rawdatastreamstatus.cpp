/*
 * Holds the header of a run and one record for each of its events, and reads both from the stored
 * layouts listed in the tables below. The format version at the start of the bytes picks the
 * layouts, for Load as well as for GetCheckSumInStream. During acquisition AddStatusData counts
 * spectra and fills the event records. Getters that return an enum replace codes that are out of
 * range, since a loaded record can hold any value.
 */
#include "streams/rawdatastreamstatus.h"

#include <algorithm>
#include <utility>

using namespace ZERNSpecChromData;

namespace {

// The oldest header ends after 48 bytes, just before interface_type. This gives the fields that
// follow the copies that the next layout held there; ClearInterfaceType later removes the first of
// them, while carried keeps the scan count.
HRESULT CopyTotals(StatusHeader& header, uint32_t, const CRawDataStream*) {
  header.interface_type = header.total_event;
  header.carried = header.total_scan;
  return S_OK;
}

// Up to format version 64 the place of the interface type holds a copy of the event count.
HRESULT ClearInterfaceType(StatusHeader& header, uint32_t, const CRawDataStream*) {
  header.interface_type = 0;
  return S_OK;
}

// Each threshold is the first format version of the layout at the same place in the table: format
// 63 lies between 61 and 65 and so has the third header, of 56 bytes. The two tables must stay
// equally long.
constexpr uint16_t kHeaderThresholds[] = {0, 60, 61, 65};
constexpr CRawDataStream::VersionInfo<StatusHeader> kHeaderVersions[] = {
    {48}, {56, CopyTotals}, {56}, {56, ClearInterfaceType}};

// The first event record stops before auto_msms_event and the second before the integrating range,
// so an event of format 60 takes 32 bytes.
constexpr uint16_t kEventThresholds[] = {0, 59, 62};
constexpr CRawDataStream::VersionInfo<StatusEventInfo> kEventVersions[] = {{28}, {32}, {48}};

ZERNPulseFrequency ToPulseFrequency(uint16_t code) {
  const auto frequency = static_cast<ZERNPulseFrequency>(code);
  return IsValid(frequency) ? frequency : ZERN_PULSE_FREQUENCY_0;
}

/// The start of the stored bytes as a header. Its versions are in the same place in every layout.
StatusHeader PeekHeader(ZERN::ByteSpan stored) {
  StatusHeader header{};
  // Bytes that the buffer lacks stay 0, so two bytes are enough for the format version.
  std::copy_n(stored.begin(), std::min(stored.size(), sizeof header), ZERN::WritableRecordBytes(header).begin());
  return header;
}

}  // namespace

CRawDataStreamStatus::CRawDataStreamStatus(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStreamStatusBase(STMN_ZERNRAWDATA_STATUS, std::move(ptrLock)) {
  ResetHeader();
}

void CRawDataStreamStatus::ResetHeader() {
  m_header = {};
  m_header.format_version = kCurrentFormatVersion;
  m_header.temperature_log_channel_count = kTemperatureLogChannelCount;
  m_header.vacuum_log_channel_count = kVacuumLogChannelCount;
  m_fileFormatVersion = 0;
}

HRESULT CRawDataStreamStatus::Load(IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  return LoadOnce([&] {
    ZERN_RETURN_IF_FAILED(LoadProcSub(m_header, m_events, ptrIStream));
    // The decoded header has the current layout, so it gets the current version, while the file's
    // own is kept for reading the other streams. A file of format 60 leaves 60 in
    // m_fileFormatVersion and 65 in the header.
    m_fileFormatVersion = std::exchange(m_header.format_version, kCurrentFormatVersion);
    m_header.major_version = 0;
    return S_OK;
  });
}

HRESULT CRawDataStreamStatus::LoadProcSub(StatusHeader& header, std::vector<StatusEventInfo>& events,
                                          IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  std::vector<uint8_t> buffer;
  ZERN_TRY_AS("Read(buffer, ptrIStream)", Read(buffer, ptrIStream, kMaxStoredSize));

  const uint16_t formatVer = PeekHeader(buffer).format_version;
  return Decode(header, events, buffer, {GetStructVersion(kHeaderThresholds, formatVer), kHeaderVersions},
                {GetStructVersion(kEventThresholds, formatVer), kEventVersions});
}

HRESULT CRawDataStreamStatus::GetCheckSumInStream(uint16_t& checkSum, IStream* ptrIStream) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  checkSum = 0;
  std::vector<uint8_t> buffer;
  ZERN_TRY_AS("Read(buffer, ptrIStream)", Read(buffer, ptrIStream, kMaxStoredSize));

  const StatusHeader header = PeekHeader(buffer);
  const size_t headerSize = kHeaderVersions[GetStructVersion(kHeaderThresholds, header.format_version) - 1].size;
  const size_t eventSize = kEventVersions[GetStructVersion(kEventThresholds, header.format_version) - 1].size;
  // Only whole events count. With format 60 and 200 bytes, (200 - 56) / 32 gives 4 events, and the
  // buffer is cut to 184 bytes; a buffer shorter than the header is filled up with zeros instead.
  const size_t eventCount = buffer.size() > headerSize ? (buffer.size() - headerSize) / eventSize : 0;
  buffer.resize(headerSize + eventCount * eventSize);
  // The sum is taken over the stored bytes and the saved checksum is then subtracted, modulo
  // 65536: a sum of 10 and a saved 12 give 65534.
  checkSum = static_cast<uint16_t>(CRawDataStream::CalculateCheckSum(buffer) - header.saved_checksum);
  return S_OK;
}

uint16_t CRawDataStreamStatus::GetCheckSum4Save() const {
  return static_cast<uint16_t>(CRawDataStreamStatusBase::GetCheckSum4Save() - m_header.saved_checksum);
}

HRESULT CRawDataStreamStatus::CalculateCheckSum(uint16_t& checkSum) const {
  checkSum = GetCheckSum4Save();
  return S_OK;
}

HRESULT CRawDataStreamStatus::GetOriginalFormatVer(uint16_t& formatVer, IStream* ptrIStream) {
  // Set first, so that a failed read leaves 0.
  formatVer = 0;
  std::vector<uint8_t> buffer;
  ZERN_TRY_AS("Read(&formatVer, &readSize, ptrIStream, sizeof(formatVer))", Read(buffer, ptrIStream, sizeof formatVer));
  formatVer = PeekHeader(buffer).format_version;
  return S_OK;
}

HRESULT CRawDataStreamStatus::IsSupportedVersion(IStream* ptrIStream) {
  std::vector<uint8_t> buffer;
  ZERN_TRY_AS("Read(&majorVer, &readSize, ptrIStream, sizeof(majorVer))",
              Read(buffer, ptrIStream, sizeof(StatusHeader)));
  return PeekHeader(buffer).major_version > 0 ? STG_E_OLDDLL : S_OK;
}

HRESULT CRawDataStreamStatus::AddStatusData(const StatusData& status_data, ZERNSpectrumDataType eSpectrumDataType) {
  ZERN_CHECK_ARG(status_data.segmentNo > 0);
  // Keeps the access to m_events below in range: an event needs its record before its first
  // spectrum is added.
  ZERN_CHECK_ARG(ExistsEventNo(status_data.eventNo));
  ZERN_CHECK_ARG(status_data.retentionTime.value() <= 2147483647L);
  ZERN_CHECK_ARG(status_data.scanNo > 0);
  ZERN_CHECK_ARG(IsValidPolarity(status_data.polarity));
  ZERN_CHECK_ARG(IsValidAcqMode(status_data.acq_mode));
  ZERN_CHECK_ARG(IsValidIonMode(status_data.ion_mode));
  ZERN_CHECK_ARG(IsValidAutoMSMSEvent(status_data.auto_msms_event));
  ZERN_CHECK_ARG(IsValidSpectrumDataType(eSpectrumDataType));
  const auto lock = LockStream();

  m_header.total_segment = std::max(m_header.total_segment, static_cast<uint16_t>(status_data.segmentNo));
  StatusEventInfo& event = m_events[status_data.eventNo - 1];
  // The event takes over the settings only when CountSpectrum returns true. Otherwise a different
  // ion mode turns the event's into IonMode_Mixed, which later spectra in this branch leave in
  // place whatever their mode; differences in the other settings are not noted.
  if (CountSpectrum(status_data.segmentNo, status_data.eventNo, status_data.scanNo, status_data.retentionTime,
                    eSpectrumDataType)) {
    event.repeat = status_data.repeat;
    event.polarity = status_data.polarity;
    event.acq_mode = status_data.acq_mode;
    event.ion_mode = status_data.ion_mode;
    event.auto_msms_event = status_data.auto_msms_event;
  } else if (IsValidIonMode(event.ion_mode) && event.ion_mode != status_data.ion_mode) {
    event.ion_mode = IonMode_Mixed;
  }
  return S_OK;
}

void CRawDataStreamStatus::SetIntegratingRange(int16_t eventNo, ZERN::Nmz start, ZERN::Nmz end) {
  if (!ExistsEventNo(eventNo)) return;
  m_events[eventNo - 1].integrating_start_nmz = start.value();
  m_events[eventNo - 1].integrating_end_nmz = end.value();
}

void CRawDataStreamStatus::SetPulseFrequency(uint16_t code) {
  m_header.pulse_frequency = ToPulseFrequency(code);
  MarkAsHoldingData();
}

void CRawDataStreamStatus::SetInterfaceType(uint16_t type) { m_header.interface_type = type; }

HRESULT CRawDataStreamStatus::SetTemperatureLogInterval(uint16_t seconds) {
  m_header.temperature_log_interval_sec = seconds;
  return S_OK;
}

HRESULT CRawDataStreamStatus::SetVacuumLogInterval(uint16_t seconds) {
  m_header.vacuum_log_interval_sec = seconds;
  return S_OK;
}

HRESULT CRawDataStreamStatus::NotifyOverflow() {
  const auto lock = LockStream();
  m_header.overflow = 1;
  return S_OK;
}

HRESULT CRawDataStreamStatus::UpdateStreamSizeAndCheckSum(uint64_t size, uint16_t checkSum) {
  const auto lock = LockStream();
  m_header.saved_stream_size = size;
  m_header.saved_checksum = checkSum;
  return S_OK;
}

uint16_t CRawDataStreamStatus::GetFormatVersion() const {
  return m_fileFormatVersion != 0 ? m_fileFormatVersion : kCurrentFormatVersion;
}

ZERNPulseFrequency CRawDataStreamStatus::GetPulseFrequency() const {
  return ToPulseFrequency(m_header.pulse_frequency);
}

ZERNPulseFrequency CRawDataStreamStatus::GetPulseFrequencyForCompatibility(ZERN::Nmz maxMz) const {
  constexpr uint16_t kFirstFormatWithPulseFrequency = 58;
  if (m_fileFormatVersion >= kFirstFormatWithPulseFrequency) return GetPulseFrequency();

  // The limits are inclusive. For a file of format 57, a value of 5'000'000'000'000 is over the
  // first limit and under the second, which gives ZERN_PULSE_FREQUENCY_1; values above the last
  // limit get the same result as those under the first.
  if (maxMz.value() <= 2'800'000'000'000) return ZERN_PULSE_FREQUENCY_2;
  if (maxMz.value() <= 11'000'000'000'000) return ZERN_PULSE_FREQUENCY_1;
  if (maxMz.value() <= 40'000'000'000'000) return ZERN_PULSE_FREQUENCY_0;
  return ZERN_PULSE_FREQUENCY_2;
}

StatusHeader CRawDataStreamStatus::GetExportHeader() const {
  // Starts from zeros, so the totals, the saved size and checksum, the overflow flag, the pulse
  // frequency and the interface type stay 0. A new log setting has to be copied here by hand.
  StatusHeader header{};
  header.format_version = m_header.format_version;
  header.major_version = m_header.major_version;
  header.total_segment = m_header.total_segment;
  header.temperature_log_channel_count = m_header.temperature_log_channel_count;
  header.vacuum_log_channel_count = m_header.vacuum_log_channel_count;
  header.temperature_log_interval_sec = m_header.temperature_log_interval_sec;
  header.vacuum_log_interval_sec = m_header.vacuum_log_interval_sec;
  return header;
}

Polarity CRawDataStreamStatus::GetPolarity(int16_t eventNo) const {
  // For an event without a record the value is kUnknownCode, 65535, which fails the check as a
  // damaged code does.
  const uint16_t value = GetPolarityValue(eventNo);
  return IsValidPolarity(value) ? static_cast<Polarity>(value) : Polarity_None;
}

uint16_t CRawDataStreamStatus::GetPolarityValue(int16_t eventNo) const {
  return GetField(eventNo, &StatusEventInfo::polarity, kUnknownCode);
}

ZERNPolarity CRawDataStreamStatus::GetPolarityForCalibration(int16_t eventNo) const {
  return GetPolarity(eventNo) == Polarity_Negative ? ZERN_POLARITY_NEGA : ZERN_POLARITY_POSI;
}

AnalysisMode CRawDataStreamStatus::GetAcqMode(int16_t eventNo) const {
  const uint16_t value = GetAcqModeValue(eventNo);
  return IsValidAcqMode(value) ? static_cast<AnalysisMode>(value) : AnalysisMode_None;
}

uint16_t CRawDataStreamStatus::GetAcqModeValue(int16_t eventNo) const {
  return GetField(eventNo, &StatusEventInfo::acq_mode, uint16_t{AnalysisMode_None});
}

IonMode CRawDataStreamStatus::GetIonMode(int16_t eventNo) const {
  const uint16_t value = GetIonModeValue(eventNo);
  return IsValidIonMode(value) ? static_cast<IonMode>(value) : IonMode_None;
}

uint16_t CRawDataStreamStatus::GetIonModeValue(int16_t eventNo) const {
  return GetField(eventNo, &StatusEventInfo::ion_mode, kUnknownCode);
}

uint16_t CRawDataStreamStatus::GetAutoMSMSEvent(int16_t eventNo) const {
  const uint16_t value = GetAutoMSMSEventValue(eventNo);
  // 0 is a valid code here, so one that is not valid, such as 3, comes back as kUnknownCode.
  return IsValidAutoMSMSEvent(value) ? value : kUnknownCode;
}

uint16_t CRawDataStreamStatus::GetAutoMSMSEventValue(int16_t eventNo) const {
  return GetField(eventNo, &StatusEventInfo::auto_msms_event, kUnknownCode);
}

// An event without a record has the range 0 to 0.
ZERN::MzRange CRawDataStreamStatus::GetIntegratingRange(int16_t eventNo) const {
  return {ZERN::Nmz(GetField(eventNo, &StatusEventInfo::integrating_start_nmz, int64_t{0})),
          ZERN::Nmz(GetField(eventNo, &StatusEventInfo::integrating_end_nmz, int64_t{0}))};
}
