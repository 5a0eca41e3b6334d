/*
 * Checks the lookups that turn event numbers, key IDs, channels and masses into entries of a
 * method message. Method and MrmMethod build the messages from text, with repeated key IDs,
 * channels out of order and entries that cannot be used, so that a lookup taking the wrong entry
 * gives a visibly different answer. Method masses are in units of 1e-9 m/z and results mostly in
 * units of 1e-4, a factor of 100000, so the cases also fix how values are rounded. Failing lookups
 * must leave their outputs as they were.
 */
#include "wrapper/methodlookup.h"

#include "ZERNParameters.pb.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

using namespace IOModuleZERN;
using testing::ElementsAre;

// The key IDs of events 1 and 2 are equal in their low 16 bits.
ZERNParameters Method() {
  // 70000 - 65536 = 4464, so a lookup that cut key IDs to 16 bits would confuse events 1 and 2.
  // Key ID 4464 comes twice in the channel table, first without channels, and a search must not
  // stop there. Event 3 has an entry with an enormous end, and event 4 has a key ID but no entry.
  return FromText<ZERNParameters>(R"(
    id_Table {
      id_table { keyID: 70000 eventNo: 1 }
      id_table { keyID: 4464 eventNo: 2 }
      id_table { keyID: 9 eventNo: 2 }
      id_table { keyID: 30 eventNo: 3 }
      id_table { keyID: 40 eventNo: 4 }
    }
    id_Table_Ch {
      id_table { keyID: 4464 }
      id_table { keyID: 4464 chID_table {
        id_table { chID: "a" chNo: 1 } id_table { chID: "b" chNo: 2 } id_table { chID: "c" chNo: 7 } } }
    }
    event_Array {
      event_Array { keyID: 70000 compoundName: "scan" acq_Mode: ATYPE_MS start_mz: 100000090000 end_mz: 2000000010000 }
      event_Array { keyID: 4464 compoundName: "first" chID: "a" acq_Mode: ATYPE_MRM
                    product_mz: 300000000000 start_mz: 299000000000 end_mz: 301000000000 }
      event_Array { keyID: 4464 compoundName: "second" chID: "b" acq_Mode: ATYPE_MRM
                    product_mz: 200000000000 start_mz: 199000000000 end_mz: 201000000000 }
      event_Array { keyID: 4464 compoundName: "third" chID: "c" acq_Mode: ATYPE_MRM
                    product_mz: 300000000000 start_mz: 299500000000 end_mz: 300500000000 }
      event_Array { keyID: 30 end_mz: 9000000000000000000 }
    })");
}

TEST(MethodLookup, EventNumbersAndKeyIdsMapBothWaysWithAll32Bits) {
  const ZERNParameters method = Method();
  EXPECT_EQ(ZERNRawData_GetKeyIdFromEventNo(method, 1), 70000u);
  // Event 2 is listed with key IDs 4464 and 9, and the first one counts. A number or key ID that
  // is not listed gives 0, as the last line of each group shows.
  EXPECT_EQ(ZERNRawData_GetKeyIdFromEventNo(method, 2), 4464u);
  EXPECT_EQ(ZERNRawData_GetKeyIdFromEventNo(method, 5), 0u);
  EXPECT_EQ(ZERNRawData_GetEventNoFromKeyId(method, 70000), 1);
  EXPECT_EQ(ZERNRawData_GetEventNoFromKeyId(method, 4464), 2);
  EXPECT_EQ(ZERNRawData_GetEventNoFromKeyId(method, 8), 0);
}

TEST(MethodLookup, FindsTheEntryAndTheRangeOfAChannel) {
  // Event 1 shows the range widening outwards: 100000090000 / 100000 = 1000000.9 becomes 1000000,
  // and 2000000010000 / 100000 = 20000000.1 becomes 20000001. For event 2, channel 2 leads through
  // the ID "b" to the second entry. Channel 5 is not in the table and gets the first entry with
  // its range, whereas 7 gets the same answers as 0. There the start is the lowest of the three,
  // 1990000.
  constexpr struct {
    int16_t event_no;
    int16_t channel;
    const char* entry;
    int32_t start_mass;
    int32_t end_mass;
  } kCases[] = {
      {1, 0, "scan", 1000000, 20000001},                                      //
      {1, 3, "scan", 1000000, 20000001},                                      //
      {2, 2, "second", 1990000, 2010000}, {2, 5, "first", 2990000, 3010000},  // no such channel
      {2, 0, "first", 1990000, 3005000},  // all channels; the later of the two highest products gives the end
      {2, 7, "first", 1990000, 3005000},
  };
  const ZERNParameters method = Method();
  for (const auto& expected : kCases) {
    SCOPED_TRACE(testing::Message() << expected.event_no << '/' << expected.channel);
    const EventParam* pEvent = nullptr;
    ASSERT_OK(ZERNRawData_GetEventParam(pEvent, method, expected.event_no, ChannelNo(expected.channel)));
    EXPECT_EQ(pEvent->compoundname(), expected.entry);

    int32_t start = 0;
    int32_t end = 0;
    ASSERT_OK(ZERNRawData_GetMassRange(start, end, method, expected.event_no, ChannelNo(expected.channel)));
    EXPECT_EQ(start, expected.start_mass);
    EXPECT_EQ(end, expected.end_mass);
  }
}

TEST(MethodLookup, AHugeRangeAndAnEventWithoutEntryFail) {
  // Event 3 ends at 9e18 / 100000 = 9e13, far beyond 32 bits. Event 4 has no entry for its key ID,
  // and event 5 no key ID. The -1 values show that neither output is written on failure.
  for (const int eventNo : {3, 4, 5}) {
    int32_t start = -1;
    int32_t end = -1;
    EXPECT_HR(ZERNRawData_GetMassRange(start, end, Method(), static_cast<int16_t>(eventNo)), E_FAIL) << eventNo;
    EXPECT_EQ(std::pair(start, end), std::pair(-1, -1));
  }
}

TEST(MethodLookup, TellsSurveyAndDependentEventsFromPlainOnes) {
  // The entry's key ID is compared with the 1 passed below, so the first case, with key ID 2, is
  // another event whatever else it says. Otherwise mode and link must fit together: MS with a
  // child is a survey and MSMS with a parent is dependent, while the crossed pairs count as plain.
  const std::pair<const char*, AutoMSType> cases[] = {
      {"keyID: 2 acq_Mode: ATYPE_MS DDA_Children_KeyID: 3", AutoMSType::kOtherEvent},
      {"keyID: 1 acq_Mode: ATYPE_MS DDA_Children_KeyID: 3", AutoMSType::kSurvey},
      {"keyID: 1 acq_Mode: ATYPE_MS DDA_Parent_KeyID: 3", AutoMSType::kPlain},
      {"keyID: 1 acq_Mode: ATYPE_MSMS DDA_Parent_KeyID: 3", AutoMSType::kDependent},
      {"keyID: 1 acq_Mode: ATYPE_MSMS DDA_Children_KeyID: 3", AutoMSType::kPlain},
  };
  for (const auto& [text, type] : cases) EXPECT_EQ(ZERNRawData_GetAutoMSType(FromText<EventParam>(text), 1), type);
}

TEST(MethodLookup, CopiesTheHostsSegmentsAndRejectsNullArrays) {
  const int32_t keyIds[] = {70000, 3};
  // The second segment has a null array but no key IDs, which is allowed. The third claims one key
  // ID without an array and is reached only when the count is 3.
  const ZERNLIB_S_SEGMENT_PARAM segments[] = {{2, keyIds, 100, 200}, {0, nullptr, 200, 300}, {1, nullptr, 0, 0}};
  SegmentArray array;
  // A negative count means no segments, so the null pointer is not an error and the next call
  // still ends up with two.
  ASSERT_OK(ZERNRawData_CreateSegmentArray(array, {-1, nullptr}));
  ASSERT_OK(ZERNRawData_CreateSegmentArray(array, {2, segments}));
  ASSERT_EQ(array.segment_array_size(), 2);
  EXPECT_THAT(array.segment_array(0).keyid_array(), ElementsAre(70000, 3));
  EXPECT_EQ(array.segment_array(1).starttime(), 200u);
  EXPECT_EQ(array.segment_array(1).endtime(), 300u);

  EXPECT_HR(ZERNRawData_CreateSegmentArray(array, {1, nullptr}), E_INVALIDARG);
  EXPECT_HR(ZERNRawData_CreateSegmentArray(array, {3, segments}), E_INVALIDARG);
}

// The entries of event 2 are not in the order of its channels, and two of their ranges overlap.
ZERNParameters MrmMethod() {
  // The "unlisted" entry comes first for event 2 and spans 0 to 1000 m/z, but its ID has no
  // channel number. A search that did not pass over it would match it before the real channels.
  return FromText<ZERNParameters>(R"(
    id_Table { id_table { keyID: 10 eventNo: 1 } id_table { keyID: 20 eventNo: 2 } }
    id_Table_Ch {
      id_table { keyID: 10 chID_table { id_table { chID: "a" chNo: 6 } } }
      id_table { keyID: 20 chID_table {
        id_table { chID: "a" chNo: 1 } id_table { chID: "b" chNo: 2 } id_table { chID: "c" chNo: 3 } } }
    }
    event_Array {
      event_Array { keyID: 10 acq_Mode: ATYPE_MS end_mz: 2000000000000 }
      event_Array { keyID: 20 chID: "unlisted" acq_Mode: ATYPE_MRM end_mz: 1000000000000 }
      event_Array { keyID: 20 chID: "b" acq_Mode: ATYPE_MRM precursor_mz: 500049012345 product_mz: 200000054321
                    start_mz: 199499950000 end_mz: 200500049999 }
      event_Array { keyID: 20 chID: "a" acq_Mode: ATYPE_MRM precursor_mz: 500050000000 product_mz: 201000000000
                    start_mz: 200000000000 end_mz: 202000000000 }
      event_Array { keyID: 20 chID: "c" acq_Mode: ATYPE_MRM precursor_mz: 600000000000 product_mz: 300000000000
                    start_mz: 299000000000 end_mz: 301000000000 }
    })");
}

TEST(MethodLookup, FindsTheChannelOfATransition) {
  // Precursors are compared in steps of 500, that is 0.05 m/z: 5000250 and 5000749 both become
  // 5000500, as do the entries "b" and "a", while 5000249 becomes 5000000. Product 2000000 lies in
  // the ranges of both, and "b" comes first, hence channel 2. The range of "b" admits 1995000 to
  // 2005000, so 2005001 falls to "a", channel 1. INT32_MAX checks the rounding at the limit, where
  // adding half a step in 32 bits would overflow.
  constexpr struct {
    MassData pair;
    int16_t channel;
  } kCases[] = {
      {{5000250, 2000000}, 2},       // the first of two entries
      {{5000249, 2000000}, 0},       // rounds to 500.00
      {{5000749, 1995000}, 2},       // on the start of the range
      {{5000500, 1994999}, 0},       // below it
      {{5000500, 2005000}, 2},       // on its end
      {{5000500, 2005001}, 1},       // above it
      {{5000500, 3000000}, 0},       // the product of another precursor
      {{std::nullopt, 3000000}, 3},  // any precursor
      {{INT32_MAX, 3000000}, 0},
  };
  std::vector<MassData> pairs;
  std::vector<int16_t> expected;
  for (const auto& [pair, channel] : kCases) {
    pairs.push_back(pair);
    expected.push_back(channel);
  }
  // The 9 must disappear: the answers replace the old content and are not appended to it.
  std::vector<int16_t> channels = {9};
  ASSERT_OK(ZERNRawData_GetMRMChannelNo(channels, MrmMethod(), 2, pairs));
  EXPECT_EQ(channels, expected);

  // Event 1 is not an MRM event and event 3 does not exist. Both fail and leave the previous
  // answers in place.
  EXPECT_HR(ZERNRawData_GetMRMChannelNo(channels, MrmMethod(), 1, pairs), E_FAIL);
  EXPECT_HR(ZERNRawData_GetMRMChannelNo(channels, MrmMethod(), 3, pairs), E_FAIL);
  EXPECT_EQ(channels, expected);

  // Halves round away from zero for negative values too.
  EXPECT_EQ(ZERNRawData_ConvertToInstPrecisionPrecursorMass(-250), -500);
  EXPECT_EQ(ZERNRawData_ConvertToInstPrecisionPrecursorMass(-249), 0);
}

TEST(MethodLookup, GivesTheExactMassesOfAnMrmChannel) {
  std::optional<MrmTransition> transition;
  // Channel 2 is "b", the second entry of the event. Its masses come back with every digit, not in
  // the steps used for finding a channel.
  ASSERT_OK(ZERNRawData_GetMRMMass(transition, MrmMethod(), 2, 2));
  ASSERT_TRUE(transition);
  EXPECT_EQ(transition->precursor_nmz, 500049012345);
  EXPECT_EQ(transition->product_nmz, 200000054321);

  // An event that is not MRM is no error: the call succeeds and clears the transition left from
  // before. An unknown event fails.
  EXPECT_OK(ZERNRawData_GetMRMMass(transition, MrmMethod(), 1, 1));
  EXPECT_FALSE(transition);
  EXPECT_HR(ZERNRawData_GetMRMMass(transition, MrmMethod(), 3, 1), E_FAIL);
}

}  // namespace
}  // namespace ZERN::Test
