/*
 * Checks the conversion between m/z and time of flight, from the fitted formula up through the
 * engines and the controller that use it. The formula is a straight line in the square root of
 * m/z, and most tests share one small table whose results can be worked out by hand. An engine
 * must be given a table before it converts, and the forms without a polarity and frequency also
 * need a target chosen first. Several tests make a call fail and then check that earlier results
 * and settings are still there.
 */
#include "calibration/defaulttof.h"
#include "calibration/masscalibrationcontroller.h"
#include "calibration/zerntofinterpolationengine.h"
#include "support/testing.h"

namespace ZERN::Test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using Table = std::vector<PairTofCalibrationTableElement>;

constexpr ZERNPolarity kPositive = ZERN_POLARITY_POSI;
constexpr ZERNPulseFrequency kFrequency = ZERN_PULSE_FREQUENCY_1;

// TOF = 10 * sqrt(m/z) + 10.
const Table kTable = {{Nmz(4), Tof(30)}, {Nmz(9), Tof(40)}};

TEST(CalibrationFormula, FitsALineAndClampsAtZero) {
  TofLinearCalibrationFormula::Ptr formula;
  ASSERT_OK(TofLinearCalibrationFormula::Create(kTable, formula));
  // 10 * sqrt(16) + 10 is 50. A TOF of 5 lies below the offset of 10, where the root would be
  // negative, so the m/z is clamped to 0. At the other end the squared value no longer fits and
  // stays at INT64_MAX.
  EXPECT_EQ(formula->MZ2TOF(Nmz(16)), Tof(50));
  EXPECT_EQ(formula->MZ2TOF(Nmz(0)), Tof(10));
  EXPECT_EQ(formula->TOF2MZ(Tof(50)), Nmz(16));
  EXPECT_EQ(formula->TOF2MZ(Tof(5)), Nmz(0));
  EXPECT_EQ(formula->TOF2MZ(Tof(INT64_MAX)), Nmz(INT64_MAX));

  // One point cannot fix an offset, so the line goes through the origin: 30 / sqrt(4) = 15.
  ASSERT_OK(TofLinearCalibrationFormula::Create({{Nmz(4), Tof(30)}}, formula));
  EXPECT_EQ(std::pair(formula->GetA(), formula->GetB()), std::pair(15.0, 0.0));
}

TEST(CalibrationFormula, RejectsTablesThatGiveNoRisingLine) {
  // Equal m/z values leave the slope undefined, even for three points at 2, whose root is not
  // exact in floating point. A falling or flat line is refused as an invalid argument instead.
  const std::pair<Table, HRESULT> cases[] = {
      {{}, E_INVALIDARG},
      {{{Nmz(0), Tof(30)}}, E_FAIL},
      {{{Nmz(4), Tof(0)}}, E_INVALIDARG},
      {{{Nmz(4), Tof(30)}, {Nmz(4), Tof(40)}}, E_FAIL},
      {{{Nmz(2), Tof(30)}, {Nmz(2), Tof(41)}, {Nmz(2), Tof(57)}}, E_FAIL},
      {{{Nmz(4), Tof(40)}, {Nmz(9), Tof(30)}}, E_INVALIDARG},
      {{{Nmz(-4), Tof(30)}, {Nmz(9), Tof(40)}}, E_INVALIDARG},
  };
  for (const auto& [table, result] : cases) {
    TofLinearCalibrationFormula::Ptr formula;
    EXPECT_HR(TofLinearCalibrationFormula::Create(table, formula), result) << table.size();
    EXPECT_EQ(formula, nullptr);
  }
}

TEST(CalibrationFormula, ALongTableOfRealValuesGivesARoundTripWithinATenthOfAMicroMz) {
  Table table;  // Its TOFs add up to more than 2^63.
  for (int64_t root = 200'000; root < 6'400'000; root += 10'000)
    table.emplace_back(Nmz(root * root), Tof(root * 48'000'000'000 + 2'000'000'000'000));
  TofLinearCalibrationFormula::Ptr formula;
  ASSERT_OK(TofLinearCalibrationFormula::Create(table, formula));
  EXPECT_NEAR(formula->GetA(), 48e9, 0.01);
  EXPECT_NEAR(formula->GetB(), 2e12, 1e5);

  // The values stay inside the table, which runs from 4e10 to about 4.08e13. The tolerance of 100
  // is a tenth of a micro m/z, as one unit is 1e-9.
  for (int64_t mz = 50'000'000'000; mz <= 40'000'000'000'000; mz += 9'876'543'211)
    ASSERT_LE(std::abs(formula->TOF2MZ(formula->MZ2TOF(Nmz(mz))).value() - mz), 100) << mz;
}

TEST(CalibrationEngine, KeepsOneFormulaPerPolarityAndFrequency) {
  CZERNTofCalibrationEngine engine;
  ASSERT_OK(engine.SetTable(kPositive, kFrequency, kTable));
  // The refused empty table must not replace the stored formula, which the next conversion still
  // uses.
  EXPECT_HR(engine.SetTable(kPositive, kFrequency, {}), E_INVALIDARG);

  Tof tof;
  EXPECT_OK(engine.MZ2TOF(kPositive, kFrequency, Nmz(16), tof));
  EXPECT_HR(engine.MZ2TOF(kPositive, kFrequency, Nmz(-1), tof), E_INVALIDARG);
  EXPECT_HR(engine.MZ2TOF(ZERN_POLARITY_NONE, kFrequency, Nmz(4), tof), E_INVALIDARG);
  EXPECT_HR(engine.MZ2TOF(kPositive, ZERN_PULSE_FREQUENCY_NONE, Nmz(4), tof), E_INVALIDARG);
  const LogCapture log;
  // Negative polarity is a valid key that has no table yet, hence E_UNEXPECTED and not
  // E_INVALIDARG. `tof` keeps the 50 of the last successful call.
  EXPECT_HR(engine.MZ2TOF(ZERN_POLARITY_NEGA, kFrequency, Nmz(4), tof), E_UNEXPECTED);
  EXPECT_THAT(log.Text(), HasSubstr("\x82\xC8\x82\xA2 : [it != m_formula.end()] is false."));
  EXPECT_EQ(tof, Tof(50));
}

TEST(CalibrationEngine, TargetFormsUseTheChosenPair) {
  CZERNTofCalibrationEngine engine;
  ASSERT_OK(engine.SetTable(kPositive, kFrequency, kTable));
  std::vector<int64_t> values = {16, 25};
  EXPECT_HR(engine.MZs2TOFs(values), E_UNEXPECTED);
  ASSERT_OK(engine.SetTarget(kPositive, kFrequency));
  // A target without a table is refused and the earlier target stays in force, as the conversions
  // below show.
  EXPECT_HR(engine.SetTarget(ZERN_POLARITY_NEGA, kFrequency), E_UNEXPECTED);

  EXPECT_OK(engine.MZs2TOFs(values));
  EXPECT_THAT(values, ElementsAre(50, 60));
  EXPECT_OK(engine.TOFs2MZs(values));
  EXPECT_THAT(values, ElementsAre(16, 25));

  // For whole points only the field being converted to is rewritten: TOF 50 gives m/z 16, and m/z
  // 25 then gives TOF 60.
  std::vector<S_ZERN_SPEC_DATA> points = {{.tof = 50, .intensity = 7}};
  EXPECT_OK(engine.TOFs2MZs(points));
  EXPECT_THAT(points, ElementsAre(FieldsAre(50, 16, 7, 0)));
  points[0].mz = 25;
  EXPECT_OK(engine.MZs2TOFs(points));
  EXPECT_EQ(points[0].tof, 60);

  std::vector<Nmz> mzs = {Nmz(1)};
  EXPECT_HR(engine.TOFs2MZs({}, mzs), E_INVALIDARG);
  EXPECT_THAT(mzs, ElementsAre(Nmz(1)));
}

TEST(MassCalibrationController, AppendsRangesOnlyWhenAllConvert) {
  CMassCalibrationController controller;
  ASSERT_OK(controller.SetCalibrationTable(kPositive, kFrequency, kTable));
  std::vector<TofRange> ranges;
  EXPECT_OK(controller.MZs2TOFs(kPositive, kFrequency, ranges, {{Nmz(16), Nmz(25)}}));
  // A reversed range is converted end by end and stays reversed, here as 40 to 30. In the next
  // call the first end converts but the second does not, so nothing is appended.
  EXPECT_OK(controller.MZs2TOFs(kPositive, kFrequency, ranges, {{Nmz(9), Nmz(4)}}));
  EXPECT_HR(controller.MZs2TOFs(kPositive, kFrequency, ranges, {{Nmz(9), Nmz(-4)}}), E_INVALIDARG);
  EXPECT_HR(controller.MZs2TOFs(kPositive, kFrequency, ranges, {}), E_INVALIDARG);
  EXPECT_THAT(ranges, ElementsAre(TofRange(Tof(50), Tof(60)), TofRange(Tof(40), Tof(30))));

  Nmz mz;
  EXPECT_OK(controller.TOF2MZ(kPositive, kFrequency, Tof(50), mz));
  EXPECT_EQ(mz, Nmz(16));
}

TEST(InterpolationEngine, ConvertsOnceItHasATable) {
  CZERNTofInterpolationEngine engine;
  std::vector<int64_t> values = {16};
  EXPECT_HR(engine.MZs2TOFs(values), E_UNEXPECTED);
  ASSERT_OK(engine.SetTable(kTable));
  EXPECT_OK(engine.MZs2TOFs(values));
  EXPECT_THAT(values, ElementsAre(50));
}

TEST(DefaultTof, InterpolatesItsSlope) {
  // The sign of the key has no effect. A single straight line from 3000 to 3500 would give 2231.77
  // at 3050, not 2231.6.
  const std::pair<double, double> cases[] = {{3000, 2237.2}, {-3000, 2237.2}, {2450, 2291.1},
                                             {3050, 2231.6}, {3500, 2182.9},  {3600, 2172.4}};
  for (const auto& [key, slope] : cases) {
    double tof = 0;
    CalculateDefaultTof(tof, key, 100);
    // The factor 10 is the square root of the m/z of 100 passed above.
    EXPECT_NEAR(tof, 10 * slope + 94.6, 1e-9) << key;
  }
}

}  // namespace
}  // namespace ZERN::Test
