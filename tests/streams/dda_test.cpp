/*
 * Checks how dependent scans are gathered into averaged results during an acquisition, and how
 * finished results are loaded and saved. Scans go in through Acquire, the stream decides when a
 * result is complete, and Decided reads back the scan list of each one. The order of the calls
 * matters, because a later scan settles what becomes of the earlier ones.
 */
#include "streams/rawdatastreamdda.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ScanNos = std::vector<uint32_t>;

class DDAStreamTest : public testing::Test {
 protected:
  // Scan n lies in loop n / 10. Event 0 stands for a scan that is not a dependent one.
  void Acquire(uint32_t scanNo, int16_t eventNo = 0, uint32_t count = 1,
               ZERNSpectrumDataType dataType = SpectrumDataType_Centroid) {
    CRawDataStreamDDA::ProgressDataPtr ptrRecord;
    if (eventNo != 0) {
      ptrRecord = std::make_shared<CZERNDDAResultProgressData>();
      // The scan number doubles as the precursor's m/z, so a precursor can be traced to its scan:
      // scan 101 gives Nmz(101).
      ptrRecord->SetScanData(eventNo, UMsec(0), scanNo, scanNo / 10, false, 0, {Nmz(scanNo)}, {7});
      ptrRecord->SetProgressCount(count);
    }
    EXPECT_OK(m_stream.AddScanDataToDDASearchResult(scanNo / 10, ptrRecord, dataType));
  }

  std::vector<ScanNos> Decided() const {
    std::vector<ScanNos> results;
    for (const CZERNDDAResultData& result : m_stream.GetDDAList()) result.GetAveragedScanList(results.emplace_back());
    return results;
  }

  CRawDataStreamDDA m_stream{std::make_shared<std::recursive_mutex>()};
};

TEST_F(DDAStreamTest, AResultIsDecidedByANewPrecursorAnIdleLoopOrTheEnd) {
  Acquire(100, 5, 1);
  Acquire(101, 5, 2);
  Acquire(101, 5, 2, SpectrumDataType_Profile);
  Acquire(102, 6, 1);
  Acquire(110, 5, 3);
  EXPECT_THAT(Decided(), IsEmpty());
  // Scan 120 opens loop 12. Event 6 had no scan in loop 11, so {102} is decided, while event 5 had
  // scan 110 there and stays open.
  Acquire(120);
  EXPECT_THAT(Decided(), ElementsAre(ScanNos{102}));
  // A progress count of 1 means a new precursor, which closes {100, 101, 110}. Tidy then closes
  // what is left in event order, 4 before 5.
  Acquire(121, 5, 1);
  Acquire(122, 4, 1);
  EXPECT_OK(m_stream.Tidy(MakeStream()));
  EXPECT_THAT(Decided(), ElementsAre(ScanNos{102}, ScanNos{100, 101, 110}, ScanNos{122}, ScanNos{121}));

  std::vector<CZERNDDAResultData::PrecursorInfo> precursors;
  int16_t eventNo = 0;
  // Acquired results are kept: a load on top of them does nothing and returns S_FALSE.
  EXPECT_HR(m_stream.Load(MakeStream(Hex("5200"))), S_FALSE);
  EXPECT_OK(m_stream.GetPrecursorInfo(precursors, eventNo, 101, false));
  EXPECT_THAT(precursors, ElementsAre(testing::Pair(Nmz(101), 7)));
  EXPECT_EQ(eventNo, 5);
}

TEST_F(DDAStreamTest, LoadsOnlyASoundStreamAndSavesItAsItWas) {
  const Bytes stored = Hex("5206 e20303f00178  520c e20303f00178 e20303f00179");
  const auto ptrTarget = MakeStream(Bytes(40, 0xEE));
  EXPECT_HR(m_stream.Load(MakeStream()), S_FALSE);
  EXPECT_HR(m_stream.Load(MakeStream(Bytes(stored.begin(), stored.end() - 1))), E_FAIL);
  // Neither load left anything to save, so the 40 bytes of the target stay.
  EXPECT_OK(m_stream.Save(ptrTarget));
  EXPECT_EQ(ContentOf(*ptrTarget).size(), 40u);

  ASSERT_OK(m_stream.Load(MakeStream(stored)));
  ScanNos scanNos;
  EXPECT_OK(m_stream.GetAveragedScanList(scanNos, 120));
  EXPECT_THAT(scanNos, ElementsAre(120, 121));
  // A scan without a result also empties the list that the call before had filled.
  EXPECT_HR(m_stream.GetAveragedScanList(scanNos, 122), S_FALSE);
  EXPECT_THAT(scanNos, IsEmpty());

  EXPECT_OK(m_stream.Save(ptrTarget));
  EXPECT_EQ(ContentOf(*ptrTarget), stored);
  EXPECT_EQ(m_stream.GetStreamSize4Save(), stored.size());
  EXPECT_EQ(m_stream.GetCheckSum4Save(), CRawDataStream::CalculateCheckSum(stored));
}

}  // namespace
}  // namespace ZERN::Test
