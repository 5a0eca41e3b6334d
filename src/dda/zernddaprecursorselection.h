#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "dda/ddatypes.h"

/// One rule of the DDA filter: a select method and, for preferred ions and spectrum patterns, which of them.
class CZERNDDAPrecursorSelection {
 public:
  /// With an invalid method the rule applies to nothing.
  explicit CZERNDDAPrecursorSelection(ZERN_DDAData_SelectMethod selectMethod) { Reset(selectMethod); }

  /// The index counts for every survey event.
  CZERNDDAPrecursorSelection(ZERN_DDAData_SelectMethod selectMethod, uint32_t selectIndex);

  void Reset(ZERN_DDAData_SelectMethod selectMethod);
  void Clear() { Reset(DDASelectMethod_None); }

  bool UsesSelectIndex() const {
    return m_selectMethod == DDASelectMethod_PreferredIon || m_selectMethod == DDASelectMethod_SpectrumPattern;
  }

  /// DDAFilterSelectAnySurveyNo and DDAFilterSelectAnyIndex match everything.
  void AddSelectIndex(int16_t surveyEventNo, uint32_t selectIndex);

  bool IsApplicable(ZERN_DDAData_SelectMethod selectMethod, int16_t surveyEventNo, uint32_t selectIndex) const;

 private:
  ZERN_DDAData_SelectMethod m_selectMethod = DDASelectMethod_None;
  std::vector<std::pair<int16_t, uint32_t>> m_vectorSelectIndex;
};
