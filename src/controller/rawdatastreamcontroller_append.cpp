// The way of one acquired spectrum into the streams: first every check, then one entry in each stream.

#include "acquisition/firmwarecodes.h"
#include "controller/rawdatastreamcontroller.h"
#include "controller/streamsettingdata.h"
#include "dda/zernddaresultprogressdata.h"
#include "firmware/zerndeviceacquisitiondata.h"
#include "streams/rawdatastreambpc.h"
#include "streams/rawdatastreamcentroidsumtic.h"
#include "streams/rawdatastreamdda.h"
#include "streams/rawdatastreamspectrumdata.h"
#include "streams/rawdatastreamtic.h"
#include "units/intensity.h"

/// The checks have passed, so whatever failure a stream now reports is E_UNEXPECTED to the caller.
#define CHECK_STEP(...) ZERN_CHECK_INVARIANT_AS("(((HRESULT)(hr)) >= 0)", SUCCEEDED(__VA_ARGS__))

namespace {

/// Every missing scan takes a record in "Retention Time", so a damaged counter could ask for gigabytes. This many are
/// hours of the fastest acquisition.
constexpr uint64_t kMaxMissingScans = 1 << 20;
/// Nor may such gaps add up: beyond the first, the scans of a run stay in proportion to its spectra.
constexpr uint64_t kMaxScansPerSpectrum = 64;

// Three-byte values are accepted in profiles alone: size 3 passes with isProfile and is refused
// for a centroid spectrum, while 0, 5 or 8 is refused for both.
constexpr bool IsValidDataTypeSize(uint8_t size, bool isProfile) {
  return size == 1 || size == 2 || size == 4 || (size == 3 && isProfile);
}

// The values 0, 1 and 2 pass and 3 is the first one refused. The type is unsigned, so no lower
// bound is needed.
constexpr bool IsValidSaturated(uint8_t saturated) { return saturated <= 2; }

}  // namespace

// Copies the device's data into one StreamSettingData, tests that copy alone and then against what
// is stored, and hands it to the Add steps, which take their values from it and not from the
// device. A new check belongs before the first Add step, because nothing here takes back an entry
// that has been written.
HRESULT CRawDataStreamController::AddAcquisitionData(const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData,
                                                     int16_t segmentNo, const MapStreamInfo& mapStreamInfo) {
  StreamSettingData setData;
  ZERN_TRY(CreateStreamSettingData(setData, ptrIAcqData, segmentNo));
  const ZERNSpectrumDataType eSpectrumDataType =
      setData.is_profile_data ? SpectrumDataType_Profile : SpectrumDataType_Centroid;
  // The order of the two checks matters: the second one calculates scan_no - 1, which needs the
  // scan_no > 0 that the first one ensures.
  ZERN_TRY(CheckAcqDataConsistencyOfValues(setData));
  ZERN_TRY(CheckAcqDataConsistencyWithStream(setData, eSpectrumDataType));

  std::shared_ptr<CZERNDDAResultProgressData> ptrDDAData;
  // The code is kept because ZERN_TRY lets S_FALSE pass as a success, and the next check has to
  // tell it from S_OK.
  const HRESULT hrDDA = CreateDDAData(ptrDDAData, ptrIAcqData);
  ZERN_TRY(hrDDA);
  // S_FALSE stands for a spectrum without DDA data. The || then skips IsValid, so the pointer is
  // not touched in that case. After S_OK the data must be valid, or the call ends with E_FAIL.
  ZERN_CHECK_INVARIANT_OR_AS(
      "(hrDDA == ((HRESULT)1L) || (hrDDA == ((HRESULT)0L) && ptrDDAData != 0 && ptrDDAData->Validate()))",
      hrDDA == S_FALSE || ptrDDAData->IsValid(), E_FAIL);

  // Centroid and profile blocks go to different streams, and the stream object of the data type
  // supplies the name to look up. The CComPtr holds a reference to the stream until the method
  // returns.
  const CComPtr<IStream> pDataStream =
      mapStreamInfo.TryFind(m_ptrCollection->GetSpectrumDataStreamObject(eSpectrumDataType)->GetStreamName());
  // Asked for with every spectrum, although a profile does not write to it. A map without it is
  // thus refused at the first spectrum of either kind.
  const CComPtr<IStream> pSumTICStream = mapStreamInfo.TryFind(STMN_ZERNRAWDATA_CENTROIDSUMTIC);
  CHECK_STEP(pDataStream && pSumTICStream ? S_OK : E_INVALIDARG);
  // The event number goes into the status, the index and the head of the block, so an unknown
  // event has to be stopped before the first of them is written.
  ZERN_CHECK_INVARIANT(m_ptrCollection->Get<CRawDataStreamStatus>()->ExistsEventNo(setData.event_no));

  // The block comes first: when the file cannot take it, no other stream knows of the spectrum, and the run can go on.
  uint64_t seekPos = 0;
  // Sets seekPos, the place of the block, which the spectrum index records further down.
  CHECK_STEP(AddAcqDataToSpectrumData(seekPos, setData, pDataStream, eSpectrumDataType));
  uint32_t indexNo = 0;
  CHECK_STEP(AddAcqDataToStatus(setData, eSpectrumDataType));
  // Sets indexNo, under which the spectrum index, the TIC and the BPC file their entries. It
  // therefore has to run before these three.
  CHECK_STEP(AddAcqDataToRetentionTime(indexNo, setData, eSpectrumDataType));
  CHECK_STEP(AddAcqDataToSpectrumIndex(setData, indexNo, seekPos, eSpectrumDataType));
  CHECK_STEP(AddAcqDataToTIC(setData, indexNo, eSpectrumDataType));
  CHECK_STEP(AddAcqDataToBPC(setData, indexNo, eSpectrumDataType));
  // The summed TIC is built from centroid spectra alone. A scan that delivers both kinds would
  // otherwise count twice.
  if (!setData.is_profile_data) CHECK_STEP(AddAcqDataToCentroidSumTIC(setData, pSumTICStream));
  // Called after S_FALSE from CreateDDAData as well, so the DDA stream hears of each spectrum that
  // gets this far.
  CHECK_STEP(AddAcqDataToDDA(setData, ptrDDAData, eSpectrumDataType));
  return S_OK;
}

// Translates firmware codes into the codes of the streams and copies the rest. It judges no
// ranges: that is left to CheckAcqDataConsistencyOfValues, which has to see the result before it
// is used.
HRESULT CRawDataStreamController::CreateStreamSettingData(
    StreamSettingData& setData, const std::shared_ptr<IZERNDeviceAcquisitionData>& ptrIAcqData, int16_t segmentNo) {
  ZERN_CHECK_ARG_PTR(ptrIAcqData);
  setData.loop_no = ptrIAcqData->GetLoopNo();
  setData.loop_time = ptrIAcqData->GetLoopTime();
  setData.rt_time = ptrIAcqData->GetRetentionTime();
  setData.segment_no = segmentNo;
  setData.event_no = ptrIAcqData->GetEventNo();
  // From here on scans count from 1: the device's scan 0 becomes scan_no 1. The index and the
  // block head subtract the 1 again, and the readers of scans use 0 for "no scan".
  setData.scan_no = ptrIAcqData->GetScanNo() + 1;
  setData.repeat = ptrIAcqData->GetRepeatTime();
  // Code 0 becomes positive and every other code negative, so the polarity check that follows sees
  // just these two values.
  setData.polarity =
      ptrIAcqData->GetPolarity() == 0 ? ZERNSpecChromData::Polarity_Positive : ZERNSpecChromData::Polarity_Negative;
  setData.acq_mode = static_cast<uint16_t>(ZERN::AnalysisModeFromFirmware(ptrIAcqData->GetAcqMode()));
  setData.ion_mode = ZERN::IonModeFromFirmware(ptrIAcqData->GetIonMode());
  setData.auto_msms_event = ZERN::AutoMsmsEventFromFirmware(ptrIAcqData->GetAutoMsmsEvent());
  setData.compress_mode = static_cast<uint16_t>(ptrIAcqData->GetCompressMode());
  setData.datatype_size = static_cast<uint8_t>(ptrIAcqData->GetDataTypeSize());
  setData.saturated = ptrIAcqData->IsSaturated();
  setData.base_peak_tof = ptrIAcqData->GetBasePeakTof();
  // The base peak is turned into an intensity value here, whereas the TIC is copied as it comes
  // and is scaled, if at all, in AddAcqDataToCentroidSumTIC.
  setData.base_peak_intensity = ZERN::CIntensitySum(ptrIAcqData->GetBasePeakIntensity()).ToIntensityData().GetValue();
  setData.tic = ptrIAcqData->GetTIC();
  setData.raw_head_value_40 = ptrIAcqData->GetRawHeadValue40();
  setData.raw_head_value_44 = ptrIAcqData->GetRawHeadValue44();
  setData.start_tof_profile = ptrIAcqData->GetStartTofProfile().value();
  setData.end_tof_profile = ptrIAcqData->GetEndTofProfile().value();
  setData.extended_value = ptrIAcqData->GetExtendedValue();
  // These bytes are written behind the block head unchanged, and their number becomes its
  // data_size. When fetching them fails, setData is incomplete and must not be used.
  ZERN_TRY(ptrIAcqData->GetSpectrumData4RawData(setData.spec_stream_data));
  // Decides on the stream, the permitted value sizes and whether the summed TIC is touched. The
  // caller derives the spectrum data type from it.
  setData.is_profile_data = ptrIAcqData->IsDataTypeProfile();
  return S_OK;
}

// Holds the tests that need nothing but the data itself. The first value that fails ends the
// method, before any stream has been asked or written.
HRESULT CRawDataStreamController::CheckAcqDataConsistencyOfValues(const StreamSettingData& setData) {
  ZERN_CHECK_ARG(setData.loop_no > 0);
  ZERN_CHECK_ARG(setData.loop_time.value() <= 2147483647L);
  // The limit is the largest signed 32-bit number, because chromatograms carry their times as
  // int32_t. In milliseconds it is reached after about 24.8 days.
  ZERN_CHECK_ARG(setData.rt_time.value() <= 2147483647L);
  ZERN_CHECK_ARG(setData.segment_no > 0);
  ZERN_CHECK_ARG(setData.event_no > 0);
  ZERN_CHECK_ARG(setData.scan_no > 0);
  ZERN_CHECK_ARG(setData.repeat > 0);
  ZERN_CHECK_ARG(IsValidPolarity(setData.polarity));
  ZERN_CHECK_ARG(IsValidAcqMode(setData.acq_mode));
  ZERN_CHECK_ARG(IsValidIonMode(setData.ion_mode));
  ZERN_CHECK_ARG(IsValidAutoMSMSEvent(setData.auto_msms_event));
  ZERN_CHECK_ARG(IsValidCompressMode(setData.compress_mode));
  // The permitted sizes depend on the kind of spectrum, so is_profile_data must be set by now.
  ZERN_CHECK_ARG(IsValidDataTypeSize(setData.datatype_size, setData.is_profile_data));
  ZERN_CHECK_ARG(IsValidSaturated(setData.saturated));
  // A centroid spectrum may be empty, since a scan can have no peaks. A profile has to bring data.
  ZERN_CHECK_ARG(!setData.is_profile_data || !setData.spec_stream_data.empty());
  return S_OK;
}

// Tests the spectrum against what the streams already hold. It is const and writes nothing, so a
// refused spectrum leaves no trace.
HRESULT CRawDataStreamController::CheckAcqDataConsistencyWithStream(const StreamSettingData& setData,
                                                                    ZERNSpectrumDataType eSpectrumDataType) const {
  const auto& ptrStmRetTime = m_ptrCollection->Get<CRawDataStreamRetentionTime>();
  ZERN_TRY(ptrStmRetTime->CheckAcqDataConsistency(setData.scan_no, setData.rt_time, eSpectrumDataType));
  // Limits a single gap. With 100 scans stored, scan_no 101 leaves none out, and 1048677 is the
  // last one accepted because it leaves out exactly 1048576.
  ZERN_CHECK_ARG(setData.scan_no - 1 <= ptrStmRetTime->GetScanCount() + kMaxMissingScans);
  const auto& ptrStmStatus = m_ptrCollection->Get<CRawDataStreamStatus>();
  // Widened before the addition, so that the sum of the two counters cannot wrap at 32 bits.
  const uint64_t spectrumCount = uint64_t{ptrStmStatus->GetTotalSpectrum(SpectrumDataType_Centroid)} +
                                 ptrStmStatus->GetTotalSpectrum(SpectrumDataType_Profile);
  // Limits all gaps together. After 10 spectra, scan_no - 1 may reach 10 * 64 + 1048576 = 1049216.
  // Before the first spectrum just the fixed allowance counts.
  ZERN_CHECK_ARG(setData.scan_no - 1 <= spectrumCount * kMaxScansPerSpectrum + kMaxMissingScans);

  // The streams would refuse these two only after those before them have been written.
  const auto ptrStmSpectrumIdx = m_ptrCollection->GetSpectrumIndexStreamObject(eSpectrumDataType);
  // Scan numbers must rise within an event, so the same scan cannot be added twice. The index
  // belongs to one data type, which lets a centroid and a profile spectrum of the same scan both
  // pass.
  ZERN_CHECK_ARG(setData.scan_no > ptrStmSpectrumIdx->GetLastAddedScanNo(setData.event_no));
  const auto& ptrStmCentroidSumTIC = m_ptrCollection->Get<CRawDataStreamCentroidSumTIC>();
  // Profiles are exempt because they add nothing to the summed TIC. A centroid spectrum is refused
  // when that stream reports its loop as skipped.
  ZERN_CHECK_INVARIANT(setData.is_profile_data || !ptrStmCentroidSumTIC->WasLoopSkipped(setData.loop_no));
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToStatus(const StreamSettingData& setData,
                                                     ZERNSpectrumDataType eSpectrumDataType) {
  // The scan number goes in counted from 1, unlike in the spectrum index. Repeat, polarity and
  // modes are facts of the event that the chromatograms later ask the status stream for.
  const StatusData statusData = {.segmentNo = setData.segment_no,
                                 .eventNo = setData.event_no,
                                 .retentionTime = setData.rt_time,
                                 .scanNo = setData.scan_no,
                                 .repeat = setData.repeat,
                                 .polarity = setData.polarity,
                                 .acq_mode = setData.acq_mode,
                                 .ion_mode = setData.ion_mode,
                                 .auto_msms_event = setData.auto_msms_event};
  CHECK_STEP(m_ptrCollection->Get<CRawDataStreamStatus>()->AddStatusData(statusData, eSpectrumDataType));
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToRetentionTime(uint32_t& indexNo, const StreamSettingData& setData,
                                                            ZERNSpectrumDataType eSpectrumDataType) {
  const auto& ptrStmRetTime = m_ptrCollection->Get<CRawDataStreamRetentionTime>();
  CHECK_STEP(ptrStmRetTime->AddRetentionTime(setData.scan_no, setData.rt_time, eSpectrumDataType));
  // The number can be looked up only now, after the scan has been added.
  indexNo = ptrStmRetTime->GetIndexNo(setData.scan_no, eSpectrumDataType);
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToSpectrumIndex(const StreamSettingData& setData, uint32_t indexNo,
                                                            uint64_t seekPos, ZERNSpectrumDataType eSpectrumDataType) {
  // The index counts loops and scans from 0, so the first scan of the first loop is stored as 0
  // and 0. The earlier checks for values above 0 keep both subtractions from wrapping and make the
  // cast of the event number lossless.
  const ScanIndex scanIndex = {.seek_pos = seekPos,
                               .loop_no = setData.loop_no - 1,
                               .scan_no = setData.scan_no - 1,
                               .event_no = static_cast<uint16_t>(setData.event_no)};
  CHECK_STEP(m_ptrCollection->GetSpectrumIndexStreamObject(eSpectrumDataType)->AddSpectrumIndex(indexNo, scanIndex));
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToSpectrumData(uint64_t& seekPos, const StreamSettingData& setData,
                                                           IStream* pDataStream,
                                                           ZERNSpectrumDataType eSpectrumDataType) {
  // The head mixes two ways of counting: loop_no stays as it is, from 1, while scan_index starts
  // at 0. The two must not be compared with the index entry without regard to that.
  const CZERNRawDHead rawHead({.loop_no = setData.loop_no,
                               .retention_time_msec = setData.rt_time.value(),
                               .base_peak_tof = setData.base_peak_tof.value(),
                               .base_peak_intensity = setData.base_peak_intensity,
                               .scan_index = setData.scan_no - 1,
                               .data_size = static_cast<uint32_t>(setData.spec_stream_data.size()),
                               .event_no = static_cast<uint16_t>(setData.event_no),
                               .acq_mode = setData.acq_mode,
                               .ion_mode = setData.ion_mode,
                               .compress_mode = setData.compress_mode,
                               .data_type_size = setData.datatype_size,
                               .saturated = setData.saturated,
                               .first_quantity = setData.raw_head_value_40,
                               .second_quantity = setData.raw_head_value_44,
                               .start_tof_profile = setData.start_tof_profile,
                               .end_tof_profile = setData.end_tof_profile,
                               .extended_value = setData.extended_value});
  const auto ptrStmSpectrumData = m_ptrCollection->GetSpectrumDataStreamObject(eSpectrumDataType);
  // The size before the append is the offset at which the new block begins: a stream of 4096 bytes
  // gives seekPos 4096. Asked after the append, it would point behind the block.
  CHECK_STEP(ptrStmSpectrumData->GetStreamSizeInStream(seekPos, pDataStream));
  CHECK_STEP(ptrStmSpectrumData->AddSpectrumData(rawHead, setData.spec_stream_data, pDataStream));
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToTIC(const StreamSettingData& setData, uint32_t indexNo,
                                                  ZERNSpectrumDataType eSpectrumDataType) {
  // Stored unscaled. GetTIC scales the value when it is read, from the repeat of the event to the
  // one that the query wants.
  CHECK_STEP(m_ptrCollection->GetTICStreamObject(eSpectrumDataType)->AddIntensity(indexNo, setData.tic));
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToBPC(const StreamSettingData& setData, uint32_t indexNo,
                                                  ZERNSpectrumDataType eSpectrumDataType) {
  // The same two values stand in the block head. Keeping them here lets GetBPC take the intensity
  // without going through the peaks, as long as no mass range is given.
  const BPCInfo info = {.tof = setData.base_peak_tof, .intensity = static_cast<uint32_t>(setData.base_peak_intensity)};
  CHECK_STEP(m_ptrCollection->GetBPCStreamObject(eSpectrumDataType)->AddBPCData(indexNo, info));
  return S_OK;
}

// Brings the TIC to the one repeat time that the stream has for its entries, so that events with
// different repeats can stand side by side. GetSumTIC relies on this when it scales all entries
// from that single repeat. With equal repeats the TIC goes in unchanged.
HRESULT CRawDataStreamController::AddAcqDataToCentroidSumTIC(const StreamSettingData& setData, IStream* pSumTICStream) {
  const auto& ptrStmCentroidSumTIC = m_ptrCollection->Get<CRawDataStreamCentroidSumTIC>();
  SumTICInfo info = {
      .time_msec = ZERN::Msec(setData.loop_time).value(), .loop_no = setData.loop_no, .tic = setData.tic};
  // Only a TIC that has to be scaled is limited to 31 bits.
  if (const uint32_t headerRepeat = ptrStmCentroidSumTIC->GetSumTICRepeatTime(); headerRepeat != setData.repeat)
    info.tic = ZERN::CIntensityScaler(setData.tic, headerRepeat, setData.repeat).ToIntensityData().GetValue();
  CHECK_STEP(ptrStmCentroidSumTIC->SetTICData(pSumTICStream, info));
  return S_OK;
}

HRESULT CRawDataStreamController::AddAcqDataToDDA(const StreamSettingData& setData,
                                                  const std::shared_ptr<CZERNDDAResultProgressData>& ptrDDAData,
                                                  ZERNSpectrumDataType eSpectrumDataType) {
  const auto& ptrStmDDA = m_ptrCollection->Get<CRawDataStreamDDA>();
  // The loop number is passed counted from 1, as in the block head and not as in the index.
  CHECK_STEP(ptrStmDDA->AddScanDataToDDASearchResult(setData.loop_no, ptrDDAData, eSpectrumDataType));
  return S_OK;
}
