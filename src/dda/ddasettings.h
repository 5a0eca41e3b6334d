#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace ZERN {

/// The settings that all DDA results and managers of the process share.
struct DDASettings {
  /// Saturated scans count for no intensity or precursor m/z.
  static inline std::atomic<bool> OmittedSaturation = false;
  /// The most loops from a group's last scan to a result that joins it. Negative: any number.
  static inline std::atomic<int16_t> MergeMaxSkipScanLoops = 0;
  /// Groups with fewer scans are dropped.
  static inline std::atomic<int16_t> MergeMinGroupScans = 0;
  /// How far a result's precursor may lie from its group's, in 10^-9 m/z.
  static inline std::atomic<int64_t> MergePrecursorBandMz = 0;

  /// Hold this from changing a setting to the last use of it, so that no other thread comes between.
  static inline std::recursive_mutex Mutex;
};

}  // namespace ZERN
