// The holders of the structures of variable size that are sent to the firmware.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <boost/core/noncopyable.hpp>

#include "firmware/fixedsizestructs.h"
#include "firmware/methodviews.h"
#include "firmware/zernreadbuffer.h"
#include "platform/hresult.h"

namespace ZERN::FW {

template <class View>
using DynamicStructWithView = HolderWithView<CZERNDynamicSizeStruct<typename View::Struct>, View>;

}  // namespace ZERN::FW

class CZERNAcqEvent : public ZERN::FW::DynamicStructWithView<CZERNRefAcqEvent> {
 public:
  using HolderWithView::HolderWithView;

  /// Empty when nothing is attached.
  virtual void GetAttachedStruct(std::shared_ptr<CZERNReadBuffer>& ptrAttached) const = 0;
  /// The bytes of the event, directly followed by those of the attached structure.
  virtual HRESULT Serialize(std::vector<uint8_t>& image) const = 0;
};

class CZERNAcqScanEvent : public CZERNAcqEvent {
 public:
  /// What is attached is typically a survey condition.
  explicit CZERNAcqScanEvent(uint32_t expectedSize = 0, std::shared_ptr<CZERNReadBuffer> ptrAttached = nullptr)
      : CZERNAcqEvent(expectedSize), m_ptrAttached(std::move(ptrAttached)) {}

  void GetAttachedStruct(std::shared_ptr<CZERNReadBuffer>& ptrAttached) const override { ptrAttached = m_ptrAttached; }
  HRESULT Serialize(std::vector<uint8_t>& image) const override;

 private:
  std::shared_ptr<CZERNReadBuffer> m_ptrAttached;
};

class CZERNSurveyCondition : public ZERN::FW::DynamicStructWithView<CZERNRefSurveyCondition> {
 public:
  using HolderWithView::HolderWithView;
};

class CZERNPeakMonMethod : boost::noncopyable, public ZERN::FW::DynamicStructWithView<CZERNRefPeakMonMethod> {
 public:
  using HolderWithView::HolderWithView;
};

/// In this holder and the next, both views point at the first byte: the layout of the method is the firmware's affair.
class CZERNPeakMonTofMethod : public ZERN::FW::HolderWithView<CZERNPeakMonMethod, CZERNRefPeakMonTOFAcq> {
 public:
  using HolderWithView::HolderWithView;
};

class CZERNPeakMonQ1ScanMethod : public ZERN::FW::HolderWithView<CZERNPeakMonMethod, CZERNRefPeakMon> {
 public:
  using HolderWithView::HolderWithView;
};

class CZERNUpdatePrgParam : public ZERN::FW::DynamicStructWithView<CZERNRefUpdatePrgParam> {
 public:
  using HolderWithView::HolderWithView;
};
