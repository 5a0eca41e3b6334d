/*
 * Checks the objects that hold bytes written by the caller and the views that read them as
 * structures. A plain buffer grows with what is written, while a fixed-size holder keeps its size
 * and refuses more. Further tests cover the serializing of an event with its attached condition
 * and of the two manual tuning blocks. The last one reads the far end of a large log structure at
 * fixed offsets.
 */
#include "firmware/firmwareenums.h"
#include "firmware/methodholders.h"
#include "firmware/parameterviews.h"
#include "firmware/statusviews.h"
#include "firmware/tempvaclogviews.h"
#include "firmware/zernmanualtuningacqdata.h"
#include "support/testbytes.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

// A writable view is also a read-only one, so code that just reads can take either. The holder of
// a method can't be copied, and the event base exists only to be derived from.
static_assert(std::is_base_of_v<CZERNRORefVacMonParam, CZERNRefVacMonParam>);
static_assert(!std::is_copy_constructible_v<CZERNPeakMonTofMethod>);
static_assert(std::is_abstract_v<CZERNAcqEvent>);

void Write(IZERNReadBuffer& holder, const Bytes& bytes) {
  holder.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

Bytes DataOf(const CZERNReadBuffer& holder) { return {holder.GetData(), holder.GetData() + holder.GetDataSize()}; }

TEST(ReadBuffer, HoldsTheLastWriteAndMovesOnlyToGrow) {
  CZERNReadBuffer buffer(64);
  // Writing nothing to a new buffer allocates nothing, so the pointer stays null.
  Write(buffer, {});
  EXPECT_EQ(buffer.GetData(), nullptr);

  Write(buffer, Bytes(100, 1));
  const uint8_t* pFirstBlock = buffer.GetData();
  // Both 40 and 100 bytes fit in the block that the first 100 needed, so the address must stay and
  // pointers to it remain usable.
  for (const Bytes& bytes : {Bytes(40, 2), Bytes(100, 3)}) {
    Write(buffer, bytes);
    EXPECT_EQ(buffer.GetData(), pFirstBlock);
    EXPECT_EQ(DataOf(buffer), bytes);
  }

  // One byte more than the block holds. The address is not compared, as an allocator is free to
  // return any address. GetSize() still gives the 64 from the constructor and does not follow the
  // data.
  Write(buffer, Bytes(101, 4));
  EXPECT_EQ(DataOf(buffer), Bytes(101, 4));
  EXPECT_EQ(buffer.GetSize(), 64U);
}

TEST(ReadBuffer, EveryViewFollowsTheBytesWhenTheyMove) {
  CZERNPeakMonQ1ScanMethod method;
  // The second write is much larger and can move the bytes. The casts then ask through each base
  // in turn, because a view that kept the old address would read released memory.
  for (const size_t size : {8, 4096}) {
    Write(method, Bytes(size));
    const void* pBytes = method.GetData();
    EXPECT_EQ(static_cast<CZERNRefPeakMonMethod&>(method).GetStruct(), pBytes);
    EXPECT_EQ(static_cast<CZERNRefPeakMon&>(method).GetStruct(), pBytes);
    EXPECT_EQ(static_cast<CZERNRORefPeakMon&>(method).GetStruct(), pBytes);
  }
}

TEST(FixedSizeHolder, TakesLeadingBytesAndRefusesTooMany) {
  CZERNFixedSizeStructWrapper<FW::TS_PGCalibInfo, CZERNRefPGCalibInfo> holder;
  Write(holder, Hex("0102030405060708"));
  // A short write replaces just the leading bytes, so 03 to 08 remain from the write before.
  Write(holder, Hex("aabb"));
  // Nine bytes are one too many for the structure. The check below shows that the refused write
  // changed nothing.
  EXPECT_THROW(Write(holder, Bytes(9)), std::length_error);

  EXPECT_THAT(holder.GetStruct()->bytes, testing::ElementsAreArray(Hex("aabb030405060708")));
  EXPECT_EQ(holder.GetSize(), 8U);
  EXPECT_EQ(CZERNInstStatus().GetSize(), 4188U);
}

TEST(AcqScanEvent, SerializesItselfAndThenWhatIsAttached) {
  const auto ptrCondition = std::make_shared<CZERNSurveyCondition>();
  Write(*ptrCondition, Hex("c1c2"));
  CZERNAcqScanEvent event(0, ptrCondition);
  // The seven bytes are old content that Serialize has to replace, size included.
  Bytes image(7);
  EXPECT_OK(event.Serialize(image));
  EXPECT_EQ(image, Hex("c1c2"));

  Write(event, Hex("e1e2e3"));
  EXPECT_OK(event.Serialize(image));
  EXPECT_EQ(image, Hex("e1e2e3 c1c2"));

  CZERNAcqScanEvent alone;
  Write(alone, Hex("e1"));
  EXPECT_OK(alone.Serialize(image));
  EXPECT_EQ(image, Hex("e1"));
  // The pointer starts out set, so the null below proves that an event without an attachment
  // clears it.
  std::shared_ptr<CZERNReadBuffer> ptrAttached = ptrCondition;
  alone.GetAttachedStruct(ptrAttached);
  EXPECT_EQ(ptrAttached, nullptr);
}

TEST(ManualTuningAcqData, SerializesTheAcquiredBlockAndThenTheProfileBlock) {
  const Bytes acquired = Hex("a1a2a3");
  const Bytes profile = Hex("b1b2");
  // A null pointer is accepted when its size is 0, and with any other size here the call is
  // refused. The image starts as ee: success replaces it, even with nothing, and failure leaves it
  // untouched.
  const struct {
    CZERNManualTuningAcqData data;
    HRESULT hr;
    Bytes image;
    const char* logged;
  } cases[] = {
      {{acquired.data(), 3, profile.data(), 2}, S_OK, Hex("a1a2a3 b1b2"), ""},
      {{acquired.data(), 2, nullptr, 0}, S_OK, Hex("a1a2"), ""},
      {{nullptr, 0, profile.data(), 1}, S_OK, Hex("b1"), ""},
      {{nullptr, 0, nullptr, 0}, S_OK, {}, ""},
      {{nullptr, 1, profile.data(), 2},
       E_INVALIDARG,
       Hex("ee"),
       "CZERNManualTuningAcqData::Serialize : 1 : Invalid argument. : [0 != pAcqData || 0 == acqDataSize] is false.\n"},
      {{acquired.data(), 3, nullptr, 2},
       E_INVALIDARG,
       Hex("ee"),
       "CZERNManualTuningAcqData::Serialize : 1 : Invalid argument. : [0 != pAcqProfileData || 0 == "
       "acqProfileDataSize] "
       "is false.\n"},
  };
  for (const auto& [data, hr, image, logged] : cases) {
    const LogCapture log;
    Bytes serialized = Hex("ee");
    EXPECT_HR(data.Serialize(serialized), hr);
    EXPECT_EQ(serialized, image);
    EXPECT_THAT(log.Text(), testing::HasSubstr(logged));
    // An empty text is found in any log, so the check above says nothing for the successful cases.
    // This one makes sure that they log nothing.
    EXPECT_EQ(log.Text().empty(), hr == S_OK);
  }
}

TEST(TempVacLogView, ReadsTheLastUnitAtItsOffsets) {
  // The head gives 1440 units and an interval of 2 minutes, which the view returns as 120 seconds.
  Bytes bytes = Pack(uint32_t{1440}, uint32_t{2});
  // Unit 1439, the last, starts at 443228, which is 16 + 1439 * 308. An item is a validity word
  // followed by the maximum, minimum and average; the top bit of that word marks it as valid.
  Patch(bytes, 443228 + 148, uint32_t{0x80000000}, uint32_t{30}, uint32_t{10}, uint32_t{20});
  Patch(bytes, 443228 + 292, uint32_t{0}, uint32_t{3}, uint32_t{1}, uint32_t{2});
  CZERNFixedSizeStructWrapper<FW::TS_TempVacLogData, CZERNRORefTempVacLogData> log;
  // The vacuum item written last ends the structure, so the sizes have to agree exactly. A wrong
  // layout stops here, before any value is read.
  ASSERT_EQ(log.GetSize(), bytes.size());
  Write(log, bytes);

  EXPECT_EQ(log.GetTempVacLogCount(), 1440U);
  EXPECT_EQ(log.GetSampleInt(), std::chrono::seconds(120));
  const CZERNRORefTempLogItem temp = log.GetTempVacLog(1439).GetTofBaseTemp();
  EXPECT_EQ(std::tuple(temp.IsDataValid(), temp.GetMaxTemp(), temp.GetMinTemp(), temp.GetAveTemp()),
            std::tuple(true, 30U, 10U, 20U));
  // The numbers of an invalid item can still be read, so a caller has to ask IsDataValid() first.
  const CZERNRORefVacLogItem vac = log.GetTempVacLog(1439).GetBaVacuum();
  EXPECT_EQ(std::tuple(vac.IsDataValid(), vac.GetMaxVac(), vac.GetMinVac(), vac.GetAveVac()),
            std::tuple(false, 3U, 1U, 2U));
}

}  // namespace
}  // namespace ZERN::Test
