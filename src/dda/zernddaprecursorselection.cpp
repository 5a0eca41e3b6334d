/*
 * Decides whether a select method, survey event and index fall under one rule, by comparing the
 * method first and then, for methods that use an index, the listed pairs.
 */
#include "dda/zernddaprecursorselection.h"

#include <algorithm>

#include "platform/check.h"

CZERNDDAPrecursorSelection::CZERNDDAPrecursorSelection(ZERN_DDAData_SelectMethod selectMethod, uint32_t selectIndex)
    : CZERNDDAPrecursorSelection(selectMethod) {
  // The delegated constructor has to set the method first, because AddSelectIndex drops the index
  // when the method uses none.
  AddSelectIndex(DDAFilterSelectAnySurveyNo, selectIndex);
}

void CZERNDDAPrecursorSelection::Reset(ZERN_DDAData_SelectMethod selectMethod) {
  m_selectMethod = IsValidSelectMethod(selectMethod) ? selectMethod : DDASelectMethod_None;
  m_vectorSelectIndex.clear();
}

void CZERNDDAPrecursorSelection::AddSelectIndex(int16_t surveyEventNo, uint32_t selectIndex) {
  ZERN_CHECK_ARG_OR(surveyEventNo > 0 || surveyEventNo == DDAFilterSelectAnySurveyNo, void());

  if (UsesSelectIndex()) m_vectorSelectIndex.emplace_back(surveyEventNo, selectIndex);
}

bool CZERNDDAPrecursorSelection::IsApplicable(ZERN_DDAData_SelectMethod selectMethod, int16_t surveyEventNo,
                                              uint32_t selectIndex) const {
  ZERN_CHECK_ARG_OR(IsValidSelectMethod(selectMethod), false);
  ZERN_CHECK_ARG_OR(surveyEventNo > 0, false);

  if (selectMethod != m_selectMethod) return false;
  // A method that uses an index matches nothing while the list is empty. The pair (0, 5) matches
  // index 5 of every survey event.
  return !UsesSelectIndex() || std::ranges::any_of(m_vectorSelectIndex, [&](const auto& entry) {
    return (entry.first == DDAFilterSelectAnySurveyNo || entry.first == surveyEventNo) &&
           (entry.second == DDAFilterSelectAnyIndex || entry.second == selectIndex);
  });
}
