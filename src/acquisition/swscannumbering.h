#pragma once

#include <cstdint>

/// One centroid spectrum of a run, as far as the SW scan numbers depend on it.
struct SWScanSpectrum {
  int16_t sw_event_no = 0;
  int16_t channel_no = 0;     ///< From 1 in a SW event with channels, else 0.
  int16_t channel_count = 1;  ///< Of the SW event.
  uint32_t loop_no = 0;
  uint32_t fw_scan_no = 0;  ///< The firmware's scan counter, from 0.
};

/// Numbers the SW scans of a run from its centroid spectra, taken in the order of their arrival. The real-time view
/// counts with it while the run is acquired, and Tidy when it ends, so that the host sees the numbers that the file
/// will hold. One thread drives it.
///
/// The spectra of one SW event with channels that arrive one after another in one loop are a group, and each spectrum
/// of an ordinary event is one. A group with a spectrum for each channel is a SW scan. Where FW scans are missing
/// before it, its number leaves one out, however many are missing; a gap in the FW counters among its channels leaves
/// none out. A group that lacks channels has no number. Where FW scans are missing before it, or a channel is missing
/// before its last one, the next SW scan leaves one number out; otherwise the next follows without a gap, even where
/// the FW counters of the group's channels have one.
class CSWScanNumbering {
 public:
  /// Whether `spectrum` starts a group, which closes the one before.
  bool OpensGroup(const SWScanSpectrum& spectrum) const;
  /// Returns the SW scan number of the spectrum's group, 0 while that lacks channels.
  uint32_t Add(const SWScanSpectrum& spectrum);
  /// The number that the last spectrum's group has so far.
  uint32_t GetGroupSWScanNo() const { return m_group.sw_scan_no; }

 private:
  struct Group {
    int16_t sw_event_no = 0;
    int16_t channel_count = 0;
    uint32_t loop_no = 0;
    uint32_t first_fw_scan_no = 0;
    uint32_t last_fw_scan_no = 0;
    uint32_t size = 0;
    int16_t last_channel_no = 0;
    uint32_t sw_scan_no = 0;
  };

  bool FollowsGap() const { return uint64_t{m_lastFwScanNo} + 1 < m_group.first_fw_scan_no; }
  void CloseGroup();

  Group m_group;
  uint32_t m_lastSWScanNo = 0;  ///< The last one given out.
  uint32_t m_lastFwScanNo = 0;  ///< The FW scan after which the next SW scan has no gap.
};
