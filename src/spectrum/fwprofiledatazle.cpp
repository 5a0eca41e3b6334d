#include "spectrum/fwprofiledatazle.h"

#include <algorithm>
#include <array>

#include "platform/check.h"
#include "spectrum/zerncompresseddatainfozle.h"

namespace {

constexpr char kOperation[] = "CFWProfileDataZLE::GetProfileData";

/// Leaves the two end points of each run in a store.
class RunWriter {
 public:
  explicit RunWriter(IZERNProfileDataStore& store) : m_store(store) {}

  /// Continues the current run if it has this value, and moves `position` past the samples.
  void Add(ZERN::ProfileTofAxis::Iterator& position, int32_t value, uint32_t count) {
    if (m_length == 0 || value != m_value) {
      m_store.AddData(*position, value);
      m_value = value;
      m_length = 1;
      ++position;
      if (--count == 0) return;
    }
    position += count - 1;
    if (m_length >= 2)
      m_store.UpdateLastTOF(*position);
    else
      m_store.AddData(*position, value);
    m_length += count;
    ++position;
  }

  void EndRun() { m_length = 0; }

 private:
  IZERNProfileDataStore& m_store;
  int32_t m_value = 0;
  uint64_t m_length = 0;
};

}  // namespace

// Decoding is the last step of GetProfileData, whose lines these are.
HRESULT CFWProfileDataZLE::Decode(IZERNProfileDataStore& store, const Samples& samples) const {
  const CZERNCompressedDataInfoZLE info(samples.width);
  const uint32_t wordWidth = info.GetWordWidth();

  // No word yields more than two points, whatever the header claims. A block without words is an empty spectrum.
  const size_t mostPoints = std::max<size_t>(2 * (samples.bytes.size() / wordWidth), 1);
  ZERN_TRY_FOR(kOperation, "hr", store.Allocate(static_cast<uint32_t>(std::min<size_t>(samples.count, mostPoints))));

  auto [bytes, position, previous] = FindEntry(store, samples, info);
  if (previous) store.AddData(previous->first, previous->second);
  RunWriter runs(store);
  std::array<int32_t, CZERNCompressedDataInfoZLE::kMaxCount> buffer;
  uint32_t word = 0;
  while (!store.HasEnough() && *position <= samples.end_tof && Get1Data(word, bytes, wordWidth)) {
    const uint32_t count = CZERNCompressedDataInfoZLE::GetCount(word);
    if (info.IsRun(word)) {
      runs.Add(position, info.GetRunValue(word), count);
      continue;
    }
    runs.EndRun();
    const std::span literals(buffer.data(), std::min<size_t>(count, bytes.size() / wordWidth));
    UnpackValues(literals, bytes.data(), wordWidth);
    store.AddSamples(position, literals);
    bytes = bytes.subspan(literals.size() * wordWidth);
    position += count;
  }
  return S_OK;
}

CFWProfileDataZLE::Entry CFWProfileDataZLE::FindEntry(const IZERNProfileDataStore& store, const Samples& samples,
                                                      const CZERNCompressedDataInfoZLE& info) {
  const uint32_t wordWidth = info.GetWordWidth();
  Entry entry{samples.bytes, samples.axis.Begin(), std::nullopt};
  ZERN::ByteSpan bytes = samples.bytes;
  auto position = samples.axis.Begin();
  bool endsInARun = false;  // the words so far
  int32_t runValue = 0;
  std::pair<ZERN::Tof, int32_t> last;
  uint32_t word = 0;
  while (*position <= samples.end_tof) {
    const ZERN::ByteSpan atWord = bytes;
    if (!Get1Data(word, bytes, wordWidth)) break;
    const uint32_t count = CZERNCompressedDataInfoZLE::GetCount(word);
    const bool isRun = info.IsRun(word);
    if (position.GetSampleIndex() > 0 && !(isRun && endsInARun && runValue == info.GetRunValue(word))) {
      if (!store.MayBeginAt(last.first)) break;
      entry = {atWord, position, last};
    }

    if (isRun) {
      runValue = last.second = info.GetRunValue(word);
      endsInARun = true;
    } else {
      // A block that is cut short ends the data, so nothing after it could be an entry.
      if (bytes.size() / wordWidth < count) break;
      endsInARun = false;
      ZERN::ByteSpan lastLiteral = bytes.subspan(size_t{count - 1} * wordWidth);
      Get1Data(word, lastLiteral, wordWidth);
      last.second = static_cast<int32_t>(word);
      bytes = bytes.subspan(size_t{count} * wordWidth);
    }
    position += count - 1;
    last.first = *position;
    ++position;
  }
  return entry;
}

bool CFWProfileDataZLE::Get1Data(uint32_t& word, ZERN::ByteSpan& bytes, uint32_t wordWidth) {
  word = 0;
  if (bytes.size() < wordWidth) return false;
  for (uint32_t i = 0; i < wordWidth; ++i) word |= uint32_t{bytes[i]} << (8 * i);
  bytes = bytes.subspan(wordWidth);
  return true;
}
