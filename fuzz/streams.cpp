// An input is one byte that selects the format version, and a series of edits to the streams. Edits, unlike whole
// streams, keep an input tiny and let it damage several streams at once.

#include <algorithm>
#include <array>

#include "fixtures/host/samplemeasurement.h"
#include "readback.h"
#include "target.h"

namespace ZERN::Fuzz {
namespace {

using Test::Pack;
using Test::TestMeasurement;
using Stream = Test::StreamContents::value_type;

// The first byte of an input is an index into this list, modulo 3: 0 and 3 both mean version 65.
// Another order would change what stored inputs mean.
constexpr std::array<uint16_t, 3> kFormatVersions = {65, 61, 57};

TestMeasurement MakeMeasurement(uint16_t formatVersion) {
  Test::TestRun run = Test::SampleRun();
  run.format_version = formatVersion;
  TestMeasurement measurement = Test::SampleMeasurement();
  measurement.raw = Test::RawDataStreams(run);

  // Any bytes are reports of the instrument's status. A log has an ID for each sensor, then two samples.
  measurement.raw[u"Acquisition Status"] = Bytes(3 * (formatVersion < 64 ? 144 : 156), 1);
  // At version 61 the vacuum log gets 3 IDs and 6 points of 3 numbers each; from version 63 on, a
  // point has a fourth number.
  for (const auto& [name, sensorCount] : {std::pair(u"Temperature Log", 16), std::pair(u"Vacuum Log", 3)}) {
    Bytes& log = measurement.raw[name];
    for (int id = 1; id <= sensorCount; ++id) Test::Append(log, id);
    for (int point = 0; point < 2 * sensorCount; ++point)
      Test::Append(log, formatVersion < 63 ? Pack(9, 1, 5) : Pack(9, 1, 5, 1));
  }
  return measurement;
}

// The measurements are built once, on the first call. The caller gets a copy, so its edits do not
// reach the next input.
TestMeasurement SoundMeasurement(size_t format) {
  static const std::array kMeasurements = {MakeMeasurement(kFormatVersions[0]), MakeMeasurement(kFormatVersions[1]),
                                           MakeMeasurement(kFormatVersions[2])};
  return kMeasurements[format % kMeasurements.size()];
}

// Edit::stream counts in this order: raw, tuning, settings. The pointers lead into the
// measurement, which must outlive them and must not lose a stream meanwhile.
std::vector<Stream*> StreamsOf(TestMeasurement& measurement) {
  std::vector<Stream*> streams;
  for (Test::StreamContents* pStorage : {&measurement.raw, &measurement.tuning, &measurement.settings})
    for (Stream& stream : *pStorage) streams.push_back(&stream);
  return streams;
}

enum EditKind : uint8_t { kOverwrite, kInsert, kErase, kTruncate, kKindCount };

/// Every number is taken modulo what it selects from.
struct Edit {
  uint8_t stream;
  uint8_t kind;
  // Taken modulo 8, plus 1, so a value has 1 to 8 bytes: 0 gives 1, 7 gives 8, and 8 gives 1
  // again.
  uint8_t length_less_1;
  // Puts offset at byte 4 and value at byte 8, so the 16 bytes of the record have no padding.
  uint8_t unused;
  uint32_t offset;
  uint64_t value;
};

void Apply(const Edit& edit, Bytes& content) {
  // The end of the content is a valid offset too. With 10 bytes, 10 stays 10 and 11 becomes 0; an
  // empty stream always gives 0 and no division by zero.
  const size_t offset = edit.offset % (content.size() + 1);
  const ByteSpan value = RecordBytes(edit.value).first(edit.length_less_1 % sizeof edit.value + 1);
  const auto position = content.begin() + static_cast<ptrdiff_t>(offset);
  switch (edit.kind % kKindCount) {
    case kOverwrite:
      return Test::Patch(content, offset, Bytes(value.begin(), value.end()));
    case kInsert:
      content.insert(position, value.begin(), value.end());
      return;
    case kErase:
      // Stops at the end of the content: 5 bytes from offset 8 of 10 erase only 2.
      content.erase(position, position + std::min(std::ssize(value), content.end() - position));
      return;
    default:
      // The offset is never beyond the size, so this can only shorten the content or leave it
      // alone.
      content.resize(offset);
  }
}

void Run(ByteSpan input) {
  if (input.empty()) return;
  TestMeasurement measurement = SoundMeasurement(input[0]);
  const std::vector<Stream*> streams = StreamsOf(measurement);
  // Edits apply in turn, so an offset is taken modulo the size that earlier edits left. A rest of
  // fewer than 16 bytes is ignored.
  for (input = input.subspan(1); input.size() >= sizeof(Edit); input = input.subspan(sizeof(Edit))) {
    const auto edit = LoadRecord<Edit>(input.data());
    Apply(edit, streams[edit.stream % streams.size()]->second);
  }
  ReadEverything(measurement);
}

// Makes an input of 17 bytes, the format and one edit. The value must have 1 to 8 bytes, and the
// stream index must fit into a byte.
Bytes Overwrite(size_t format, size_t stream, uint32_t offset, const Bytes& value) {
  Edit edit = {static_cast<uint8_t>(stream), kOverwrite, static_cast<uint8_t>(value.size() - 1), 0, offset, 0};
  std::ranges::copy(value, WritableRecordBytes(edit.value).begin());
  return Pack(static_cast<uint8_t>(format), Bytes(RecordBytes(edit).begin(), RecordBytes(edit).end()));
}

std::vector<Bytes> MakeSeeds() {
  std::vector<Bytes> seeds;
  for (size_t format = 0; format < kFormatVersions.size(); ++format) {
    TestMeasurement measurement = SoundMeasurement(format);
    // One seed for each stream in each format. The offset 24 wraps in a short stream: with 10
    // bytes it is 24 % 11 = 2.
    for (size_t stream = 0; stream < StreamsOf(measurement).size(); ++stream)
      seeds.push_back(Overwrite(format, stream, 24, Pack(-1)));
  }
  return seeds;
}

}  // namespace

Bytes StreamsInput(std::u16string_view streamName, uint32_t offset, const Bytes& value, uint16_t formatVersion) {
  const size_t format = std::ranges::find(kFormatVersions, formatVersion) - kFormatVersions.begin();
  // The index is looked up in the same measurement that Run will edit, so both count the streams
  // alike. Where two storages share a name, the first one wins.
  TestMeasurement measurement = SoundMeasurement(format);
  const std::vector<Stream*> streams = StreamsOf(measurement);
  const auto it = std::ranges::find(streams, streamName, &Stream::first);
  Require(it != streams.end() && value.size() <= sizeof(Edit::value), "no edit can do that");
  return Overwrite(format, it - streams.begin(), offset, value);
}

const Target kStreams = {"streams", Run, MakeSeeds};

}  // namespace ZERN::Fuzz
