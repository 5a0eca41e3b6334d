/*
 * Checks the table that gives each scan its retention time and its spectrum numbers. Times enter
 * either one by one through AddRetentionTime, which also fills in the scans between, or all at
 * once through Load. Searches by time then run over the scans of the asked spectrum types. Saved
 * and Load turn the table into bytes and back, with Scan packing one record of 12 bytes.
 */
#include "streams/rawdatastreamretentiontime.h"
#include "streams/rawdatastreamstatus.h"
#include "support/memorystorage.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

constexpr SpectrumDataType kCentroid(true, false);
constexpr SpectrumDataType kProfile(false, true);
constexpr SpectrumDataType kBoth(true, true);

Bytes Scan(uint32_t time, uint32_t centroidIndexNo, uint32_t profileIndexNo) {
  return Pack(time, centroidIndexNo, profileIndexNo);
}

class RetentionTimeStream : public testing::Test {
 protected:
  HRESULT Load(const Bytes& content, uint32_t totalScan) {
    Bytes header = Pack(uint16_t{65});
    // Byte 28 of the status header is the scan total.
    Patch(header, 28, totalScan);
    const auto ptrStatus = std::make_shared<CRawDataStreamStatus>(m_ptrLock);
    EXPECT_OK(ptrStatus->Load(MakeStream(header)));
    return m_times.Load(MakeStream(content), ptrStatus);
  }

  Bytes Saved() {
    // The target starts longer than any table saved here, so bytes left over from it would show.
    const auto ptrStream = MakeStream(Bytes(100, 0xEE));
    EXPECT_OK(m_times.Save(ptrStream));
    return ContentOf(*ptrStream);
  }

  // Must stay declared before m_times, whose initializer uses it. The status stream shares the
  // same lock.
  std::shared_ptr<std::recursive_mutex> m_ptrLock = std::make_shared<std::recursive_mutex>();
  CRawDataStreamRetentionTime m_times{m_ptrLock};
};

TEST_F(RetentionTimeStream, ScansWithoutSpectraAreSpacedEvenly) {
  ASSERT_OK(m_times.AddRetentionTime(3, UMsec(3002), SpectrumDataType_Centroid));
  // The step is cut to a whole number before it is multiplied: 3002 / 3 gives 1000, so scan 2 lies
  // at 2000 and not at 2001.
  EXPECT_EQ(Saved(), Pack(Scan(1000, 0, 0), Scan(2000, 0, 0), Scan(3002, 1, 0)));

  ASSERT_OK(m_times.AddRetentionTime(7, UMsec(7000), SpectrumDataType_Centroid));
  ASSERT_OK(m_times.AddRetentionTime(5, UMsec(5500), SpectrumDataType_Profile));
  ASSERT_OK(m_times.AddRetentionTime(2, UMsec(2500), SpectrumDataType_Centroid));
  EXPECT_HR(Load({}, 0), S_FALSE);
  // Filled times move when a nearer spectrum arrives: scan 4 gets 3002 + (5500 - 3002) / 2 = 4251.
  // Centroid numbers follow the order of arrival, so scan 2, added last, has number 3.
  EXPECT_EQ(Saved(), Pack(Scan(1250, 0, 0), Scan(2500, 3, 0), Scan(3002, 1, 0), Scan(4251, 0, 0), Scan(5500, 0, 1),
                          Scan(6250, 0, 0), Scan(7000, 2, 0)));
  EXPECT_EQ(m_times.GetFirstScanNo(kBoth), 2u);
  // This is the number held by the last centroid scan, 7, and not the highest number given out.
  EXPECT_EQ(m_times.GetLastIndexNo(SpectrumDataType_Centroid), 2u);
}

TEST_F(RetentionTimeStream, ASpectrumMustFitBetweenItsNeighbours) {
  ASSERT_OK(m_times.AddRetentionTime(1, UMsec(1000), SpectrumDataType_Centroid));
  ASSERT_OK(m_times.AddRetentionTime(4, UMsec(4000), SpectrumDataType_Centroid));

  // A time must lie strictly between those of the nearest scans with spectra. The filled times of
  // scans 2 and 3 do not count, so scan 3 may come at 1001. A scan may hold one spectrum of each
  // type.
  const std::tuple<uint32_t, uint32_t, ZERNSpectrumDataType, HRESULT> cases[] = {
      {4, 4000, SpectrumDataType_Centroid, E_FAIL}, {4, 4000, SpectrumDataType_Profile, S_OK},
      {3, 1001, SpectrumDataType_Centroid, S_OK},   {3, 1000, SpectrumDataType_Centroid, E_FAIL},
      {2, 4000, SpectrumDataType_Centroid, E_FAIL}, {9, 4000, SpectrumDataType_Centroid, E_FAIL},
      {9, 4001, SpectrumDataType_Centroid, S_OK},   {0, 5000, SpectrumDataType_Centroid, E_INVALIDARG}};
  for (const auto& [scanNo, time, type, hr] : cases)
    EXPECT_HR(m_times.CheckAcqDataConsistency(scanNo, UMsec(time), type), hr) << scanNo << " at " << time;
}

TEST_F(RetentionTimeStream, SearchesClampToTheScansOfTheAskedTypes) {
  ASSERT_OK(Load(Pack(Scan(1000, 1, 0), Scan(2000, 0, 1), Scan(3000, 2, 0), Scan(3000, 3, 0), Scan(4000, 4, 0)), 5));

  // Results are scan numbers, not spectrum numbers: the centroid scan after 2000 is scan 3, whose
  // centroid number is 2. Among equal times the first scan wins, so 3000 gives 3 both ways. With
  // no type asked the answer is 0.
  const std::tuple<int32_t, SpectrumDataType, uint32_t, uint32_t> cases[] = {
      {-5, kCentroid, 1, 1}, {2000, kCentroid, 1, 3}, {2000, kBoth, 2, 2},    {3000, kBoth, 3, 3},
      {3500, kBoth, 4, 5},   {9000, kBoth, 5, 5},     {9000, kProfile, 2, 2}, {2000, {false, false}, 0, 0}};
  for (const auto& [time, types, lower, upper] : cases) {
    EXPECT_EQ(m_times.ScanNoLowerRT(Msec(time), types), lower) << time;
    EXPECT_EQ(m_times.ScanNoUpperRT(Msec(time), types), upper) << time;
  }
}

TEST_F(RetentionTimeStream, ADamagedStreamHoldsItsWholeRecordsAndItsSearchesEnd) {
  // The times are out of order, the scan total is far too large and 11 bytes fill no record. Only
  // the four whole records may count, and the searches must end within them.
  ASSERT_OK(Load(Pack(Scan(9000, 0, 0), Scan(8000, 1, 0), Scan(100, 2, 0), Scan(9500, 0, 0), Bytes(11)), 0xFFFFFFFF));
  EXPECT_EQ(m_times.GetScanCount(), 4u);
  EXPECT_EQ(m_times.GetRetentionTime(5), kNoRetentionTime);
  for (const int32_t time : {0, 100, 8000, 9999}) {
    EXPECT_LE(m_times.ScanNoLowerRT(Msec(time), kBoth), 4u);
    EXPECT_LE(m_times.ScanNoUpperRT(Msec(time), kBoth), 4u);
  }
}

}  // namespace
}  // namespace ZERN::Test
