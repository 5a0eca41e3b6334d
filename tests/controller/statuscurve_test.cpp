/*
 * Draws status curves from hand-made log and status streams and compares their points, ranges,
 * exponents and result codes. The fixture fills the streams once, a test may patch or erase some,
 * and Draw builds a new stream map from them for each curve. Curves come in divisions counted from
 * 1: S_OK tells that another division follows, and S_FALSE that none does.
 */
#include "controller/rawdatastreamcontroller.h"
#include "firmware/tempvaclogviews.h"
#include "fixtures/testrun.h"
#include "spectrum/zernmasschromdata.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Point = CZERNMassChromData::S_ZERN_MASS_CHROMDATA;

constexpr int32_t kRef1HvAverage = 61;
constexpr int32_t kFirstGaugeMaximum = 77;

/// A log with the same points for all sensors. Sample i has the maximum i + 1 and the average -i.
Bytes StoredLog(uint32_t sensorCount, const std::vector<uint32_t>& isValid) {
  Bytes log;
  // The sensor ids come first, once for the whole log. The samples follow, each with one record
  // per sensor.
  for (uint32_t id = 1; id <= sensorCount; ++id) Append(log, id);
  for (int32_t i = 0; i < std::ssize(isValid); ++i)
    for (uint32_t sensor = 0; sensor < sensorCount; ++sensor) Append(log, Pack(i + 1, 0, -i, isValid[i]));
  return log;
}

Bytes StatusReport(uint32_t timeMsec, uint32_t polarityFlags, int32_t negativeIonValue) {
  Bytes record(156);
  Patch(record, 0, timeMsec);
  // Bit 1 of the flags marks the negative polarity as in use: reports with flags 3 and 2 appear in
  // the negative curve, the one with flags 1 does not.
  Patch(record, 64, polarityFlags, 0, negativeIonValue);
  return record;
}

class StatusCurve : public testing::Test {
 protected:
  StatusCurve() {
    // These are the sample intervals in seconds, 60 for the temperature log at offset 44 and 5 for
    // the vacuum log at offset 46.
    Patch(m_streams[u"Status"], 44, uint16_t{60}, uint16_t{5});
    m_streams[u"Temperature Log"] = StoredLog(16, {1, 1, 1, 0, 0, 1, 1});
    m_streams[u"Vacuum Log"] = StoredLog(3, {1, 1});
    m_streams[u"Acquisition Status"] = Pack(StatusReport(100, 3, -7), StatusReport(200, 2, 8), StatusReport(300, 1, 0),
                                            StatusReport(0x80000000, 2, 9));
  }

  HRESULT Draw(uint32_t divisionNo, int32_t kind) {
    // Starting from an empty curve keeps the points of an earlier call out of the comparison.
    m_curve = {};
    return m_controller.GetStatusCurve(m_curve, MakeStreamMap(m_streams), divisionNo, kind);
  }

  StreamContents m_streams = RawDataStreams({});
  CRawDataStreamController m_controller;
  CZERNMassChromData m_curve;
};

TEST_F(StatusCurve, ALogCountsBackFromItsNewestSample) {
  // The newest of the seven samples lies at 0 ms, so the first lies at -6 * 60000 = -360000. The
  // invalid samples 3 and 4 split the curve into two divisions.
  EXPECT_OK(Draw(1, kRef1HvAverage));
  EXPECT_THAT(m_curve.GetPoints(), ElementsAre(Point{-360000, 0}, Point{-300000, -1}, Point{-240000, -2}));
  EXPECT_EQ(std::pair(m_curve.m_startRT, m_curve.m_endRT), std::pair(-360000, -240000));
  EXPECT_HR(Draw(2, kRef1HvAverage), S_FALSE);
  EXPECT_THAT(m_curve.GetPoints(), ElementsAre(Point{-60000, -5}, Point{0, -6}));

  const LogCapture log;
  EXPECT_HR(Draw(3, kRef1HvAverage), S_FALSE);
  EXPECT_EQ(m_curve.GetChromatoPoint(), 0U);
  EXPECT_THAT(log.Text(), HasSubstr("[ptrStmTempLog->GetStatusDivisionPos(posInfo, curveType, statusCurveNum)]"));

  EXPECT_HR(Draw(1, kFirstGaugeMaximum), S_FALSE);
  EXPECT_THAT(m_curve.GetPoints(), ElementsAre(Point{-5000, 1}, Point{0, 2}));
}

TEST_F(StatusCurve, TheOldestTimesOfALongLogClamp) {
  // With 65535 s between samples, the first of 34 would lie at -33 * 65535000 = -2162655000 ms,
  // below INT32_MIN. The second, 32 intervals back, still fits.
  Patch(m_streams[u"Status"], 46, uint16_t{65535});
  m_streams[u"Vacuum Log"] = StoredLog(3, std::vector<uint32_t>(34, 1));
  EXPECT_HR(Draw(1, kFirstGaugeMaximum), S_FALSE);
  EXPECT_EQ(m_curve.m_startRT, INT32_MIN);
  EXPECT_EQ(m_curve.GetPoints().at(1).x, -32 * 65535000);
}

TEST_F(StatusCurve, ReportsOfOnePolarityAreDrawnWhereItWasInUse) {
  constexpr int32_t kFirstNegativeIonValue = 22;
  EXPECT_OK(Draw(1, kFirstNegativeIonValue));
  EXPECT_THAT(m_curve.GetPoints(), ElementsAre(Point{100, -7}, Point{200, 8}));
  EXPECT_EQ(std::pair(m_curve.m_startRT, m_curve.m_endRT), std::pair(100, 200));
  EXPECT_HR(Draw(2, kFirstNegativeIonValue), S_FALSE);
  // The report time 0x80000000 does not fit a signed 32-bit value and is drawn at INT32_MAX.
  EXPECT_THAT(m_curve.GetPoints(), ElementsAre(Point{INT32_MAX, 9}));

  std::vector<uint32_t> values;
  // Raw values come for reports 2 to 4, both included, whatever their polarity. The 0 belongs to
  // the report that the curve leaves out.
  EXPECT_OK(m_controller.GetAcquisitionStatusValue(MakeStreamMap(m_streams), 2, 4, kFirstNegativeIonValue, values));
  EXPECT_THAT(values, ElementsAre(8, 0, 9));
}

TEST_F(StatusCurve, EachKindHasTheExponentOfItsUnit) {
  // Together the ranges cover the kinds 1 to 93, each once.
  const std::vector<std::tuple<int32_t, int32_t, int16_t>> ranges = {
      {1, 6, -2},   {19, 21, -2}, {25, 75, -2}, {85, 93, -2}, {7, 11, -3},
      {16, 18, -3}, {22, 24, -3}, {12, 14, -6}, {76, 84, -6}, {15, 15, 0}};
  for (const auto& [first, last, exponent] : ranges) {
    for (int32_t kind = first; kind <= last; ++kind) {
      EXPECT_TRUE(SUCCEEDED(Draw(1, kind))) << kind;
      EXPECT_EQ(m_curve.m_valueExponent, exponent) << kind;
    }
  }
}

TEST_F(StatusCurve, IsRefusedWithoutDataOrOneOfItsStreams) {
  m_streams[u"Vacuum Log"] = StoredLog(3, {0});
  // Kinds 0 and 94 lie just outside the range. The gauge curve is a known kind, but its log has no
  // valid sample.
  for (const int32_t kind : {0, 94, kFirstGaugeMaximum}) EXPECT_HR(Draw(1, kind), E_INVALIDARG) << kind;
  EXPECT_HR(Draw(0, 1), E_INVALIDARG);

  // Kind 1 is drawn from the status reports, yet a missing vacuum log refuses it too.
  m_streams.erase(u"Vacuum Log");
  EXPECT_HR(Draw(1, 1), E_INVALIDARG);
}

}  // namespace
}  // namespace ZERN::Test
