// One acquired scan as the firmware sends it: a head, and a data part whose layout depends on the acquisition mode.
// The views trust the counts that they read. The holders in zernacqdata.h check them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "firmware/structview.h"
#include "platform/bytes.h"

namespace ZERN::FW {

struct TS_SpectraDataHead {
  static constexpr uint32_t kProfileDataType = 1;

  uint32_t unread1[2];
  uint32_t loop_no;
  uint32_t loop_time_msec;
  uint32_t retention_time_msec;
  uint16_t event_no;
  uint16_t unread2[3];
  uint32_t scan_counter;
  uint32_t unread3[2];
  uint32_t range_values[2];
  uint32_t profile_start_102_4nsec;
  uint32_t profile_end_102_4nsec;
  uint32_t ion_mode;
  uint32_t polarity;
  uint32_t ulAcqMode;
  uint32_t auto_msms_event;
  uint32_t data_type;
  uint32_t compress_mode;
  uint8_t flags;  ///< Bit 0: saturated.
  uint8_t unread4[7];
  uint32_t dda_selection;  ///< From bit 0: mono-isotopic (1 bit), charge state (8), select method (4) and index (13).
  uint32_t unread5;
  uint32_t progress_count;
  uint32_t unread6;
  int64_t precursor_nmz[4];  ///< A 0 ends the list.
  uint64_t precursor_intensities[4];
  uint64_t unread7;
  int64_t extended_value;
  uint64_t tic;
  uint64_t base_peak_intensity;
  int64_t base_peak_tof;
};
static_assert(sizeof(TS_SpectraDataHead) == 208);

struct TS_CentroidPeak {
  uint64_t intensity;
  int64_t tof;
};

/// The peaks follow, in ascending TOF.
struct TS_CentroidData {
  uint32_t repeat_time;
  uint32_t peak_count;
};

/// One 64-bit intensity follows for each point.
struct TS_Q1NarrowData {
  uint32_t repeat_time;
  uint32_t unread;
  int64_t first_tof;
  uint32_t tof_step;
  uint32_t point_count;
};
static_assert(sizeof(TS_Q1NarrowData) == 24);

struct TS_Q1WideData {
  uint32_t repeat_time;
  uint32_t unread;
  int64_t tof;
  uint64_t intensity;
};
static_assert(sizeof(TS_Q1WideData) == 24);

/// The encoded block follows.
struct TS_ProfileData {
  uint32_t repeat_time;
  uint32_t byte_count;
};

/// The data part of the acquisition mode follows.
struct TS_AcqData {
  TS_SpectraDataHead head;
};

struct TS_AcqProfileData {
  TS_SpectraDataHead head;
  TS_ProfileData data;
};
static_assert(sizeof(TS_AcqProfileData) == 216);

/// What lies directly behind a structure.
template <class Next, class TS>
const Next* Behind(const TS* pStruct) {
  return reinterpret_cast<const Next*>(pStruct + 1);
}

}  // namespace ZERN::FW

class CZERNRORefSpectraDataHead : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_SpectraDataHead> {
 public:
  using StructView::StructView;
};

class CZERNRORefCentroidPeak : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_CentroidPeak> {
 public:
  using StructView::StructView;
};

class CZERNRORefCentroidData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_CentroidData> {
 public:
  using StructView::StructView;

  std::span<const ZERN::FW::TS_CentroidPeak> GetPeaks() const {
    return {ZERN::FW::Behind<ZERN::FW::TS_CentroidPeak>(GetStruct()), GetStruct()->peak_count};
  }
};

class CZERNRORefQ1NarrowData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_Q1NarrowData> {
 public:
  using StructView::StructView;

  std::span<const uint64_t> GetIntensities() const {
    return {ZERN::FW::Behind<uint64_t>(GetStruct()), GetStruct()->point_count};
  }
};

class CZERNRORefQ1WideData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_Q1WideData> {
 public:
  using StructView::StructView;
};

class CZERNRORefProfileData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_ProfileData> {
 public:
  using StructView::StructView;

  ZERN::ByteSpan GetBlock() const { return {ZERN::FW::Behind<uint8_t>(GetStruct()), GetStruct()->byte_count}; }
};

class CZERNRORefAcqData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_AcqData> {
 public:
  using StructView::StructView;

  /// Each gives the data part when the acquisition mode is one that has its layout.
  std::optional<CZERNRORefCentroidData> TryGetCentroidData() const;
  std::optional<CZERNRORefQ1NarrowData> TryGetQ1NarrowData() const;
  std::optional<CZERNRORefQ1WideData> TryGetQ1WideData() const;
};

class CZERNRORefAcqProfileData : public ZERN::FW::ReadOnlyView<ZERN::FW::TS_AcqProfileData> {
 public:
  using StructView::StructView;

  CZERNRORefProfileData GetProfileData() const { return CZERNRORefProfileData(&GetStruct()->data); }
};
