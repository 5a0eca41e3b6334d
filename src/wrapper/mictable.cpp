/*
 * Takes one fixed-size page out of the stream's bytes, turns its used entries into lists, and cuts
 * mass ranges to an event.
 */
#include "wrapper/mictable.h"

#include <algorithm>

#include "wrapper/spectrumformat.h"

namespace IOModuleZERN {

S_MASS_MIC_TABLE GetMicPage(ZERN::ByteSpan content, int16_t page) {
  std::array<uint8_t, sizeof(S_MASS_MIC_TABLE)> bytes = {};
  // Rounds down but to no less than 1: 3000 bytes hold pages 1 and 2, and the last 424 bytes are
  // ignored.
  const size_t pageCount = std::max<size_t>(content.size() / bytes.size(), 1);
  if (page >= 1 && std::cmp_less_equal(page, pageCount)) {
    const ZERN::ByteSpan rest = content.subspan((page - 1) * bytes.size());
    std::copy_n(rest.begin(), std::min(rest.size(), bytes.size()), bytes.begin());
  }
  auto micTable = ZERN::LoadRecord<S_MASS_MIC_TABLE>(bytes.data());
  // The page number asked for replaces the stored one, on an empty page too.
  micTable.page_no = page;
  return micTable;
}

bool ZERNRawData_ConvertMIC(CZERNMassMICTable& to, const S_MASS_MIC_TABLE& from) {
  // Checked before anything is appended, so a refused page leaves `to` unchanged.
  if (from.add_count > std::ssize(from.add_ranges) || from.delete_count > std::ssize(from.delete_ranges)) return false;

  for (int i = 0; i < from.add_count; ++i) to.AddMicAddList(from.add_ranges[i].range);
  for (int i = 0; i < from.delete_count; ++i) to.AddMicDelList(from.delete_ranges[i].range);
  return true;
}

std::vector<ZERN::MzRange> CutMicRanges(std::span<const S_ZERN_MASS_MIC_LIST> micList, S_ZERN_MASS_MIC_LIST eventRange,
                                        const S_MASS_SPC_FORM& spcForm) {
  std::vector<ZERN::MzRange> ranges;
  for (const S_ZERN_MASS_MIC_LIST& range : micList) {
    const int32_t start = ZERNRawData_HydrogenCompensateMassIntToReal(range.start_mass, spcForm);
    const int32_t end = ZERNRawData_HydrogenCompensateMassIntToReal(range.end_mass, spcForm);
    // Compared after the conversion to measured m/z. With an event from 1000 to 5000, 500–1500
    // becomes 1000–1500 and 6000–7000 is dropped.
    if (end < eventRange.start_mass || std::min(start, end) > eventRange.end_mass) continue;
    ranges.emplace_back(MassToNmz(std::max(start, eventRange.start_mass)),
                        MassToNmz(std::min(end, eventRange.end_mass)));
  }
  return ranges;
}

}  // namespace IOModuleZERN
