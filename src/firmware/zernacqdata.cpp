#include "firmware/zernacqdata.h"

#include <cinttypes>

#include "platform/check.h"

using namespace ZERN::FW;

namespace {

/// The size that a structure claims for itself. A count that lies beyond the bytes received is not read.
uint64_t AnnouncedSize(const TS_AcqData* pAcqData, uint64_t receivedSize) {
  uint64_t size = sizeof(TS_AcqData);
  if (receivedSize < size) return size;

  const CZERNRORefAcqData acqData(pAcqData);
  if (const auto centroid = acqData.TryGetCentroidData()) {
    size += sizeof(TS_CentroidData);
    if (receivedSize >= size) size += uint64_t{centroid->GetStruct()->peak_count} * sizeof(TS_CentroidPeak);
  } else if (const auto narrow = acqData.TryGetQ1NarrowData()) {
    size += sizeof(TS_Q1NarrowData);
    if (receivedSize >= size) size += uint64_t{narrow->GetStruct()->point_count} * sizeof(uint64_t);
  } else if (acqData.TryGetQ1WideData()) {
    size += sizeof(TS_Q1WideData);
  }
  return size;
}

uint64_t AnnouncedSize(const TS_AcqProfileData* pAcqData, uint64_t receivedSize) {
  const uint64_t size = sizeof(TS_AcqProfileData);
  return receivedSize < size ? size : size + pAcqData->data.byte_count;
}

template <class TS>
bool IsComplete(const CZERNDynamicSizeStruct<TS>& holder) {
  const uint64_t receivedSize = holder.GetDataSize();
  const uint64_t announcedSize = AnnouncedSize(holder.GetDataAsStruct(), receivedSize);
  if (announcedSize <= receivedSize) return true;

  // In Shift-JIS: "The size received from the firmware and the size that the members give do not agree."
  ZERN_LOG(
      "FW\x82\xA9\x82\xE7\x8E\xF3\x90\x4D\x82\xB5\x82\xBD\x83\x66\x81\x5B\x83\x5E\x83\x54\x83\x43\x83\x59\x82\xC6\x8D"
      "\x5C\x91\xA2\x91\xCC\x83\x81\x83\x93\x83\x6F\x82\xCC\x83\x66\x81\x5B\x83\x5E\x83\x54\x83\x43\x83\x59\x92\x6C\x82"
      "\xAA\x95\x73\x90\xAE\x8D\x87 : \x8E\xF3\x90\x4D\x83\x54\x83\x43\x83\x59 %" PRIu64
      " bytes, \x83\x81\x83\x93\x83\x6F\x82\xA9\x82\xE7\x8C\x76\x8E\x5A\x82\xB5\x82\xBD\x83\x54\x83\x43\x83\x59 "
      "%" PRIu64 " bytes.",
      receivedSize, announcedSize);
  return false;
}

}  // namespace

bool CZERNAcqData::ValidateDataSize() const { return IsComplete(*this); }

bool CZERNAcqProfileData::ValidateDataSize() const { return IsComplete(*this); }
