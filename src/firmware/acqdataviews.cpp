/*
 * Selects the data part of an acquired scan by the acquisition mode in its head. Each getter tests
 * the mode and DataPartIf then builds the view, or gives nullopt.
 */
#include "firmware/acqdataviews.h"

#include "firmware/zerndeviceacquisitiondata.h"

namespace {

template <class View>
std::optional<View> DataPartIf(bool hasLayout, const ZERN::FW::TS_AcqData* pAcqData) {
  // The same bytes have another layout in other modes, so no view is made unless the mode matches.
  if (!hasLayout) return std::nullopt;
  // TS_AcqData is just the 208-byte head, so the data part starts at byte 208.
  return View(ZERN::FW::Behind<typename View::Struct>(pAcqData));
}

}  // namespace

std::optional<CZERNRORefCentroidData> CZERNRORefAcqData::TryGetCentroidData() const {
  const uint32_t mode = GetStruct()->head.ulAcqMode;
  // These four modes share one layout, a peak count followed by the peaks.
  return DataPartIf<CZERNRORefCentroidData>(mode == SPEC_ACQ_MODE_TOF_MS || mode == SPEC_ACQ_MODE_MS_MS ||
                                                mode == SPEC_ACQ_MODE_MRM || mode == SPEC_ACQ_MODE_SIM,
                                            GetStruct());
}

std::optional<CZERNRORefQ1NarrowData> CZERNRORefAcqData::TryGetQ1NarrowData() const {
  return DataPartIf<CZERNRORefQ1NarrowData>(GetStruct()->head.ulAcqMode == SPEC_ACQ_MODE_Q1_NARROW, GetStruct());
}

std::optional<CZERNRORefQ1WideData> CZERNRORefAcqData::TryGetQ1WideData() const {
  return DataPartIf<CZERNRORefQ1WideData>(GetStruct()->head.ulAcqMode == SPEC_ACQ_MODE_Q1_WIDE, GetStruct());
}
