// A make-believe instrument, through which three compounds elute in one minute.
#pragma once

#include <cstdint>
#include <vector>

namespace Demo {

struct Compound {
  double mz;
  double product_mz;  ///< Its one fragment.
  double apex_sec;
  double height;
};

constexpr Compound kCompounds[] = {
    {195.0877, 138.0662, 15, 80'000},  // caffeine
    {455.2904, 165.0910, 24, 50'000},  // verapamil
    {609.2807, 397.2122, 45, 60'000},  // reserpine
};

/// Each loop takes a second. It has a survey scan, an MS/MS scan of the strongest compound if there is one, and one MRM
/// channel for each compound. To the firmware every channel is an event, counted on from kMRMEvent.
constexpr uint32_t kLoopCount = 60;
enum Event : int16_t { kSurveyEvent = 1, kDependentEvent = 2, kMRMEvent = 3 };

/// An MRM channel counts the ions this close to its product m/z.
constexpr double kChannelHalfWidth = 0.05;

int64_t NmzOf(double mz);
/// The instrument's true calibration, in TOF units.
int64_t TofOf(double mz);

/// One scan as the firmware sends it.
struct Block {
  bool is_profile;
  std::vector<uint8_t> bytes;
};

std::vector<Block> MeasureRun();

}  // namespace Demo
