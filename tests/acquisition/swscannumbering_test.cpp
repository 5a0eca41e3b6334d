/*
 * Checks the numbers that are handed out as firmware spectra arrive one by one, some ordinary and
 * some as channels of a group. A channel that does not complete its group gets 0, and the one that
 * completes it gets the group's number. Counter gaps, group progress and loop changes are
 * remembered between calls, so every case starts with a new numbering object.
 */
#include "acquisition/swscannumbering.h"

#include "support/testing.h"

namespace ZERN::Test {
namespace {

constexpr int16_t kOrdinary = 1;
constexpr int16_t kChannels = 2;  ///< Three of them.

/// An ordinary spectrum, or with `channelNo` one of a SW event with channels.
SWScanSpectrum At(uint32_t fwScanNo, int16_t channelNo = 0, uint32_t loopNo = 1) {
  if (channelNo == 0) return {.sw_event_no = kOrdinary, .loop_no = loopNo, .fw_scan_no = fwScanNo};
  return {
      .sw_event_no = kChannels, .channel_no = channelNo, .channel_count = 3, .loop_no = loopNo, .fw_scan_no = fwScanNo};
}

TEST(SWScanNumbering, LeavesOutANumberOnlyWhereFWScansAreMissing) {
  // Number 2 is left out when channel 3 arrives without channel 2, although the counters 0 to 3
  // have no gap. A group that merely stops early leaves nothing out, and a repeated last channel
  // gets the group's number again.
  const struct {
    const char* name;
    std::vector<SWScanSpectrum> spectra;
    std::vector<uint32_t> swScanNos;
  } cases[] = {
      {"a group cut short", {At(0), At(1, 1), At(2, 2), At(3)}, {1, 0, 0, 2}},
      {"a channel left out", {At(0), At(1, 1), At(2, 3), At(3)}, {1, 0, 0, 3}},
      {"scans missing before a group cut short", {At(0), At(2, 1), At(3, 2), At(4)}, {1, 0, 0, 3}},
      {"scans missing among the channels of a group cut short", {At(0), At(1, 1), At(3, 2), At(4)}, {1, 0, 0, 2}},
      {"scans missing inside a whole group", {At(0, 1), At(1, 2), At(5, 3), At(6)}, {0, 0, 1, 2}},
      {"a scan after a gap at the start", {At(2), At(3)}, {2, 3}},
      {"a counter that goes back", {At(5), At(3)}, {2, 3}},
      {"one channel too many", {At(0, 1), At(1, 2), At(2, 3), At(3, 3), At(4)}, {0, 0, 1, 1, 2}},
      {"another loop", {At(0, 1), At(1, 2), At(2, 1, 2), At(3, 2, 2), At(4, 3, 2)}, {0, 0, 0, 0, 1}},
      {"an ordinary event twice in a loop", {At(0), At(1)}, {1, 2}},
  };
  for (const auto& c : cases) {
    CSWScanNumbering numbering;
    std::vector<uint32_t> swScanNos;
    for (const SWScanSpectrum& spectrum : c.spectra) swScanNos.push_back(numbering.Add(spectrum));
    EXPECT_EQ(swScanNos, c.swScanNos) << c.name;
  }
}

}  // namespace
}  // namespace ZERN::Test
