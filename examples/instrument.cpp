/*
 * Simulates the instrument and packs what it measures into firmware blocks. Abundances over time
 * become peaks, and head, data record and points are joined into bytes. Instrument keeps the
 * clock, the scan counter and the last selected compound, so scans have to be made in the order in
 * which they are measured. Heads are passed to the block builders by value, which lets one survey
 * head serve a centroid and a profile block with separate totals.
 */
#include "instrument.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "firmware/acqdataviews.h"
#include "firmware/zerndeviceacquisitiondata.h"
#include "spectrum/zernprofiledatafwcreator.h"

using namespace ZERN::FW;

namespace Demo {
namespace {

using Peaks = std::vector<TS_CentroidPeak>;

constexpr uint32_t kRepeat = 100;
// A loop has at most five scans, 750 ms in all, which fits into its second.
constexpr uint32_t kScanMsec = 150;
constexpr uint64_t kSelectionThreshold = 20'000;

// A bell curve with its full height at distance 0. A height of 80,000 gives 48,522 at one width
// and rounds to 0 at five.
uint64_t Bell(double height, double distanceInWidths) {
  return std::llround(height * std::exp(-distanceInWidths * distanceInWidths / 2));
}

// Loops last a second, so the loop number is the time. apex_sec makes the subtraction
// floating-point, so loops before the apex come out negative instead of wrapping.
uint64_t Abundance(const Compound& compound, uint32_t loop) {
  return Bell(compound.height, (loop - compound.apex_sec) / 3);
}

Peaks SurveyPeaks(uint32_t loop) {
  constexpr double kIsotopeDistance = 1.0034;
  Peaks peaks = {{900, TofOf(149.0233)}};  // a steady background ion
  for (const Compound& compound : kCompounds) {
    peaks.push_back({Abundance(compound, loop), TofOf(compound.mz)});
    peaks.push_back({Abundance(compound, loop) / 5, TofOf(compound.mz + kIsotopeDistance)});
  }
  // Compounds far from their apex have rounded to zero and drop out. The background ion stays, so
  // a survey is never empty.
  std::erase_if(peaks, [](const TS_CentroidPeak& peak) { return peak.intensity == 0; });
  return peaks;
}

// A zero intensity is kept here, so an MRM scan has its one point throughout the run.
Peaks Fragments(const Compound& compound, uint32_t loop) {
  return {{Abundance(compound, loop) / 4, TofOf(compound.product_mz)}};
}

Block Join(bool isProfile, std::initializer_list<ZERN::ByteSpan> pieces) {
  Block block = {isProfile, {}};
  for (const ZERN::ByteSpan piece : pieces) block.bytes.insert(block.bytes.end(), piece.begin(), piece.end());
  return block;
}

void Summarise(TS_SpectraDataHead& head, const TS_CentroidPeak& point) {
  head.tic += point.intensity;
  // On a tie the earlier point stays the base peak.
  if (point.intensity <= head.base_peak_intensity) return;
  head.base_peak_intensity = point.intensity;
  head.base_peak_tof = point.tof;
}

Block CentroidBlock(TS_SpectraDataHead head, const Peaks& peaks) {
  for (const TS_CentroidPeak& peak : peaks) Summarise(head, peak);
  const TS_CentroidData data = {kRepeat, static_cast<uint32_t>(peaks.size())};
  return Join(false, {ZERN::RecordBytes(head), ZERN::RecordBytes(data), ZERN::ArrayBytes(peaks)});
}

/// To keep the file small, the digitizer records only the 2048 samples around the first compound.
Block ProfileBlock(TS_SpectraDataHead head, const Peaks& peaks) {
  constexpr uint32_t kSampleCount = 2048;
  constexpr int64_t kSampleTof = ZERN::kProfileBaseInterval.value();
  constexpr int64_t kTickTof = 512 * kSampleTof;
  head.data_type = TS_SpectraDataHead::kProfileDataType;
  // Rounded down and then one tick earlier, so the peak lies between one and two ticks into a
  // window of four.
  head.profile_start_102_4nsec = static_cast<uint32_t>(TofOf(kCompounds[0].mz) / kTickTof - 1);
  head.profile_end_102_4nsec = head.profile_start_102_4nsec + kSampleCount / 512;

  std::vector<uint16_t> samples;
  for (int64_t tof = head.profile_start_102_4nsec * kTickTof; samples.size() < kSampleCount; tof += kSampleTof) {
    uint64_t sample = 0;
    for (const TS_CentroidPeak& peak : peaks)
      sample += Bell(static_cast<double>(peak.intensity) / 5, static_cast<double>(tof - peak.tof) / (2 * kSampleTof));
    // The sum fits 16 bits: the first compound, at its apex, gives 80,000 / 5 = 16,000.
    samples.push_back(static_cast<uint16_t>(sample));
    Summarise(head, {sample, tof});
  }
  // The block header is left at zero, but its bytes count in the length that the data record
  // gives.
  const std::vector<uint8_t> header(ZERN::GetProfileBlockHeaderSize(kSampleCount));
  const TS_ProfileData data = {kRepeat, static_cast<uint32_t>(header.size() + ZERN::ArrayBytes(samples).size())};
  return Join(true, {ZERN::RecordBytes(head), ZERN::RecordBytes(data), header, ZERN::ArrayBytes(samples)});
}

class Instrument {
 public:
  void MeasureLoop(std::vector<Block>& blocks) {
    ++m_loop;
    // Restarts the clock at the full second, however many scans the last loop had. Loop 11 has its
    // five scans at 11,000, 11,150 and so on to 11,600.
    m_timeMsec = m_loop * 1000;
    TS_SpectraDataHead head = NextScan(kSurveyEvent, SPEC_ACQ_MODE_TOF_MS);
    head.auto_msms_event = 2;  // a survey scan
    blocks.push_back(CentroidBlock(head, SurveyPeaks(m_loop)));
    blocks.push_back(ProfileBlock(head, SurveyPeaks(m_loop)));

    const Compound& strongest =
        *std::ranges::max_element(kCompounds, {}, [this](const Compound& c) { return Abundance(c, m_loop); });
    // The first compound passes in loops 11 to 19: four seconds from its apex it still has 32,889,
    // five seconds away only 19,948.
    if (Abundance(strongest, m_loop) >= kSelectionThreshold)
      blocks.push_back(CentroidBlock(NextDependentScan(strongest), Fragments(strongest, m_loop)));

    uint16_t event = kMRMEvent;
    for (const Compound& compound : kCompounds)
      blocks.push_back(CentroidBlock(NextScan(event++, SPEC_ACQ_MODE_MRM), Fragments(compound, m_loop)));
  }

 private:
  // To be called once for each scan, in order: it uses up a scan number and moves the clock on by
  // 150 ms, while the head gets the time from before.
  TS_SpectraDataHead NextScan(uint16_t event, uint32_t mode) {
    TS_SpectraDataHead head{};
    head.loop_no = m_loop;
    head.loop_time_msec = m_loop * 1000;
    head.retention_time_msec = std::exchange(m_timeMsec, m_timeMsec + kScanMsec);
    head.event_no = event;
    head.scan_counter = m_scanCounter++;
    head.ulAcqMode = mode;
    head.auto_msms_event = 1;  // not part of data-dependent acquisition
    return head;
  }

  TS_SpectraDataHead NextDependentScan(const Compound& precursor) {
    // Counts selections of the same compound in a row: 1 to 9 for the first, then from 1 again for
    // the second. They are compared by address, so the argument must be an element of kCompounds,
    // not a copy.
    m_progressCount = std::exchange(m_pSelected, &precursor) == &precursor ? m_progressCount + 1 : 1;
    TS_SpectraDataHead head = NextScan(kDependentEvent, SPEC_ACQ_MODE_MS_MS);
    head.auto_msms_event = IZERNDeviceAcquisitionData::kAutoMsmsDependent;
    head.dda_selection = 1 | 1 << 1 | 3 << 9;  // mono-isotopic, singly charged, selected by its intensity
    head.progress_count = m_progressCount;
    head.precursor_nmz[0] = NmzOf(precursor.mz);
    head.precursor_intensities[0] = Abundance(precursor, m_loop);
    return head;
  }

  uint32_t m_loop = 0;
  uint32_t m_timeMsec = 0;
  uint32_t m_scanCounter = 0;
  const Compound* m_pSelected = nullptr;
  uint32_t m_progressCount = 0;
};

}  // namespace

// Rounds because a decimal such as 195.0877 has no exact double, and truncating could lose a unit.
int64_t NmzOf(double mz) { return std::llround(mz * 1e9); }

int64_t TofOf(double mz) {
  constexpr double kTofPerNanosecond = 10 * 0x1p31;
  // An m/z of 100 takes 2000 * 10 + 100 = 20,100 ns, or 431,644,213,248,000 units.
  return std::llround((2000 * std::sqrt(mz) + 100) * kTofPerNanosecond);
}

std::vector<Block> MeasureRun() {
  Instrument instrument;
  std::vector<Block> blocks;
  for (uint32_t loop = 0; loop < kLoopCount; ++loop) instrument.MeasureLoop(blocks);
  return blocks;
}

}  // namespace Demo
