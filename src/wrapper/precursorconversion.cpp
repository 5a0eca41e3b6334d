/*
 * Builds the host's two-level precursor list: survey events in segment order, each with the
 * dependent results that the manager holds for it. ConvertPrecursorList collects the surveys
 * first, then has their dependents filled in, and copies the survey array last, because that copy
 * must already hold the counts and pointers of the dependents. Until the result is written,
 * TaskBlocks owns the blocks, so an early return or an exception frees them.
 */
#include "wrapper/precursorconversion.h"

#include <array>
#include <utility>
#include <vector>

#include "ZERNParameters.pb.h"
#include "dda/zernddaresultdatamanager.h"
#include "platform/check.h"
#include "platform/taskmemory.h"
#include "wrapper/methodlookup.h"

namespace IOModuleZERN {
namespace {

using Dependent = ZERNLIB_S_PRECURSOR_DEPENDENT;
using Survey = ZERNLIB_S_PRECURSOR_SURVEY;

/// Owns the many small blocks of a list until all of them go to the host together.
class TaskBlocks {
 public:
  /// Throws std::bad_alloc when memory has run out.
  template <class Records>
  auto* Copy(const Records& records) {
    auto ptrCopy = CopyToTaskArray<typename Records::value_type>(records);
    // Throwing lets the record builders use Copy inside an initializer. ConvertPrecursorList turns
    // the exception into E_OUTOFMEMORY.
    if (!ptrCopy) throw std::bad_alloc();
    auto* const pCopy = ptrCopy.get();
    // The temporary owns the block before the vector may have to grow, so a throw from push_back
    // frees it instead of leaking it.
    m_blocks.push_back(TaskMemoryPtr<void>(ptrCopy.release()));
    return pCopy;
  }

  // Must come after the last step that can fail, since from here on nothing in this object frees
  // the blocks.
  void Release() {
    for (TaskMemoryPtr<void>& ptrBlock : m_blocks) static_cast<void>(ptrBlock.release());
  }

 private:
  std::vector<TaskMemoryPtr<void>> m_blocks;
};

// Yields two values, start and then end, which is why the records that use it set time_count to 2.
int32_t* CopyTimeWindow(TaskBlocks& blocks, int32_t startMsec, int32_t endMsec) {
  return blocks.Copy(std::array{startMsec, endMsec});
}

Survey MakeSurvey(TaskBlocks& blocks, const ZERN::EventParam& event, int16_t segmentNo, int16_t eventNo,
                  int16_t ifType) {
  // The name is a pointer into the method's own string and not one of the blocks. The dependents
  // stay empty until ZERNRawData_GetDependentEvent fills them in.
  return {
      .segment_no = segmentNo,
      .polarity = !event.polarity_positive(),
      .ms_stage = 1,
      .event_no = eventNo,
      .acquisition_type = ZERNLIB_ACQUISITION_MS,
      .interface_type = ifType,
      .time_count = 2,
      // The host reads the method's 32 bits as they stand, so that a stored 0xFFFFFFFF stays -1.
      .times = CopyTimeWindow(blocks, static_cast<int32_t>(event.analysis_starttime()),
                              static_cast<int32_t>(event.analysis_endtime())),
      .compound_name = event.compoundname().c_str(),
      .dependent_count = 0,
      .dependents = nullptr,
  };
}

Dependent MakeDependent(TaskBlocks& blocks, const CZERNDDAResultData& result, const Survey& survey) {
  ZERN::UMsec startTime;
  ZERN::UMsec endTime;
  result.GetRetentionTime(startTime, endTime);
  std::vector<uint32_t> scanNos;
  result.GetAveragedScanList(scanNos);
  const auto selectMethod = static_cast<int32_t>(result.GetSelectMethod());
  // The segment and event numbers are taken from the survey, which ties the two records together.
  // Times that do not fit 32 bits are held at the limit, unlike those of a survey. The caller has
  // already refused results with more than INT16_MAX scans, because scan_count has 16 bits.
  return {
      .segment_no = survey.segment_no,
      .fixed_after_segment = {-1, -1},
      .survey_event_no = survey.event_no,
      .ms_stage = 2,
      .charge_state = result.GetChargeState(),
      .fixed_after_charge = {-1, -1, -1},
      .fixed_before_event = -1,
      .dependent_event_no = result.GetDependentEventNo(),
      .fixed_after_event = {-1, 0},
      .time_count = 2,
      .times = CopyTimeWindow(blocks, ZERN::SaturatingCast<int32_t>(startTime.value()),
                              ZERN::SaturatingCast<int32_t>(endTime.value())),
      .fixed_after_times = 999.0,
      .scan_count = static_cast<int16_t>(scanNos.size()),
      .scans = blocks.Copy(scanNos),
      .fixed_list_count = 1,
      .fixed_list32 = blocks.Copy(std::array<int32_t, 1>{-1}),
      .fixed_list64 = blocks.Copy(std::array<int64_t, 1>{-1}),
      .select_method = selectMethod,
      .select_index = static_cast<int32_t>(result.GetSelectIndex()),
      .monoisotopic = result.GetMonoIsotopic() == DDAMonoIsotopic_On,
      .base_peak_intensity = result.GetBasePeakIntensity(),
      .precursor_mz = result.GetPrecursorMz().value(),
      .precursor_intensity = ZERN::SaturatingCast<int64_t>(result.GetPrecursorIntensity()),
      .select_method_copy = selectMethod,
  };
}

/// Appends the survey events that have results, without their dependents.
HRESULT ZERNRawData_GetSurveyEvent(std::vector<Survey>& surveyList, TaskBlocks& blocks,
                                   const ZERN::ZERNParameters& method, const CZERNDDAResultDataManager& manager,
                                   const ZERN::SegmentArray& segmentArray, int16_t ifType) {
  // Counts segments without surveys too, so that the number is the segment's 1-based place:
  // surveys in the first and third segments get 1 and 3.
  int segmentNo = 0;
  for (const ZERN::SegmentParam& segment : segmentArray.segment_array()) {
    ++segmentNo;
    for (const uint32_t keyId : segment.keyid_array()) {
      for (const ZERN::EventParam& event : method.event_array().event_array()) {
        // This also compares the key IDs, so it joins the segment's list to the event array. An
        // event listed in two segments gives a survey in each.
        if (ZERNRawData_GetAutoMSType(event, keyId) != AutoMSType::kSurvey) continue;
        // To the manager, the 0 of an event without a number would mean every event.
        const int16_t eventNo = ZERNRawData_GetEventNoFromKeyId(method, keyId);
        if (eventNo <= 0 || manager.GetResultDataCount(eventNo) == 0) continue;

        // Tested before the append, so the list ends at 32767 entries at most and its size fits
        // the host's 16-bit count.
        if (segmentNo > INT16_MAX || surveyList.size() == INT16_MAX) return ZERN_LOGGED(E_FAIL);
        surveyList.push_back(MakeSurvey(blocks, event, static_cast<int16_t>(segmentNo), eventNo, ifType));
      }
    }
  }
  return S_OK;
}

HRESULT ZERNRawData_GetDependentEvent(std::vector<Survey>& surveyList, TaskBlocks& blocks,
                                      const CZERNDDAResultDataManager& manager) {
  // By reference, as the count and pointer are written into the surveys that ConvertPrecursorList
  // copies afterwards.
  for (Survey& survey : surveyList) {
    const std::span<const CZERNDDAResultData> results = manager.GetGroups(survey.event_no);
    if (results.size() > INT16_MAX) return ZERN_LOGGED(E_FAIL);

    std::vector<Dependent> dependents;
    dependents.reserve(results.size());
    for (const CZERNDDAResultData& result : results) {
      if (result.GetScanCount() > INT16_MAX) return ZERN_LOGGED(E_FAIL);
      dependents.push_back(MakeDependent(blocks, result, survey));
    }
    survey.dependent_count = static_cast<int16_t>(dependents.size());
    // A flat copy is enough, because the time, scan and list pointers in the records already refer
    // to task blocks.
    survey.dependents = blocks.Copy(dependents);
  }
  return S_OK;
}

}  // namespace

// The try block spans the whole body, so `blocks` has been destroyed, and its memory freed, by the
// time the handler returns its code.
HRESULT ConvertPrecursorList(ZERNLIB_S_PRECURSOR_RESULT& result, const CZERNDDAResultDataManager& manager,
                             const ZERN::ZERNParameters& method, const ZERN::SegmentArray& segmentArray,
                             int16_t ifType) try {
  TaskBlocks blocks;
  std::vector<Survey> surveyList;
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetSurveyEvent(surveyList, blocks, method, manager, segmentArray, ifType));
  ZERN_RETURN_IF_FAILED(ZERNRawData_GetDependentEvent(surveyList, blocks, manager));
  // The copy is made before the assignment, so `result` is unchanged when memory runs out here.
  result = {static_cast<int16_t>(surveyList.size()), blocks.Copy(surveyList)};
  blocks.Release();
  return S_OK;
} catch (const std::bad_alloc&) {
  return ZERN_LOGGED_FOR("IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetPrecursorList", "E_OUTOFMEMORY", E_OUTOFMEMORY);
}

}  // namespace IOModuleZERN
