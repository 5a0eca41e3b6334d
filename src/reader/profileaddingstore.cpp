#include "reader/profileaddingstore.h"

#include "platform/check.h"
#include "spectrum/zernprofiledatamassspecstore.h"

namespace ZERN {
namespace {

constexpr uint32_t kPointsPerPiece = 1024;

}  // namespace

HRESULT ProfileAddingStore::Allocate(uint32_t dataPoint) {
  ZERN_CHECK_ARG(dataPoint > 0);
  Clear();
  return S_OK;
}

HRESULT ProfileAddingStore::AddData(Tof tof, int32_t intensity) {
  *Extend(1) = RawTofSpectrumPoint(tof, intensity);
  return S_OK;
}

void ProfileAddingStore::AddSamples(ProfileTofAxis::Iterator first, std::span<const int32_t> intensities) {
  const auto count = static_cast<uint32_t>(intensities.size());
  WriteProfileSamples({Extend(count), count}, first, intensities);
}

HRESULT ProfileAddingStore::UpdateLastTOF(Tof tof) {
  ZERN_CHECK_ARG_OR((GetSettedDataPoint() > 0), E_FAIL);
  m_room[m_count - 1].SetTof(tof);
  return S_OK;
}

void ProfileAddingStore::Finish() {
  m_accumulator.Add(CorrectPiece());
  Clear();
}

RawTofSpectrumPoint* ProfileAddingStore::Extend(uint32_t count) {
  if (m_count >= kPointsPerPiece) {
    const RawTofSpectrumPoint last = m_room[m_count - 1];
    m_accumulator.AddLines(CorrectPiece());
    m_room[0] = last;
    m_count = 1;
  }
  m_count += count;
  if (m_room.size() < m_count) m_room.resize(m_count);
  return m_room.data() + (m_count - count);
}

std::span<RawTofSpectrumPoint> ProfileAddingStore::CorrectPiece() {
  const auto piece = std::span(m_room).first(m_count);
  m_correction.Correct(piece);
  return piece;
}

}  // namespace ZERN
