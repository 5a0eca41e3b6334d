/*
 * Collects the spectra of one SW event in order of arrival, and holds them until they are cleared
 * explicitly, even after they were joined.
 */
#include "acquisition/swacqdataconvertereachevent.h"

#include "platform/check.h"

HRESULT CSWAcqDataConverterEachEvent::RegistFWAcqData(const RealtimeAcquisitionDataPtr& ptrIAcqData) {
  ZERN_CHECK_ARG_AS("0 != ptrIAcqData", ptrIAcqData != nullptr);
  m_vectorFWAcqData.push_back(ptrIAcqData);
  return S_OK;
}

HRESULT CSWAcqDataConverterEachEvent::ClearFWAcqData() {
  m_vectorFWAcqData.clear();
  return S_OK;
}

bool CSWAcqDataConverterEachEvent::IsGatherAcqData() const {
  ZERN_CHECK_INVARIANT_OR(m_vectorFWAcqData.size() > 0, false);
  ZERN_CHECK_INVARIANT_OR(m_swEventChannelInfo.second > 0, false);
  // The match is exact: with 3 channels, a fourth spectrum makes this false again, so the old loop
  // has to be cleared before the next is registered.
  return std::ssize(m_vectorFWAcqData) == m_swEventChannelInfo.second;
}

bool CSWAcqDataConverterEachEvent::IsSameLoopNo(uint32_t loopNo) const {
  ZERN_CHECK_ARG_OR(loopNo > 0, false);
  ZERN_CHECK_INVARIANT_OR(!m_vectorFWAcqData.empty(), false);
  // The first spectrum stands for all, so loops must not be mixed in one collection.
  return m_vectorFWAcqData.front()->GetLoopNo() == loopNo;
}

HRESULT CSWAcqDataConverterEachEvent::AggregateAcqData(RealtimeAcquisitionDataPtr& ptrISWAcqData) const {
  ZERN_CHECK_INVARIANT(m_vectorFWAcqData.size() > 0);
  ptrISWAcqData = std::make_shared<CZERNRealtimeAcquisitionData>(m_vectorFWAcqData);
  return S_OK;
}
