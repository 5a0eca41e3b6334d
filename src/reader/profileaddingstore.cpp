/*
 * Decodes profiles and adds their corrected points to an accumulator, with the axis split into
 * parts that run in parallel. The caller repeats Room and Push, then calls Finish. Push runs the
 * decoder's checks at once and launches the batch when it is large enough, while the other batch
 * is filled. Every part decodes all profiles of a batch in order, and batches never overlap in
 * time, so each part receives the profiles in the order of their pushes.
 */
#include "reader/profileaddingstore.h"

#include <algorithm>

#include <tbb/blocked_range.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include "platform/check.h"
#include "spectrum/zernprofiledatamassspecstore.h"

namespace ZERN {
namespace {

constexpr uint32_t kPointsPerPiece = 1024;

constexpr int kMostThreads = 8;
// The parts of the axis: several for each thread, so that a slow thread does not hold the others up, but not so small
// that finding where a part begins costs much. The sums do not depend on them.
constexpr int64_t kPartsPerThread = 4;
constexpr int64_t kLeastPartSamples = 16384;

/// Within the limit that the process may have set.
int CountThreads() {
  return static_cast<int>(
      std::min<size_t>(kMostThreads, tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism)));
}

std::vector<ProfileSpectrumAccumulator::Part> SplitIntoParts(int64_t sampleCount, int threadCount) {
  const int64_t partCount = threadCount > 1 ? kPartsPerThread * threadCount : 1;
  // With 8 threads, 1,000,000 samples give 32 parts of 31,250. For 100,000 samples the even share
  // of 3,125 is raised to 16,384, which gives 7 parts, the last one shorter. No samples give no
  // parts.
  const int64_t partSamples = std::max(kLeastPartSamples, (sampleCount + partCount - 1) / partCount);
  std::vector<ProfileSpectrumAccumulator::Part> parts;
  for (int64_t first = 0; first < sampleCount; first += partSamples)
    parts.push_back({first, std::min(first + partSamples, sampleCount)});
  return parts;
}

}  // namespace

ProfileAddingStore::ProfileAddingStore(ProfileSpectrumAccumulator& accumulator,
                                       const MassCorrection::TofCorrection& correction, Part part)
    : m_accumulator(accumulator), m_correction(correction), m_part(part) {
  // The part is cut to the axis. If nothing is left, the two times stay unset, and MayBeginAt and
  // HasEnough test for an empty part before they read them.
  m_part.first = std::max<int64_t>(m_part.first, 0);
  m_part.end = std::min(m_part.end, accumulator.GetSampleCount());
  if (m_part.first < m_part.end) {
    m_firstTof = *ProfileTofAxis::Iterator(accumulator.GetAxis(), m_part.first);
    m_lastTof = *ProfileTofAxis::Iterator(accumulator.GetAxis(), m_part.end - 1);
  }
}

// Reserves nothing for the count, since the points pass through in pieces.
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

// Moves the last held point, which is still uncorrected because Extend holds it back when it
// passes a piece on.
HRESULT ProfileAddingStore::UpdateLastTOF(Tof tof) {
  ZERN_CHECK_ARG_OR((GetSettedDataPoint() > 0), E_FAIL);
  m_room[m_count - 1].SetTof(tof);
  return S_OK;
}

// The corrected time is compared, as that is where the point will lie on the axis. Decoding may
// begin at or before the part's first sample, but not after it.
bool ProfileAddingStore::MayBeginAt(Tof tof) const {
  return m_part.first < m_part.end && m_correction.Correct(tof) <= m_firstTof;
}

bool ProfileAddingStore::HasEnough() const {
  // The line into a later point starts beyond the last sample.
  return m_part.first >= m_part.end || (m_count > 0 && m_correction.Correct(m_room[m_count - 1].GetTof()) > m_lastTof);
}

void ProfileAddingStore::Finish() {
  m_accumulator.Add(CorrectPiece(), m_part);
  Clear();
}

RawTofSpectrumPoint* ProfileAddingStore::Extend(uint32_t count) {
  if (m_count >= kPointsPerPiece) {
    // Copied before CorrectPiece changes the points in place, or it would be corrected twice. It
    // ends this piece and begins the next, so the line between them is not lost. With 1024 points
    // held, Extend(1) passes them on, keeps this one at index 0 and returns index 1.
    const RawTofSpectrumPoint last = m_room[m_count - 1];
    m_accumulator.AddLines(CorrectPiece(), m_part);
    m_room[0] = last;
    m_count = 1;
  }
  m_count += count;
  // Fewer than 1024 points are held before `count` is added, so requests of up to 1024 fit in the
  // first 2048. A larger one may move the room, so a returned pointer is good only until the next
  // call.
  if (m_room.size() < m_count) m_room.resize(std::max<size_t>(m_count, size_t{2} * kPointsPerPiece));
  return m_room.data() + (m_count - count);
}

std::span<RawTofSpectrumPoint> ProfileAddingStore::CorrectPiece() {
  const auto piece = std::span(m_room).first(m_count);
  m_correction.Correct(piece);
  return piece;
}

class ProfileAdder::Tasks {
 public:
  explicit Tasks(int threadCount) : m_arena(threadCount) {}

  template <class Task>
  void Run(Task task) {
    m_arena.execute([&] { m_group.run(std::move(task)); });
  }
  void Wait() {
    // Waiting inside the arena lets the calling thread help with the work. An exception from a
    // task is rethrown here.
    m_arena.execute([&] { m_group.wait(); });
  }

 private:
  tbb::task_arena m_arena;
  tbb::task_group m_group;
};

ProfileAdder::ProfileAdder(ProfileSpectrumAccumulator& accumulator, size_t batchBytes)
    : m_accumulator(accumulator), m_batchBytes(batchBytes) {
  const int threadCount = CountThreads();
  m_parts = SplitIntoParts(accumulator.GetSampleCount(), threadCount);
  m_ptrTasks = std::make_unique<Tasks>(threadCount);
}

ProfileAdder::~ProfileAdder() {
  try {
    // A running task still uses the batches and parts, so they must not be destroyed before it
    // ends.
    m_ptrTasks->Wait();
  } catch (...) {
    // The caller is already leaving with a failure, or has had this one from Finish.
  }
}

StoredProfile& ProfileAdder::Room() {
  Batch& batch = m_batches[m_filling];
  // Entries of earlier batches are reused along with their buffers. Until Push counts the profile,
  // further calls return the same entry.
  if (batch.profiles.size() == batch.count) batch.profiles.emplace_back();
  return batch.profiles[batch.count];
}

HRESULT ProfileAdder::Push() {
  Batch& batch = m_batches[m_filling];
  StoredProfile& profile = batch.profiles.at(batch.count);
  ZERN_CHECK_INVARIANT_PTR(profile.decoder);
  // An empty part takes no point, so this runs only the checks.
  ProfileAddingStore checks(m_accumulator, profile.correction, {});
  ZERN_TRY_AS("hr", profile.decoder->GetProfileData(checks));

  // Counted only after the checks, so the next Room hands out a rejected profile's entry again.
  ++batch.count;
  batch.byteCount += profile.bytes.size();
  // At the default of 4 MiB, profiles of 1.5 MiB are launched after the third.
  if (batch.byteCount >= m_batchBytes) Launch();
  return S_OK;
}

HRESULT ProfileAdder::Finish() {
  if (m_batches[m_filling].count > 0) Launch();
  m_ptrTasks->Wait();
  // Read after the wait, when no task can still set it.
  return m_failure;
}

void ProfileAdder::Launch() {
  // The other batch is the room for the next profiles.
  m_ptrTasks->Wait();
  // The reference is bound to the current batch here, so switching m_filling below does not affect
  // the task.
  m_ptrTasks->Run([this, &batch = m_batches[m_filling]] { Add(batch); });
  m_filling = 1 - m_filling;
  m_batches[m_filling].count = 0;
  m_batches[m_filling].byteCount = 0;
}

void ProfileAdder::Add(const Batch& batch) {
  const auto profiles = std::span(batch.profiles).first(batch.count);
  const auto addToPart = [&](const tbb::blocked_range<size_t>& range) {
    for (size_t i = range.begin(); i < range.end(); ++i) {
      for (const StoredProfile& profile : profiles) {
        // Each part needs its own store and its own decoding of the profile, so the threads share
        // no points.
        ProfileAddingStore store(m_accumulator, profile.correction, m_parts[i]);
        if (const HRESULT hr = profile.decoder->GetProfileData(store); FAILED(hr)) {
          m_failure = hr;
          return;
        }
        store.Finish();
      }
    }
  };
  // Grain size 1 with the simple partitioner hands out parts singly, so a thread that finishes
  // early can take another.
  tbb::parallel_for(tbb::blocked_range<size_t>(0, m_parts.size(), 1), addToPart, tbb::simple_partitioner());
}

}  // namespace ZERN
