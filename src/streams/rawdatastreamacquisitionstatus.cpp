/*
 * Keeps the status samples of a run in memory and answers queries for the curves drawn from them.
 * Load converts the stored records to the current layout and passes each to Keep, which also
 * enters it in the divisions for all records and for its polarities. New samples are appended to
 * the stream at once, and are kept in memory only when the object already holds data. Queries turn
 * data indices that count from 1 into vector positions, and a kind into a field of the record.
 */
#include "streams/rawdatastreamacquisitionstatus.h"

#include "firmware/acqstatusview.h"
#include "streams/rawdatastreamstatus.h"

namespace helper = COMHelper::IStreamHelper;

namespace {

// Format versions 0 to 63 use layout 1, and later ones layout 2. As the first threshold is 0, the
// layout is at least 1, which Load needs when it indexes kVersions with structVer - 1.
constexpr uint16_t kThresholds[] = {0, 64};
// The older layout lacks the last three values, 12 bytes. They stay zero after reading, so kinds
// 34 to 36 give 0 for such records, and no converter is needed.
constexpr CRawDataStream::VersionInfo<AcqStatusRecord> kVersions[] = {{144}, {sizeof(AcqStatusRecord)}};

constexpr char kHasDivisions[] = "kind != ZERN_ACQUISITIONSTATUS_KIND_NONE && kind < m_vectorStatusCurvePosInfo.size()";

constexpr int32_t kStateKind = 15;
constexpr int32_t kFirstPairKind = 16;
constexpr int32_t kPairCount = ZERN::FW::TS_AcqStatusData::kPairCount;

/// The polarity to which a kind belongs, if it belongs to one.
std::optional<int> PolarityOfKind(int32_t kind) {
  if (kind < kFirstPairKind || kind >= kFirstPairKind + 2 * kPairCount) return std::nullopt;
  // With six pairs, kind 23 gives (23 - 16) / 6 = 1, which is negative polarity.
  return (kind - kFirstPairKind) / kPairCount;
}

/// A curve shows the firmware's states 2 to 6 as 1 to 5, and every other as 6.
uint32_t StateOfCode(uint32_t code) { return code >= 2 && code <= 6 ? code - 1 : 6; }

// The kind must be from 1 to 36, which the caller checks. Kinds 15 and 16 to 27 have to be dealt
// with first, since the array choices below only fit the kinds that remain. Kind 23 reads
// pairs[1][1], and kind 30 reads kinds_28_to_36[2].
uint32_t ValueOfKind(const AcqStatusRecord& record, int32_t kind) {
  if (kind == kStateKind) return StateOfCode(record.state_code);
  if (const auto polarity = PolarityOfKind(kind)) return record.pairs[(kind - kFirstPairKind) % kPairCount][*polarity];
  if (kind <= 4) return record.kinds_1_to_4[kind - 1];
  return kind <= 14 ? record.kinds_5_to_14[kind - 5] : record.kinds_28_to_36[kind - 28];
}

}  // namespace

AcqStatusRecord AcqStatusRecord::FromFirmware(const CZERNRORefAcqStatusData& acqStatusData) {
  const auto copyWords = [&](std::span<uint32_t> values, std::initializer_list<uint32_t> words) {
    std::ranges::transform(words, values.begin(), [&](uint32_t word) { return acqStatusData.GetValue(word); });
  };
  AcqStatusRecord record;
  record.retention_time_msec = acqStatusData.GetRetentionTime().value();
  // The order of the word numbers decides which kind gets which value: kind 4 comes from word 13,
  // and kind 5, the first of the next array, from word 11.
  copyWords(record.kinds_1_to_4, {3, 4, 5, 13});
  copyWords(record.kinds_5_to_14, {11, 12, 18, 19, 20, 21, 22, 23, 24, 25});
  copyWords(record.kinds_28_to_36, {6, 7, 8, 9, 10, 14, 15, 16, 17});
  // The bit positions equal the polarity numbers, on which the shift in IsValidPolarity relies.
  // Both bits can be set, or neither.
  record.polarity_flags = (acqStatusData.IsPositive() ? 1 : 0) | (acqStatusData.IsNegative() ? 2 : 0);
  for (int32_t pair = 0; pair < kPairCount; ++pair)
    for (const uint32_t element : {0, 1}) record.pairs[pair][element] = acqStatusData.GetPairValue(pair, element);
  record.state_code = acqStatusData.GetStateCode();
  return record;
}

HRESULT CRawDataStreamAcquisitionStatus::Load(IStream* ptrIStream,
                                              const std::shared_ptr<CRawDataStreamStatus>& ptrStmStatus) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(ptrStmStatus);
  return LoadOnce([&] {
    const uint16_t structVer = GetStructVersion(kThresholds, ptrStmStatus->GetFormatVersion());
    std::vector<uint8_t> bytes;
    ZERN_RETURN_IF_FAILED(Read(bytes, ptrIStream));
    // The division drops a record that is cut short: 300 bytes of the older layout give 2 records,
    // and the last 12 bytes are ignored.
    const auto count = static_cast<uint32_t>(bytes.size() / kVersions[structVer - 1].size);
    const HRESULT hr = Allocate(count);
    // Must follow Allocate, whose ReleaseData clears this flag.
    m_isStoredInOldLayout = structVer < std::size(kVersions);

    ZERN::ByteSpan stored = bytes;
    for (uint32_t i = 0; i < count; ++i) {
      AcqStatusRecord record;
      ZERN_RETURN_IF_FAILED(ReadAccordingVersion(record, structVer, kVersions, stored, i));
      Keep(record);
    }
    // Passes on the S_FALSE of Allocate when there are no records. LoadOnce takes that as success,
    // so an empty stream counts as loaded too.
    return hr;
  });
}

HRESULT CRawDataStreamAcquisitionStatus::Save(IStream* ptrIStream) {
  // Added records are already in the stream, so only the change to the current layout calls for
  // writing. SaveWith takes the same recursive lock again.
  const auto lock = LockStream();
  return m_isStoredInOldLayout ? SaveBytes(ptrIStream, __PRETTY_FUNCTION__, {ZERN::ArrayBytes(m_records)}) : S_OK;
}

HRESULT CRawDataStreamAcquisitionStatus::AddAcquisitionStatus(IStream* ptrIStream, const AcqStatusRecord* pRecord) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(pRecord);

  const auto lock = LockStream();
  const ZERN::ByteSpan bytes = ZERN::RecordBytes(*pRecord);
  // When this fails, the size, the checksum and the kept records all stay as they were.
  ZERN_RETURN_IF_FAILED(helper::Append(*ptrIStream, {bytes}));
  m_addedSize += bytes.size();
  // A record has an even size, so adding up the checksums of single records gives the same sum as
  // one pass over all of them.
  m_addedCheckSum += CalculateCheckSum(bytes);

  // Until the object is loaded it keeps nothing, as the first Load will find the record in the stream.
  if (HoldsData()) Keep(*pRecord);
  return S_OK;
}

uint32_t CRawDataStreamAcquisitionStatus::GetStatusDivisionCount(int32_t kind) const {
  const ZERN::StatusDivisions* pDivisions = FindDivisions(kind);
  // Before loading there are no divisions, so the count is 0 then, as it is for an unknown kind.
  ZERN_CHECK_ARG_OR_AS(kHasDivisions, pDivisions, 0);
  return pDivisions->GetCount();
}

HRESULT CRawDataStreamAcquisitionStatus::GetStatusDivisionPos(StatusCurvePosInfo& posInfo, int32_t kind,
                                                              uint32_t divisionIndex) const {
  ZERN_CHECK_ARG(divisionIndex > 0);
  const ZERN::StatusDivisions* pDivisions = FindDivisions(kind);
  ZERN_CHECK_ARG_AS(kHasDivisions, pDivisions);
  return pDivisions->Get(posInfo, divisionIndex);
}

HRESULT CRawDataStreamAcquisitionStatus::GetStatusData(std::vector<uint32_t>& values, uint32_t first, uint32_t last,
                                                       int32_t kind) const {
  // Clearing comes before the checks, so an unknown kind or a bad range leaves no old values
  // behind. For a kind of one polarity, the records of the other polarity still deliver their
  // values.
  values.clear();
  if (!IsAcquisitionStatusKind(kind)) return S_OK;
  if (!ExistsRange(first, last)) return E_INVALIDARG;
  for (size_t i = first - 1; i < last; ++i) values.push_back(ValueOfKind(m_records[i], kind));
  return S_OK;
}

HRESULT CRawDataStreamAcquisitionStatus::GetAcquisitionStatusRetTime(uint32_t first, uint32_t last,
                                                                     std::vector<int32_t>& retentionTimesMsec) const {
  // Unlike in GetStatusData, the range is checked first, so a bad one leaves the caller's vector
  // unchanged.
  if (!ExistsRange(first, last)) return E_INVALIDARG;
  retentionTimesMsec.clear();
  for (size_t i = first - 1; i < last; ++i)
    retentionTimesMsec.push_back(ZERN::SaturatingCast<int32_t>(m_records[i].retention_time_msec));
  return S_OK;
}

std::optional<ZERN::UMsec> CRawDataStreamAcquisitionStatus::GetAcquisitionStatusRetTimeAt(uint32_t dataIndex) const {
  if (!ExistsAcqStatusData(dataIndex)) return std::nullopt;
  return ZERN::UMsec(m_records[dataIndex - 1].retention_time_msec);
}

std::optional<uint32_t> CRawDataStreamAcquisitionStatus::GetPolarityFlagsAt(uint32_t dataIndex) const {
  if (!ExistsAcqStatusData(dataIndex)) return std::nullopt;
  return m_records[dataIndex - 1].polarity_flags;
}

bool CRawDataStreamAcquisitionStatus::IsValidPolarity(uint32_t dataIndex, uint16_t polarity) const {
  ZERN_CHECK_ARG_OR(ExistsAcqStatusData(dataIndex), false);
  ZERN_CHECK_ARG_OR(::IsValidPolarity(polarity), false);
  // Flags of 2 give true for polarity 1 and false for polarity 0.
  return (m_records[dataIndex - 1].polarity_flags >> polarity & 1) != 0;
}

HRESULT CRawDataStreamAcquisitionStatus::Allocate(uint32_t count) {
  ReleaseData();
  // Only reserves, because Keep appends and takes the new size as the data index.
  m_records.reserve(count);
  return count == 0 ? S_FALSE : S_OK;
}

void CRawDataStreamAcquisitionStatus::ReleaseData() {
  // Assigning a new vector gives the memory back, where clear() would keep the capacity. The
  // divisions go with the records because they are built from their indices.
  m_records = std::vector<AcqStatusRecord>();
  m_isStoredInOldLayout = false;
  m_allDivisions = {};
  m_polarityDivisions = {};
}

// These totals aren't part of ReleaseData, because Load calls that through Allocate, and records
// added before the first Load must still count.
void CRawDataStreamAcquisitionStatus::ResetHeader() {
  m_addedSize = 0;
  m_addedCheckSum = 0;
}

void CRawDataStreamAcquisitionStatus::Keep(const AcqStatusRecord& record) {
  // The record has to be in the vector before IsValidPolarity looks it up by its index. The first
  // record gets index 1. One with both polarity bits enters both polarity divisions, and one with
  // neither enters only m_allDivisions.
  m_records.push_back(record);
  const auto dataIndex = static_cast<uint32_t>(m_records.size());
  m_allDivisions.AddSample(dataIndex);
  for (const uint16_t polarity : {ZERNSpecChromData::Polarity_Positive, ZERNSpecChromData::Polarity_Negative})
    if (IsValidPolarity(dataIndex, polarity)) m_polarityDivisions[polarity].AddSample(dataIndex);
}

const ZERN::StatusDivisions* CRawDataStreamAcquisitionStatus::FindDivisions(int32_t kind) const {
  if (!HoldsData() || !IsAcquisitionStatusKind(kind)) return nullptr;
  const std::optional<int> polarity = PolarityOfKind(kind);
  // The pointer leads into this object, which keeps ownership. Kinds 16 to 27 get the divisions of
  // their polarity, and the others share those of all records.
  return polarity ? &m_polarityDivisions[*polarity] : &m_allDivisions;
}
