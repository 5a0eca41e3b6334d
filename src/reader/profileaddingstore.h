#pragma once

#include "reader/tofcorrection.h"
#include "spectrum/profilespectrumaccumulator.h"
#include "spectrum/zernprofiledatastore.h"

namespace ZERN {

/// Corrects the points of one profile and adds them to an accumulator while they are decoded, a piece at a time. A
/// whole profile would not stay in the processor's cache. The accumulator must outlive it, and a failed decoding leaves
/// a part of the profile in it.
class ProfileAddingStore final : public IZERNProfileDataStore {
 public:
  ProfileAddingStore(ProfileSpectrumAccumulator& accumulator, const MassCorrection::TofCorrection& correction)
      : m_accumulator(accumulator), m_correction(correction) {}

  HRESULT Allocate(uint32_t dataPoint) override;
  void Clear() override { m_count = 0; }
  HRESULT AddData(Tof tof, int32_t intensity) override;
  void AddSamples(ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) override;
  HRESULT UpdateLastTOF(Tof tof) override;
  /// Counts only the points that are still held.
  uint32_t GetSettedDataPoint() const override { return m_count; }

  /// Adds the points that are still held, once the profile is decoded.
  void Finish();

 private:
  /// Gives the room for new points. The last one can no longer move then, so a full piece is passed on first.
  RawTofSpectrumPoint* Extend(uint32_t count);
  std::span<RawTofSpectrumPoint> CorrectPiece();

  ProfileSpectrumAccumulator& m_accumulator;
  MassCorrection::TofCorrection m_correction;
  RawTofSpectrum m_room;  // never shrinks, so that no point is cleared before it is written
  uint32_t m_count = 0;   // the points of the piece, at the start of m_room
};

}  // namespace ZERN
