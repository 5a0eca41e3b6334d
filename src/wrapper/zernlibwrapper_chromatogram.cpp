/*
 * Answers a host's requests for TIC, BPC, MC, multi-MC and MIC chromatograms. PrepareRequest
 * readies the extend data, the facade behind m_ptrRawDataLibMain fills CZERNMassChromData from
 * m_streamMap, and the result is converted to the host's record by HandOut or, for an array, by
 * ConvertMassChromArray. Mass ranges depend on the method parameters and on m_spcForm, both kept
 * in the wrapper, so these must be loaded before a range is computed. A MIC is put together in
 * steps: a TIC or a chromatogram of the added ranges, less one of the deleted ranges.
 */
#include <optional>
#include <utility>
#include <vector>

#include "ZERNParameters.pb.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "wrapper/chromatogramconversion.h"
#include "wrapper/chromatogramsubtraction.h"
#include "wrapper/methodlookup.h"
#include "wrapper/mictable.h"
#include "wrapper/settingsstream.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {
namespace {

using Chromatogram = ZERNLIB_S_ZERN_MASS_CHROM;
using ZERN::Msec;
using ZERN::MzRange;
using ZERN::Nmz;

// Intensities are given as if every scan had been this many pulses.
constexpr uint32_t kScalingRepeat = 100;

// The helpers below log under `operation`, the __PRETTY_FUNCTION__ of the operation that calls them.

// Passes on the facade's result `hr`, which may be S_FALSE, and with it the record.
HRESULT HandOut(Chromatogram& massChrom, const CZERNMassChromData& chromData, HRESULT hr, const char* operation) {
  // A failed request leaves here, before the conversion, so massChrom is not written from
  // incomplete data.
  ZERN_TRY_FOR(operation, "hr", hr);
  return ZERNRawData_ConvertMassChrom(massChrom, chromData) ? hr : E_FAIL;
}

// Both ends are compensated by the same settings, so spcForm must have been read before.
MzRange MeasuredRange(int32_t startMass, int32_t endMass, const S_MASS_SPC_FORM& spcForm) {
  return {MassToNmz(ZERNRawData_HydrogenCompensateMassIntToReal(startMass, spcForm)),
          MassToNmz(ZERNRawData_HydrogenCompensateMassIntToReal(endMass, spcForm))};
}

// The facade compares transitions exactly, so it must be given the method's masses and not the host's.
HRESULT FindTransition(std::optional<MrmTransition>& transition, const ZERN::ZERNParameters& method, int16_t eventNo,
                       const MassData& pair, const char* operation) {
  std::vector<int16_t> channels;
  ZERN_TRY_FOR(operation, "ZERNRawData_GetMRMChannelNo(channels, method, eventNo, {&pair, 1})",
               ZERNRawData_GetMRMChannelNo(channels, method, eventNo, {&pair, 1}));
  // One pair was asked for, so its channel is the first entry. A channel of 0 or less means that
  // the method lacks the transition; this is no error, and transition stays empty to tell the
  // caller so.
  return channels[0] > 0 ? ZERNRawData_GetMRMMass(transition, method, eventNo, channels[0]) : S_OK;
}

// What the facade is asked for, for one range of an MC or a multi-MC. On an MRM event without a channel the range
// names a transition as (precursor, -product); one that the method has is asked for with the method's masses, which
// are measured ones already. Any other range is the host's, hydrogen-compensated.
HRESULT RequestedRange(MzRange& range, const ZERN::ZERNParameters& method, const S_MASS_SPC_FORM& spcForm,
                       int16_t eventNo, int16_t channel, int32_t startMass, int32_t endMass, const char* operation) {
  const ZERN::EventParam* pEvent = nullptr;
  ZERN_TRY_FOR(operation, "ZERNRawData_GetEventParam(pEvent, method, eventNo, ZERN::ChannelNo(channel))",
               ZERNRawData_GetEventParam(pEvent, method, eventNo, ZERN::ChannelNo(channel)));
  std::optional<MrmTransition> transition;
  // The host's negative end is turned back into a positive product mass: a range of (5000, -1840)
  // looks for the pair (5000, 1840). It is widened to 64 bits first, because the lowest int32_t
  // has no positive counterpart.
  if (pEvent->acq_mode() == ZERN::ATYPE_MRM && channel == 0)
    ZERN_TRY_FOR(operation, "FindTransition(transition, method, eventNo, {startMass, -int64_t{endMass}})",
                 FindTransition(transition, method, eventNo, {startMass, -int64_t{endMass}}, operation));
  // The method's product mass is negated again, so that the facade gets the same (precursor,
  // -product) form as the host used.
  range = transition
              ? MzRange(Nmz(transition->precursor_nmz), Nmz(ZERN::SaturatingSubtract(0, transition->product_nmz)))
              : MeasuredRange(startMass, endMass, spcForm);
  return S_OK;
}

}  // namespace

HRESULT ZERNLibWrapper::ZERNRawData_GetTIC(Chromatogram& massChrom, int32_t startRT, int32_t endRT, int16_t eventNo,
                                           uint16_t polarity) {
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo));
  CZERNSpectrumExtendData extendData;
  ZERN_TRY(PrepareRequest(extendData, polarity, __PRETTY_FUNCTION__));

  CZERNMassChromData chromData;
  const HRESULT hr = m_ptrRawDataLibMain->GetTIC(chromData, m_streamMap, SpectrumDataType_Centroid, Msec(startRT),
                                                 Msec(endRT), eventNo, kScalingRepeat, &extendData, &m_interpretParam);
  return HandOut(massChrom, chromData, hr, __PRETTY_FUNCTION__);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetBPC(Chromatogram& massChrom, int32_t startRT, int32_t endRT, int16_t eventNo,
                                           uint16_t polarity) {
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo) && polarity < ZERN_POLARITY_NONE);
  // Must come before ZERNRawData_GetBPCMassRange and MeasuredRange, which both read m_spcForm.
  ZERN_TRY(ZERNRawData_GetMassSpcFormStream());
  bool isSpecifiedMassRange = false;
  int32_t startMass = 0;
  int32_t endMass = 0;
  ZERN_TRY(ZERNRawData_GetBPCMassRange(isSpecifiedMassRange, startMass, endMass, eventNo));
  CZERNSpectrumExtendData extendData;
  ZERN_TRY(PrepareRequest(extendData, polarity, __PRETTY_FUNCTION__));

  const auto [startMz, endMz] = MeasuredRange(startMass, endMass, m_spcForm);
  CZERNMassChromData chromData;
  const HRESULT hr =
      m_ptrRawDataLibMain->GetBPC(chromData, m_streamMap, SpectrumDataType_Centroid, Msec(startRT), Msec(endRT),
                                  eventNo, isSpecifiedMassRange, startMz, endMz, m_interpretParam, extendData);
  // Set after the facade's call, so that the host finds this fixed mark in place of a start mass.
  chromData.m_startMz = ZERNLIB_BPC_START_MASS;
  return HandOut(massChrom, chromData, hr, __PRETTY_FUNCTION__);
}

// Narrows the event's mass range by the user's limits. For an event of 1000 to 5000 and limits of
// 2000 to 9000 the result is 2000 to 5000, and it counts as specified. Limits of 500 to 9000 cut
// nothing off, so the flag is false.
HRESULT ZERNLibWrapper::ZERNRawData_GetBPCMassRange(bool& isSpecifiedMassRange, int32_t& startMass, int32_t& endMass,
                                                    int16_t eventNo) {
  // The outputs are not touched here, so the caller must have set them to false and 0 beforehand.
  if (!m_spcForm.HasUserMassRange() || (m_spcForm.start_mass == 0 && m_spcForm.end_mass == 0)) return S_OK;
  ZERN_TRY(ZERNRawData_GetZERNParameters());
  ZERN_TRY(ZERNRawData_GetMassRange(startMass, endMass, *m_ptrZernParameters, eventNo));

  const bool limitsStart = m_spcForm.start_mass > 0 && m_spcForm.start_mass > startMass;
  // A limit of 0 leaves its side open. Without the first test an end mass of 0 would pass for a
  // limit below the event's end.
  const bool limitsEnd = m_spcForm.end_mass > 0 && m_spcForm.end_mass < endMass;
  if (limitsStart) startMass = m_spcForm.start_mass;
  if (limitsEnd) endMass = m_spcForm.end_mass;
  isSpecifiedMassRange = limitsStart || limitsEnd;
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetMC(Chromatogram& massChrom, int32_t startRT, int32_t endRT, int32_t startMass,
                                          int32_t endMass, int16_t eventNo, uint16_t polarity, int16_t channel) {
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo) && polarity < ZERN_POLARITY_NONE);
  // A negative endMass is let through, for it can be the product of an MRM transition.
  ZERN_CHECK_ARG(startMass >= 0 && channel >= 0);
  CZERNSpectrumExtendData extendData;
  ZERN_TRY(PrepareRequest(extendData, polarity, __PRETTY_FUNCTION__));
  // The method and the mass settings must both be loaded before RequestedRange, which is given
  // m_ptrZernParameters dereferenced.
  ZERN_TRY(ZERNRawData_GetZERNParameters());
  ZERN_TRY(ZERNRawData_GetMassSpcFormStream());
  MzRange range;
  ZERN_TRY(RequestedRange(range, *m_ptrZernParameters, m_spcForm, eventNo, channel, startMass, endMass,
                          __PRETTY_FUNCTION__));

  CZERNMassChromData chromData;
  const HRESULT hr =
      m_ptrRawDataLibMain->GetMC(chromData, m_streamMap, SpectrumDataType_Centroid, Msec(startRT), Msec(endRT),
                                 range.first, range.second, eventNo, m_interpretParam, extendData, channel);
  // The host gets back the masses it asked with, and not the compensated or looked-up ones that
  // went to the facade.
  chromData.m_startMz = startMass;
  chromData.m_endMz = endMass;
  chromData.m_channelNo = channel;
  return HandOut(massChrom, chromData, hr, __PRETTY_FUNCTION__);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetMultiMC(ZERNLIB_S_CHROM_ARRAY& massChromArry, int16_t mcCount, int32_t startRT,
                                               int32_t endRT, const int32_t* pStartMassList,
                                               const int32_t* pEndMassList, int16_t segmentNo, int16_t eventNo,
                                               uint16_t polarity) {
  ZERN_CHECK_ARG(mcCount > 0 && CheckArgEventNo(eventNo));
  ZERN_CHECK_ARG(pStartMassList != nullptr && pEndMassList != nullptr);
  CZERNSpectrumExtendData extendData;
  ZERN_TRY(PrepareRequest(extendData, polarity, __PRETTY_FUNCTION__));
  ZERN_TRY(ZERNRawData_GetZERNParameters());
  ZERN_TRY(ZERNRawData_GetMassSpcFormStream());

  // Sized once and not resized afterwards, since vectorChromData holds pointers to its elements.
  // Both mass lists must have at least mcCount entries.
  std::vector<CZERNMassChromData> chromatograms(mcCount);
  std::vector<CZERNMassChromData*> vectorChromData;
  std::vector<MzRange> ranges(mcCount);
  for (int16_t i = 0; i < mcCount; ++i) {
    chromatograms[i].m_segmentNo = segmentNo;  // It stays only where there is no data.
    vectorChromData.push_back(&chromatograms[i]);
    // Channel 0 lets each range of an MRM event be tried as a transition.
    ZERN_TRY(RequestedRange(ranges[i], *m_ptrZernParameters, m_spcForm, eventNo, 0, pStartMassList[i], pEndMassList[i],
                            __PRETTY_FUNCTION__));
  }
  const HRESULT hr =
      m_ptrRawDataLibMain->GetMultiMC(vectorChromData, m_streamMap, SpectrumDataType_Centroid, Msec(startRT),
                                      Msec(endRT), std::move(ranges), eventNo, m_interpretParam, extendData, {});
  ZERN_TRY(hr);

  for (int16_t i = 0; i < mcCount; ++i) {
    chromatograms[i].m_startMz = pStartMassList[i];
    chromatograms[i].m_endMz = pEndMassList[i];
  }
  ZERN_TRY(ConvertMassChromArray(massChromArry, chromatograms));
  // The facade's own result is returned rather than S_OK, so that an S_FALSE reaches the host.
  return hr;
}

// The page is named by a negative id, so -3 asks for page 3; the check keeps the negated id within
// 1 to kMaxMicPage. The chromatogram is built up in result and given to massChrom at the very end,
// so a failure on the way leaves the caller's record as it was.
HRESULT ZERNLibWrapper::ZERNRawData_GetMIC(Chromatogram& massChrom, int32_t startRT, int32_t endRT, int32_t micPageId,
                                           int16_t eventNo, uint16_t polarity) {
  ZERN_CHECK_ARG(micPageId >= -kMaxMicPage && micPageId <= -1);
  S_MASS_MIC_TABLE page;
  ZERN_TRY(ZERNRawData_GetMICTableStream(page, static_cast<int16_t>(-micPageId)));
  CZERNMassMICTable lists;
  if (!ZERNRawData_ConvertMIC(lists, page)) return ZERN_LOGGED(E_FAIL);

  OwnedMassChrom result;
  // A page marked as TIC starts from the whole TIC, and its add list is not used.
  HRESULT hr = page.is_tic != 0 ? ZERNRawData_GetTIC(*result, startRT, endRT, eventNo, polarity)
                                : ZERNRawData_GetMICProc(*result, startRT, endRT, micPageId, eventNo, polarity,
                                                         lists.GetMicAddList());
  ZERN_TRY(hr);

  if (!lists.GetMicDelList().empty()) {
    OwnedMassChrom deleted;
    ZERN_TRY(ZERNRawData_GetMICProc(*deleted, startRT, endRT, micPageId, eventNo, polarity, lists.GetMicDelList()));
    // Kept for its scan numbers, which are put back after the subtraction has worked on result in
    // place.
    const Chromatogram before = *result;
    hr = ZERNRawData_SubtractChromato(*result, *deleted, 0);
    ZERN_TRY(hr);
    result->start_scan_no = before.start_scan_no;
    result->end_scan_no = before.end_scan_no;
  }
  massChrom = result.Release();
  return hr;
}

// The whole table is read once and kept in m_massMicTable; later calls just pick their page from
// it.
HRESULT ZERNLibWrapper::ZERNRawData_GetMICTableStream(S_MASS_MIC_TABLE& micTable, int16_t page) {
  if (!m_getMassMicTable) {
    std::vector<uint8_t> content;
    const HRESULT hr = ReadSettingsRecords(content, m_ptrStorageFormat, kMicTableStream,
                                           kMaxMicPage * sizeof(S_MASS_MIC_TABLE), __PRETTY_FUNCTION__);
    // A missing stream is no error and counts as an empty table. It is not marked as read, so the
    // next call looks for it again. Other failures return before the kept table is changed.
    if (hr != STG_E_FILENOTFOUND) ZERN_TRY(hr);
    m_massMicTable = std::move(content);
    m_getMassMicTable = SUCCEEDED(hr);
  }
  micTable = GetMicPage(m_massMicTable, page);
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetMICProc(Chromatogram& massChrom, int32_t startRT, int32_t endRT,
                                               int32_t micPageId, int16_t eventNo, uint16_t polarity,
                                               std::span<const S_ZERN_MASS_MIC_LIST> micList) {
  ZERN_CHECK_ARG(CheckArgEventNo(eventNo) && polarity < ZERN_POLARITY_NONE);
  CZERNSpectrumExtendData extendData;
  ZERN_TRY(PrepareRequest(extendData, polarity, __PRETTY_FUNCTION__));
  ZERN_TRY(ZERNRawData_GetZERNParameters());
  // Holds the event's own mass range, to which CutMicRanges is to limit the ranges of the page.
  S_ZERN_MASS_MIC_LIST eventRange;
  ZERN_TRY(ZERNRawData_GetMassRange(eventRange.start_mass, eventRange.end_mass, *m_ptrZernParameters, eventNo));
  ZERN_TRY(ZERNRawData_GetMassSpcFormStream());

  CZERNMassChromData chromData;
  const HRESULT hr =
      m_ptrRawDataLibMain->GetMIC(chromData, m_streamMap, SpectrumDataType_Centroid, Msec(startRT), Msec(endRT),
                                  CutMicRanges(micList, eventRange, m_spcForm), eventNo, m_interpretParam, extendData);
  // The record carries the page's negative id where other chromatograms have a start mass: page 3
  // comes back with -3.
  chromData.m_startMz = micPageId;
  return HandOut(massChrom, chromData, hr, __PRETTY_FUNCTION__);
}

}  // namespace IOModuleZERN
