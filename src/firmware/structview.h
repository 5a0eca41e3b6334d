// The bases of the views over the firmware's structures. A view is a pointer to a structure, or to a part of one, that
// somebody else owns: copy it freely, and do not let it outlive what it points to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZERN::FW {

/// `TS` is const for a read-only view, and may be incomplete.
template <class TS>
class StructView {
 public:
  using Struct = TS;

  explicit StructView(TS* pStruct) : m_pStruct(pStruct) {}
  StructView(const StructView&) = default;
  StructView& operator=(const StructView&) = default;
  virtual ~StructView() = default;

  TS* GetStruct() const { return m_pStruct; }

 private:
  TS* m_pStruct;
};

template <class TS>
using ReadOnlyView = StructView<const TS>;

/// A writable view that serves wherever its read-only twin does.
template <class TS, class Twin>
class WritableTwin : public Twin {
 public:
  using Struct = TS;

  explicit WritableTwin(TS* pStruct) : Twin(pStruct), m_pWritable(pStruct) {}

  TS* GetStruct() const { return m_pWritable; }

 private:
  TS* m_pWritable;
};

/// The body of a structure of which only the size is known.
template <size_t kSize>
struct OpaqueStruct {
  alignas(uint32_t) uint8_t bytes[kSize];
};

}  // namespace ZERN::FW

// The views of structures whose fields this library does not know. Each macro declares ZERN::FW::TS_<Subject> and
// CZERNRORef<Subject> (read-only), CZERNRef<Subject> (writable) or both. The _OF forms are for the few structures whose
// name differs from that of their views.
#define ZERN_FW_READ_ONLY_VIEW(Subject) ZERN_FW_READ_ONLY_VIEW_OF(Subject, TS_##Subject)
#define ZERN_FW_READ_ONLY_VIEW_OF(Subject, TS) ZERN_FW_VIEW(CZERNRORef##Subject, TS, StructView, const ZERN::FW::TS)
#define ZERN_FW_WRITABLE_VIEW(Subject) ZERN_FW_VIEW(CZERNRef##Subject, TS_##Subject, StructView, ZERN::FW::TS_##Subject)
#define ZERN_FW_TWIN_VIEWS(Subject) ZERN_FW_TWIN_VIEWS_OF(Subject, TS_##Subject)
#define ZERN_FW_TWIN_VIEWS_OF(Subject, TS) \
  ZERN_FW_READ_ONLY_VIEW_OF(Subject, TS);  \
  ZERN_FW_VIEW(CZERNRef##Subject, TS, WritableTwin, ZERN::FW::TS, CZERNRORef##Subject)

#define ZERN_FW_VIEW(View, TS, Base, ...)           \
  namespace ZERN::FW {                              \
  struct TS;                                        \
  }                                                 \
  class View : public ZERN::FW::Base<__VA_ARGS__> { \
   public:                                          \
    using Base::Base;                               \
  }
