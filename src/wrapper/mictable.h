// The stream "MIC Table": pages of mass ranges, each of which defines a multiple-ion chromatogram (MIC).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/bytes.h"
#include "units/quantity.h"

struct S_MASS_SPC_FORM;

/// A mass range in 10^-4 m/z.
struct S_ZERN_MASS_MIC_LIST {
  int32_t start_mass = 0;
  int32_t end_mass = 0;
};

/// One stored page.
struct S_MASS_MIC_TABLE {
  struct Entry {
    S_ZERN_MASS_MIC_LIST range;
    uint8_t reserved[8] = {};
  };

  int16_t add_count = 0;
  int16_t page_no = 0;
  int16_t delete_count = 0;
  int16_t is_tic = 0;  ///< Not 0: the total-ion chromatogram takes the place of the add ranges.
  std::array<Entry, 64> add_ranges;
  std::array<Entry, 16> delete_ranges;
};
static_assert(sizeof(S_MASS_MIC_TABLE) == 1288);

/// The ranges of a page that are in use.
class CZERNMassMICTable {
 public:
  void AddMicAddList(S_ZERN_MASS_MIC_LIST range) { m_addList.push_back(range); }
  void AddMicDelList(S_ZERN_MASS_MIC_LIST range) { m_delList.push_back(range); }

  const std::vector<S_ZERN_MASS_MIC_LIST>& GetMicAddList() const { return m_addList; }
  const std::vector<S_ZERN_MASS_MIC_LIST>& GetMicDelList() const { return m_delList; }

 private:
  std::vector<S_ZERN_MASS_MIC_LIST> m_addList;
  std::vector<S_ZERN_MASS_MIC_LIST> m_delList;
};

namespace IOModuleZERN {

/// The highest page that a host can ask for.
constexpr int16_t kMaxMicPage = 8;

/// Page `page`, from 1, of the stream's content. A page that is not wholly there is empty, except that the first is
/// filled up with zeros.
S_MASS_MIC_TABLE GetMicPage(ZERN::ByteSpan content, int16_t page);

/// Appends the page's ranges. False when it counts more than it can hold.
bool ZERNRawData_ConvertMIC(CZERNMassMICTable& to, const S_MASS_MIC_TABLE& from);

/// The ranges in measured m/z, cut to the range of the event. Those that lie outside it are left out.
std::vector<ZERN::MzRange> CutMicRanges(std::span<const S_ZERN_MASS_MIC_LIST> micList, S_ZERN_MASS_MIC_LIST eventRange,
                                        const S_MASS_SPC_FORM& spcForm);

}  // namespace IOModuleZERN
