// A run goes in as firmware blocks, through a real file, and comes out in m/z.

#include <cmath>

#include "MassCorrection.pb.h"
#include "dda/zernddaresultdatamanager.h"
#include "facade/mixedrun.h"
#include "firmware/acqstatusview.h"
#include "firmware/tempvaclogviews.h"
#include "platform/compoundfile.h"
#include "reader/zernspectrumcondition.h"
#include "spectrum/zernmasschromdata.h"
#include "spectrum/zernmassspecdata.h"
#include "spectrum/zernspectrumextenddata.h"
#include "support/temporaryfolder.h"
#include "support/testing.h"
#include "support/textmessage.h"

namespace ZERN::Test {
namespace {

namespace Schema = Mass::MassCorrection;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pair;
using Points = std::vector<std::pair<int32_t, int32_t>>;

constexpr auto kCentroid = SpectrumDataType_Centroid;

// Adds what a run has beside its spectra: two status reports with a tenth of their time as the
// first value, both logs and a text. The curve test below expects these numbers.
void AddStatusAndLogs(CZERNRawDataLibMain& lib, const MapStreamInfo& map) {
  for (const uint32_t time : {500, 1500}) {
    FW::TS_AcqStatusData status{};
    status.retention_time_msec = time;
    status.values[0] = time / 10;
    ThrowIfFailed(lib.AddAcquisitionStatus(CZERNRORefAcqStatusData(&status), map));
  }
  const auto ptrLog = std::make_unique<FW::TS_TempVacLogData>();
  // Two samples, two minutes apart. The temperature is valid only in the older one and the vacuum
  // only in the newer one, so each log yields a single point.
  ptrLog->unit_count = ptrLog->sample_interval_min = 2;
  ptrLog->units[0].temperatures[0] = {.valid = 1, .maximum = 3, .minimum = 1, .average = 2};
  ptrLog->units[1].vacuums[0] = {.valid = 1, .maximum = 6, .minimum = 4, .average = 5};
  ThrowIfFailed(lib.SetTemperatureLog(CZERNRORefTempVacLogData(ptrLog.get())));
  ThrowIfFailed(lib.SetVacuumLog(CZERNRORefTempVacLogData(ptrLog.get())));
  ThrowIfFailed(lib.AppendAdditionalInfo("even", map));
}

// Acquires the mixed run into a file. The stream map must exist before the first spectrum, the
// status and logs go in before the acquisition is finished, and the commit comes last. Storage,
// library and map are released on return, so the fixture reads everything back from the file with
// a library object of its own.
void Acquire(const std::filesystem::path& path) {
  CComPtr<IStorage> ptrRoot;
  CZERNRawDataLibMain lib;
  MapStreamInfo map;
  ThrowIfFailed(CreateCompoundFile(path, ptrRoot));
  ThrowIfFailed(CreateStreamMap(map, lib, *ptrRoot));
  ThrowIfFailed(StartAcquisition(lib, MixedRun()));
  ThrowIfFailed(AcquireScans(lib, FirmwareScansOf(MixedRun()), map));
  AddStatusAndLogs(lib, map);
  ThrowIfFailed(FinishAcquisition(lib, map));
  ThrowIfFailed(ptrRoot->Commit());
}

// The polarity must suit the scans that are asked for: the tests pass the negative one for scan 12
// and for event 4.
CZERNSpectrumExtendData Extend(ZERNPolarity polarity = ZERN_POLARITY_POSI) {
  CZERNSpectrumExtendData extendData;
  extendData.SetData(polarity, ZERN_PULSE_FREQUENCY_2);
  return extendData;
}

/// Empties the chromatogram.
Points Take(CZERNMassChromData& chromatogram) {
  Points points;
  for (const auto& point : chromatogram.GetPoints()) points.emplace_back(point.x, point.y);
  chromatogram = {};
  return points;
}

// Matches a point by m/z and intensity. The stored m/z is an integer in units of 1e-9, so
// 400000000000 is compared as 400, with a tolerance of 1e-7.
auto Peak(double mz, int32_t intensity) {
  return testing::FieldsAre(
      testing::_, testing::ResultOf([](int64_t nmz) { return static_cast<double>(nmz) / 1e9; }, DoubleNear(mz, 1e-7)),
      intensity, 0);
}

class AcquiredRun : public testing::Test {
 protected:
  // The library itself names the streams to open, and a stream that is absent from the file throws
  // before any test starts. The calibration is set last, on the object that reads.
  AcquiredRun() {
    Acquire(folder / "run.cfb");
    CComPtr<IStorage> ptrRoot;
    std::vector<std::u16string> names;
    ThrowIfFailed(OpenCompoundFile(folder / "run.cfb", ptrRoot));
    ThrowIfFailed(lib.GetAllStreamNames(names));
    for (const std::u16string& name : names) ThrowIfFailed(ptrRoot->OpenStream(name, map[name]));
    Calibrate(lib);
  }

  // Uses the member param, so a correction cache that a test puts there applies to all later
  // spectra.
  CZERNMassSpecData Spectrum(uint32_t scanNo, ZERNPolarity polarity = ZERN_POLARITY_POSI) {
    CZERNMassSpecData spectrum;
    const CZERNSpectrumCondition condition(CZERNSpectrumCondition::SpectrumType_Single, SpectrumScanNo(scanNo), param);
    EXPECT_OK(lib.GetMassSpectrumData(spectrum, map, condition, Extend(polarity)));
    return spectrum;
  }

  TemporaryFolder folder;
  CZERNRawDataLibMain lib;
  MapStreamInfo map;
  SpectrumInterpretationParameter param;
  CZERNMassChromData chrom;
};

TEST_F(AcquiredRun, ItsSavedSizeAndChecksumAreThoseOfTheFile) {
  uint64_t size = 0, savedSize = 0, byteCount = 0;
  uint16_t checkSum = 0, savedCheckSum = 0;
  EXPECT_OK(lib.CalculateAllStreamSize(size, map));
  EXPECT_OK(lib.CalculateAllStreamCheckSum(checkSum, map));
  EXPECT_OK(lib.GetSavedStreamSize(savedSize, map));
  EXPECT_OK(lib.GetSavedCheckSum(savedCheckSum, map));

  // The saved checksum is itself part of the streams, so its negative value is the start and
  // cancels it. If all words add up to 105 with a saved sum of 5, the result is 100. The addition
  // wraps at 16 bits.
  auto wordSum = static_cast<uint16_t>(-savedCheckSum);
  for (const auto& [name, ptrStream] : map) {
    const Bytes bytes = ContentOf(*ptrStream);
    byteCount += bytes.size();
    // Words are counted from the start of each stream. A single byte left at its end would not be
    // added.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) wordSum += LoadRecord<uint16_t>(&bytes[i]);
  }
  EXPECT_THAT((std::vector{size, savedSize}), testing::Each(byteCount));
  EXPECT_THAT((std::vector{checkSum, savedCheckSum}), testing::Each(wordSum));
}

TEST_F(AcquiredRun, HasItsSpectra) {
  const CZERNMassSpecData survey = Spectrum(9);
  EXPECT_THAT(survey.m_centroidPoints, ElementsAre(Peak(400, 300), Peak(700, 90)));
  ASSERT_GT(survey.m_profilePoints.size(), 2U);
  // The m/z is the square of a linear term: 39938.8 / 2000 = 19.9694, and its square is about
  // 398.777, just below the centroid at 400.
  EXPECT_THAT(survey.m_profilePoints[2], Peak(std::pow((391 * 102.4 + 0.4 - 100) / 2000, 2), 9));

  // The point with intensity 0 is kept and not dropped as empty.
  EXPECT_THAT(Spectrum(10).m_centroidPoints, ElementsAre(Peak(200, 60), Peak(250, 0), Peak(300, 33)));
  EXPECT_THAT(Spectrum(7).m_centroidPoints, ElementsAre(Peak(120, 28)));  // 14 in 50 repeats
  EXPECT_THAT(Spectrum(12, ZERN_POLARITY_NEGA).m_centroidPoints, ElementsAre(Peak(150, 9), Peak(160, 12)));
}

TEST_F(AcquiredRun, HasItsChromatograms) {
  const CZERNSpectrumExtendData positive = Extend(), negative = Extend(ZERN_POLARITY_NEGA);
  // A time range from 0 to 0 means the whole run.
  EXPECT_OK(lib.GetTIC(chrom, map, kCentroid, Msec(0), Msec(0), 1, 100, &positive, &param));
  EXPECT_EQ(Take(chrom), (Points{{100, 130}, {800, 260}, {1500, 390}, {2200, 520}}));
  // The range from 700 to 1600 ms keeps only the points at 800 and 1500 of the four survey scans.
  EXPECT_OK(lib.GetMC(chrom, map, kCentroid, Msec(700), Msec(1600), Nmz(NmzOf(700)), Nmz(0), 1, param, positive, 0));
  EXPECT_EQ(Take(chrom), (Points{{800, 60}, {1500, 90}}));
  // Event 4 is read with the negative extend data.
  EXPECT_OK(lib.GetTIC(chrom, map, kCentroid, Msec(0), Msec(0), 4, 100, &negative, &param));
  EXPECT_EQ(Take(chrom), (Points{{600, 7}, {1300, 14}, {2000, 21}}));
  EXPECT_OK(
      lib.GetMC(chrom, map, kCentroid, Msec(0), Msec(0), Nmz(NmzOf(500)), Nmz(-NmzOf(200)), 2, param, positive, 0));
  EXPECT_THAT(Take(chrom), testing::IsSupersetOf({Pair(200, 20), Pair(1600, 60)}));
}

TEST_F(AcquiredRun, HasItsPrecursors) {
  CZERNDDAResultDataManager manager;
  ASSERT_OK(lib.GetDDAList(&manager, map, param));
  std::vector<std::vector<int64_t>> results;
  // Each row has the survey event, the dependent event, the first averaged scan, the charge and
  // the precursor m/z. The call to at(0) throws if a result has no scan.
  for (const CZERNDDAResultData& result : manager.GetResultDataList()) {
    std::vector<uint32_t> scans;
    result.GetAveragedScanList(scans);
    results.push_back({result.GetSurveyEventNo(), result.GetDependentEventNo(), scans.at(0), result.GetChargeState(),
                       result.GetPrecursorMz().value()});
  }
  EXPECT_THAT(results, ElementsAre(ElementsAre(1, 3, 3, 2, NmzOf(400)), ElementsAre(1, 3, 7, 1, NmzOf(700))));
}

TEST_F(AcquiredRun, HasItsStatusCurvesAndLogs) {
  // Kind 1 reads the status reports. Kind 50 gives the maximum 3 of the older temperature sample,
  // one interval of two minutes before the newest, and kind 76 the average 5 of the newer vacuum
  // sample.
  const std::pair<int32_t, Points> curves[] = {{1, {{500, 50}, {1500, 150}}}, {50, {{-120'000, 3}}}, {76, {{0, 5}}}};
  for (const auto& [kind, points] : curves) {
    // Each curve has one division, so the first is also the last and returns S_FALSE.
    EXPECT_HR(lib.GetStatusCurve(chrom, map, 1, kind), S_FALSE);
    EXPECT_EQ(Take(chrom), points);
  }
}

TEST_F(AcquiredRun, EitherStandardMovesItsPeaksToTheirTrueMz) {
  // The true values lie 0.01 above 400 and 0.02 above 700, about 25 and 29 ppm. Both are well
  // within the tolerance of 100 ppm, so the measured peaks can be matched to the entries.
  const std::string table = R"(table {
    entries { guid: "a" correction_point { uses: true mz_nmz: 400010000000 mz_tolerance_ppm: 100 } }
    entries { guid: "b" correction_point { uses: true mz_nmz: 700020000000 mz_tolerance_ppm: 100 } } })";

  const auto ptrExternal = std::make_shared<Schema::Cache>(
      FromText<Schema::Cache>("param { positive { method: METHOD_ExternalStandardInternalFile " + table + "} }"));
  Schema::ExternalStandardSpectrum standard;
  // The external standard is the spectrum of scan 1. It has to be read while param has no
  // correction cache, or its peaks would already be moved.
  for (const S_ZERN_SPEC_DATA& point : Spectrum(1).m_centroidPoints) {
    standard.add_mzs_nmz(point.mz);
    standard.add_intensities(point.intensity);
  }
  ASSERT_OK(lib.CalculateMassCorrectionExternalStandardResult(
      map, ptrExternal->param().positive().table(), standard, ZERN_POLARITY_POSI,
      *ptrExternal->mutable_ext_std_cache()->mutable_positive()));

  // The internal standard is taken from the run itself, so this call gets the stream map instead
  // of a separate spectrum.
  const auto ptrInternal = std::make_shared<Schema::Cache>(
      FromText<Schema::Cache>("param { positive { method: METHOD_InternalStandard " + table + "} }"));
  ASSERT_OK(lib.CalculateMassCorectionInternalStandardCorrectionCache(*ptrInternal->mutable_int_std_cache(), map,
                                                                      ptrInternal->param(), param));

  // Each cache replaces the one before it, so the two corrections do not add up. Only the m/z
  // moves, and the intensities stay 300 and 90.
  for (const auto& ptrCache : {ptrExternal, ptrInternal}) {
    param.massCorrectionCache = ptrCache;
    EXPECT_THAT(Spectrum(9).m_centroidPoints, ElementsAre(Peak(400.01, 300), Peak(700.02, 90)));
  }
}

TEST_F(AcquiredRun, ExportsItsProfiles) {
  std::vector<uint64_t> ends;
  ASSERT_OK(lib.WOSKConvertGetProfileIndex(map, ends));
  // The ends are running totals: each of the four profiles adds 1024.
  ASSERT_THAT(ends, ElementsAre(1024, 2048, 3072, 4096));

  // The caller provides the buffers, here 1024 bytes for the samples of one profile and one byte
  // for its saturation flag.
  Bytes samples(1024), saturated(1);
  uint8_t* const pSamples = samples.data();
  uint8_t* const pSaturated = saturated.data();
  ASSERT_OK(lib.WOSKConvertGetProfileData(map, 1, 1, &pSamples, &pSaturated));
  EXPECT_EQ(samples, Pack(Hex("0000 0500 0900 0400"), Bytes(1016)));
}

}  // namespace
}  // namespace ZERN::Test
