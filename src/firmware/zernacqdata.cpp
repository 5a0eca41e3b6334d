#include "firmware/zernacqdata.h"

#include <cinttypes>

#include "platform/check.h"

using namespace ZERN::FW;

namespace {

/// What a structure claims for itself: its size and, where that follows from a count, the count with its name.
struct Announced {
  uint64_t size = 0;
  const char* countPrefix = nullptr;
  const char* countSuffix = "";
  uint32_t count = 0;

  void AddCount(const char* prefix, const char* suffix, uint32_t itemCount, uint64_t itemSize) {
    countPrefix = prefix;
    countSuffix = suffix;
    count = itemCount;
    size += uint64_t{itemCount} * itemSize;
  }
};

// A count that lies beyond the bytes received is not read.
Announced Announce(const TS_AcqData* pAcqData, uint64_t receivedSize) {
  Announced announced = {.size = sizeof(TS_AcqData)};
  if (receivedSize < announced.size) return announced;

  const CZERNRORefAcqData acqData(pAcqData);
  if (const auto centroid = acqData.TryGetCentroidData()) {
    announced.size += sizeof(TS_CentroidData);
    if (receivedSize >= announced.size)
      announced.AddCount("centroid peak number = ", "", centroid->GetStruct()->peak_count, sizeof(TS_CentroidPeak));
  } else if (const auto narrow = acqData.TryGetQ1NarrowData()) {
    announced.size += sizeof(TS_Q1NarrowData);
    if (receivedSize >= announced.size)
      announced.AddCount("q1 narrow data point number = ", "", narrow->GetStruct()->point_count, sizeof(uint64_t));
  } else if (acqData.TryGetQ1WideData()) {
    announced.size += sizeof(TS_Q1WideData);
  }
  return announced;
}

Announced Announce(const TS_AcqProfileData* pAcqData, uint64_t receivedSize) {
  Announced announced = {.size = sizeof(TS_AcqProfileData)};
  // In Shift-JIS: "The byte size of the file data".
  if (receivedSize >= announced.size)
    announced.AddCount(
        "\x83\x74\x83\x40\x83\x43\x83\x8B\x83\x66\x81\x5B\x83\x5E\x82\xCC\x83\x6F\x83\x43\x83\x67\x83\x54\x83\x43\x83"
        "\x59 ",
        " bytes.", pAcqData->data.byte_count, 1);
  return announced;
}

/// `operation` is the size check that asks: its lines carry that name.
template <class TS>
bool IsComplete(const CZERNDynamicSizeStruct<TS>& holder, const char* operation) {
  const uint64_t receivedSize = holder.GetDataSize();
  const Announced announced = Announce(holder.GetDataAsStruct(), receivedSize);
  if (announced.size <= receivedSize) return true;

  // In Shift-JIS: "The size received from the firmware and the size that the members give do not agree."
  ZERN_LOG_FOR(
      operation,
      "FW\x82\xA9\x82\xE7\x8E\xF3\x90\x4D\x82\xB5\x82\xBD\x83\x66\x81\x5B\x83\x5E\x83\x54\x83\x43\x83\x59\x82\xC6\x8D"
      "\x5C\x91\xA2\x91\xCC\x83\x81\x83\x93\x83\x6F\x82\xCC\x83\x66\x81\x5B\x83\x5E\x83\x54\x83\x43\x83\x59\x92\x6C\x82"
      "\xAA\x95\x73\x90\xAE\x8D\x87 : \x8E\xF3\x90\x4D\x83\x54\x83\x43\x83\x59 %" PRIu64
      " bytes, \x83\x81\x83\x93\x83\x6F\x82\xA9\x82\xE7\x8C\x76\x8E\x5A\x82\xB5\x82\xBD\x83\x54\x83\x43\x83\x59 "
      "%" PRIu64 " bytes.",
      receivedSize, announced.size);
  if (announced.countPrefix)
    ZERN_LOG_FOR(operation, "%s%" PRIu32 "%s", announced.countPrefix, announced.count, announced.countSuffix);
  return false;
}

}  // namespace

bool CZERNAcqData::ValidateDataSize() const { return IsComplete(*this, __PRETTY_FUNCTION__); }

bool CZERNAcqProfileData::ValidateDataSize() const { return IsComplete(*this, __PRETTY_FUNCTION__); }
