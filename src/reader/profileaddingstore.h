#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "reader/tofcorrection.h"
#include "spectrum/profilespectrumaccumulator.h"
#include "spectrum/zernprofiledatafw.h"
#include "spectrum/zernprofiledatastore.h"

namespace ZERN {

/// Corrects the points of one profile and adds them to an accumulator while they are decoded, a piece at a time. A
/// whole profile would not stay in the processor's cache. It may take only one part of the accumulator, and then asks
/// only for the points around it. The accumulator must outlive it, and a failed decoding leaves a part of the profile
/// in it.
class ProfileAddingStore final : public IZERNProfileDataStore {
 public:
  using Part = ProfileSpectrumAccumulator::Part;

  ProfileAddingStore(ProfileSpectrumAccumulator& accumulator, const MassCorrection::TofCorrection& correction)
      : ProfileAddingStore(accumulator, correction, {0, accumulator.GetSampleCount()}) {}
  ProfileAddingStore(ProfileSpectrumAccumulator& accumulator, const MassCorrection::TofCorrection& correction,
                     Part part);

  HRESULT Allocate(uint32_t dataPoint) override;
  void Clear() override { m_count = 0; }
  HRESULT AddData(Tof tof, int32_t intensity) override;
  void AddSamples(ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) override;
  HRESULT UpdateLastTOF(Tof tof) override;
  /// Counts only the points that are still held.
  uint32_t GetSettedDataPoint() const override { return m_count; }
  bool MayBeginAt(Tof tof) const override;
  bool HasEnough() const override;

  /// Adds the points that are still held, once the profile is decoded.
  void Finish();

 private:
  /// Gives the room for new points. The last one can no longer move then, so a full piece is passed on first.
  RawTofSpectrumPoint* Extend(uint32_t count);
  std::span<RawTofSpectrumPoint> CorrectPiece();

  ProfileSpectrumAccumulator& m_accumulator;
  MassCorrection::TofCorrection m_correction;
  Part m_part;
  Tof m_firstTof;         // of the part's first sample
  Tof m_lastTof;          // of its last
  RawTofSpectrum m_room;  // never shrinks, so that no point is cleared before it is written
  uint32_t m_count = 0;   // the points of the piece, at the start of m_room
};

/// The stored bytes of one profile, the decoder that borrows them, and the correction of its internal standard.
struct StoredProfile {
  std::vector<uint8_t> bytes;
  std::shared_ptr<IZERNProfileDataFW> decoder;
  MassCorrection::TofCorrection correction;
};

/// Adds profiles to an accumulator in the order in which they come, while the caller reads the next ones. The parts of
/// the axis are decoded and added on up to 8 threads, and each sample still gets the very sums of adding the profiles
/// one after the other, whatever the number of threads. At most two batches are held. The caller's thread fills the
/// room; the accumulator is its own again once Finish has returned or the adder is gone.
class ProfileAdder {
 public:
  /// A batch is added once its stored bytes reach `batchBytes`.
  explicit ProfileAdder(ProfileSpectrumAccumulator& accumulator, size_t batchBytes = size_t{4} << 20);
  ProfileAdder(const ProfileAdder&) = delete;
  ProfileAdder& operator=(const ProfileAdder&) = delete;
  /// Waits for the profiles that are being added.
  ~ProfileAdder();

  /// Where the caller reads the next profile.
  StoredProfile& Room();
  /// Takes the profile in the room, once its decoder has passed its checks. They are the only failures of decoding,
  /// and they come from this thread, in the order of the profiles.
  HRESULT Push();
  /// Adds the profiles that are left, and waits for all.
  HRESULT Finish();

 private:
  struct Batch {
    std::vector<StoredProfile> profiles;  // their room is kept for the next batch
    size_t count = 0;
    size_t byteCount = 0;
  };
  class Tasks;

  /// Starts adding the batch that is being filled, and fills the other.
  void Launch();
  void Add(const Batch& batch);

  ProfileSpectrumAccumulator& m_accumulator;
  size_t m_batchBytes;
  std::vector<ProfileSpectrumAccumulator::Part> m_parts;
  std::array<Batch, 2> m_batches;
  size_t m_filling = 0;
  std::atomic<HRESULT> m_failure = S_OK;
  std::unique_ptr<Tasks> m_ptrTasks;
};

}  // namespace ZERN
