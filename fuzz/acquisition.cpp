// An input is a series of blocks, each behind a BlockHead. Whatever the library accepts of them must make a file whose
// size and checksum are right.

#include "fixtures/acquisition.h"

#include "acquisition/zernrealtimeacquisitiondata.h"
#include "firmware/acqstatusview.h"
#include "firmware/tempvaclogviews.h"
#include "fixtures/host/samplemeasurement.h"
#include "readback.h"
#include "spectrum/zernmassspecdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "support/memorystorage.h"
#include "target.h"

namespace ZERN::Fuzz {
namespace {

using Test::Pack;

// The kind byte is taken modulo kKindCount, so every byte selects a block: 6 means 6 % 4 = 2, a
// status.
enum BlockKind : uint8_t { kCentroid, kProfile, kStatus, kLog, kKindCount };

// The fields lie at offsets 0, 1, 2 and 4 and fill 6 bytes without padding. WithHead packs the
// same order by hand and must change along with it.
struct BlockHead {
  uint8_t kind;
  uint8_t intensity_bytes;
  int16_t segment;
  uint16_t size;
};

/// The bytes as the start of a firmware structure.
template <class Struct>
std::unique_ptr<Struct> MakeStruct(ByteSpan block) {
  // The structure starts out value-initialized, so what a short block does not reach keeps its
  // initial value. A longer block is cut off at the size of the structure.
  auto ptrStruct = std::make_unique<Struct>();
  std::copy_n(block.begin(), std::min(block.size(), sizeof(Struct)), WritableRecordBytes(*ptrStruct).begin());
  return ptrStruct;
}

// One run from its start to its check. The constructor starts it and sets the calibration, Add may
// then be called any number of times, and FinishAndReadBack comes last.
class Acquisition {
 public:
  Acquisition() {
    ThrowIfFailed(Test::CreateStreamMap(m_map, m_library, *Test::MakeStorage()));
    ThrowIfFailed(Test::StartAcquisition(m_library, Test::SampleRun()));
    std::vector<PairTofCalibrationTableElement> table;
    for (const auto& [nmz, tof] : Test::CalibrationPoints(ZERN_POLARITY_POSI)) table.emplace_back(Nmz(nmz), Tof(tof));
    ThrowIfFailed(m_library.SetTofCalibrationTable(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_2, table));
    // The same polarity and pulse frequency as the table set just above, for the views that
    // AddSpectrum makes.
    m_extendData.SetData(ZERN_POLARITY_POSI, ZERN_PULSE_FREQUENCY_2);
  }

  // The results of the library's calls are dropped, because it may reject a block; the run then
  // goes on with the next one.
  void Add(const BlockHead& head, ByteSpan block) {
    switch (head.kind % kKindCount) {
      case kCentroid:
        return AddSpectrum(Test::MakeCentroidData(block, head.intensity_bytes), head.segment);
      case kProfile:
        return AddSpectrum(Test::MakeProfileData(block, head.intensity_bytes), head.segment);
      case kStatus:
        // The view is built on a bare pointer into a temporary structure, which lives until the
        // call has returned.
        m_library.AddAcquisitionStatus(CZERNRORefAcqStatusData(MakeStruct<FW::TS_AcqStatusData>(block).get()), m_map);
        return;
      default:
        // One structure serves both logs, so a single block feeds the temperature and the vacuum
        // log.
        const auto ptrLog = MakeStruct<FW::TS_TempVacLogData>(block);
        m_library.SetTemperatureLog(CZERNRORefTempVacLogData(ptrLog.get()));
        m_library.SetVacuumLog(CZERNRORefTempVacLogData(ptrLog.get()));
    }
  }

  void FinishAndReadBack() {
    Require(SUCCEEDED(Test::FinishAcquisition(m_library, m_map)), "the run cannot be finished");

    // A fresh library knows nothing of the run but what the streams say.
    CZERNRawDataLibMain reader;
    // Each pair starts out unequal, so calls that fail and leave their results untouched cannot
    // pass the comparison below.
    uint64_t size = 0, savedSize = 1;
    uint16_t checkSum = 0, savedCheckSum = 1;
    reader.CalculateAllStreamSize(size, m_map);
    reader.GetSavedStreamSize(savedSize, m_map);
    reader.CalculateAllStreamCheckSum(checkSum, m_map);
    reader.GetSavedCheckSum(savedCheckSum, m_map);
    Require(size == savedSize && checkSum == savedCheckSum, "the saved size or checksum is wrong");

    static const Test::TestMeasurement kSample = Test::SampleMeasurement();
    // The acquired streams replace those of the same name in a copy of the sample. Its tuning, its
    // settings and its other raw streams stay, which makes the measurement complete enough to
    // read.
    Test::TestMeasurement measurement = kSample;
    for (const auto& [name, ptrStream] : m_map) measurement.raw[name] = Test::ContentOf(*ptrStream);
    ReadEverything(measurement);
  }

 private:
  void AddSpectrum(const Test::AcquisitionDataPtr& ptrData, int16_t segmentNo) {
    m_library.AddAcquisitionData(ptrData, segmentNo, m_map);

    RealtimeAcquisitionDataPtr ptrView;
    // S_FALSE ends it here too, so the view is used only after a full success. The values read
    // below do not matter, only that reading them works.
    if (m_library.MakeSWAcquisitionData(ptrView, ptrData, segmentNo, m_extendData) != S_OK) return;
    CZERNMassSpecData spectrum;
    uint64_t sum = 0;
    ptrView->GetSpectrumData(spectrum);
    ptrView->GetIntensityMC(sum, Tof(0), Tof(INT64_MAX));
    ptrView->GetIntensityMCForMRM(sum, 2);
    ptrView->GetTIC();
  }

  CZERNRawDataLibMain m_library;
  // Filled through m_library during the run, then read by a separate library.
  MapStreamInfo m_map;
  CZERNSpectrumExtendData m_extendData;
};

// Each round uses up at least the 6 bytes of a head, so the loop ends. A shorter rest is ignored.
void Run(ByteSpan input) {
  Acquisition acquisition;
  while (input.size() >= sizeof(BlockHead)) {
    const auto head = LoadRecord<BlockHead>(input.data());
    input = input.subspan(sizeof head);
    // The last block may promise more than is left: a size of 500 with 20 bytes to go gives a
    // block of 20.
    const ByteSpan block = input.first(std::min<size_t>(head.size, input.size()));
    acquisition.Add(head, block);
    input = input.subspan(block.size());
  }
  acquisition.FinishAndReadBack();
}

// The size field has 16 bits, so a block may have at most 65535 bytes.
Bytes WithHead(BlockKind kind, const Bytes& block, int16_t segmentNo = 1) {
  return Pack(uint8_t{kind}, static_cast<uint8_t>(kind == kProfile ? 2 : 4), segmentNo,
              static_cast<uint16_t>(block.size()), block);
}

/// The sample run up to each of its spectra, and the reports of the instrument.
std::vector<Bytes> MakeSeeds() {
  std::vector<Bytes> seeds = {Pack(WithHead(kStatus, Bytes(160, 1)), WithHead(kStatus, Bytes(160, 2)),
                                   WithHead(kLog, Pack(2, 5, Bytes(8), Bytes(2 * sizeof(FW::TS_TempVacLogUnit), 1))))};
  // Never cleared between scans, so the seeds hold one block, then two, then three.
  Bytes run;
  for (const Test::FirmwareScan& scan : Test::FirmwareScansOf(Test::SampleRun())) {
    Test::Append(run, WithHead(scan.profile ? kProfile : kCentroid, Test::FirmwareBlock(scan), scan.segment));
    seeds.push_back(run);
  }
  return seeds;
}

}  // namespace

const Target kAcquisition = {"acquisition", Run, MakeSeeds};

}  // namespace ZERN::Fuzz
