/*
 * Loads the stored settings that the other operations rely on: the method, the pulse frequency,
 * the TOF calibration, the interpretation parameters and the spectrum format. The results stay in
 * members of the wrapper, guarded by flags that are set once a read has succeeded, so repeated
 * calls are cheap. The order matters for the calibration: the method gives the maximum m/z, from
 * which the library derives the pulse frequency, and that frequency selects the calibration table.
 * Some missing streams count as defaults, while unreadable ones mostly fail the request.
 */
#include <algorithm>
#include <cmath>

#include "MassCorrection.pb.h"
#include "ZERNParameters.pb.h"
#include "ZERNTuningParameter.pb.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "platform/message.h"
#include "wrapper/settingsstream.h"
#include "wrapper/tuningconversion.h"
#include "wrapper/zernlibwrapper.h"

namespace IOModuleZERN {
namespace {

constexpr size_t kMethodHeaderSize = 64;

// The one operation that reads the mass-correction cache, under whose name its failures are logged.
constexpr char kGetInterpretParam[] =
    "IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetDefaultSpectrumInterpretationParameter";

// The pulse frequency is the index of the table within its polarity. If the set has no table at
// that index, the result is empty, which the caller treats as an error.
std::vector<PairTofCalibrationTableElement> GetCalibrationPoints(const ZERN::Tuning::TofCalibrationTableSet& tableSet,
                                                                 ZERNPolarity polarity,
                                                                 ZERNPulseFrequency pulseFrequency) {
  std::vector<PairTofCalibrationTableElement> points;
  const auto& tables = polarity == ZERN_POLARITY_POSI ? tableSet.positive() : tableSet.negative();
  if (pulseFrequency >= tables.size()) return points;

  const S_ZERN_TOF_CALIBRATION_TABLE table = ZERNRawData_ConvertCalib(tables[pulseFrequency]);
  // An m/z of 0 ends the table before its full size: m/z values of 100, 200, 0, 300 give two
  // points.
  for (size_t i = 0; i < table.mz_nmz.size() && table.mz_nmz[i] != 0; ++i)
    points.emplace_back(ZERN::Nmz(table.mz_nmz[i]), ZERN::Tof(table.tof[i]));
  return points;
}

// A NaN or an infinity in the coefficients would spread into whatever is computed with them, so
// such a cache is refused as a whole. An empty list of scan results passes, because std::all_of is
// true for an empty range.
bool HasFiniteCoefficients(const Mass::MassCorrection::Cache& cache) {
  const auto isFinite = [](const auto& result) {
    return std::isfinite(result.coefs().a0()) && std::isfinite(result.coefs().a1());
  };
  const auto& scanResults = cache.int_std_cache().result_list();
  return isFinite(cache.ext_std_cache().positive()) && isFinite(cache.ext_std_cache().negative()) &&
         std::all_of(scanResults.begin(), scanResults.end(), isFinite);
}

}  // namespace

// The preparations log under `operation`, the __PRETTY_FUNCTION__ of the operation that prepares.
HRESULT ZERNLibWrapper::PrepareRequest(CZERNSpectrumExtendData& extendData, uint16_t polarity, const char* operation) {
  // The frequency has to be known before it can go into extendData, and the same call makes sure
  // that the calibration is set.
  ZERNPulseFrequency pulseFrequency{};
  ZERN_TRY_FOR(operation, "PrepareCalibration(pulseFrequency)", PrepareCalibration(pulseFrequency, operation));
  extendData.SetData(static_cast<ZERNPolarity>(polarity), pulseFrequency);
  return ZERN_LOGGED_FOR(operation, "ZERNRawData_GetDefaultSpectrumInterpretationParameter()",
                         ZERNRawData_GetDefaultSpectrumInterpretationParameter());
}

HRESULT ZERNLibWrapper::PrepareCalibration(ZERNPulseFrequency& pulseFrequency, const char* operation) {
  ZERN_TRY_FOR(operation, "ZERNRawData_GetPulseFrequency(pulseFrequency)",
               ZERNRawData_GetPulseFrequency(pulseFrequency));
  return ZERN_LOGGED_FOR(operation, "ZERNRawData_SetTOFCalibrationTableToObject(pulseFrequency)",
                         ZERNRawData_SetTOFCalibrationTableToObject(pulseFrequency));
}

HRESULT ZERNLibWrapper::ZERNRawData_GetZERNParameters() {
  if (m_getZernParameters) return S_OK;
  std::vector<uint8_t> content;
  ZERN_TRY(ZERNRawData_GetStream(content, kMassParametersStream));
  return ParseMethod(content);
}

// Sets m_getZernParameters to the outcome, so callers can tell a loaded method from a failed one.
// The size is tested first because subspan needs at least the 64 bytes of the header: 63 bytes
// fail without being parsed.
HRESULT ZERNLibWrapper::ParseMethod(const std::vector<uint8_t>& content) {
  m_getZernParameters = content.size() >= kMethodHeaderSize &&
                        ZERN::ParseMessage(*m_ptrZernParameters, ZERN::ByteSpan(content).subspan(kMethodHeaderSize));
  if (m_getZernParameters) return S_OK;
  // A failed parse can leave some fields filled, and these must not be taken for a method later.
  m_ptrZernParameters->Clear();
  // Both readers of the method parse it here, and a method that does not parse fails the read of the method.
  return ZERN_LOGGED_FOR("IOModuleZERN::ZERNLibWrapper::ZERNRawData_GetZERNParameters", "E_FAIL", E_FAIL);
}

// The calibration is fitted once, for this frequency. So a read that fails must not be taken for a default: every m/z
// would be wrong from then on.
HRESULT ZERNLibWrapper::ZERNRawData_GetPulseFrequency(ZERNPulseFrequency& pulseFrequency) {
  // This default stands if the method stream is missing or does not parse, and the call then
  // succeeds. Other read errors are returned.
  pulseFrequency = ZERN_PULSE_FREQUENCY_0;
  ZERNRawData_GetAllStreamInfo();  // A stream that is missing from the map fails the queries that need it.

  if (!m_getZernParameters) {
    std::vector<uint8_t> content;
    const HRESULT hr = ZERNRawData_GetStream(content, kMassParametersStream);
    if (hr == STG_E_FILENOTFOUND) return S_OK;
    ZERN_TRY(hr);
    if (FAILED(ParseMethod(content))) return S_OK;
  }

  // This loads the status stream, whose failure the next call would hide.
  int16_t totalSegment = 0;
  ZERN_TRY(m_ptrRawDataLibMain->GetTotalSegment(totalSegment, m_streamMap));
  // Needs the maximum m/z, so the method must have been parsed by now, either above or by an
  // earlier call.
  pulseFrequency =
      m_ptrRawDataLibMain->GetPulseFrequencyForCompatibility(ZERN::Nmz(m_ptrZernParameters->max_mz()), m_streamMap);
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_SetTOFCalibrationTableToObject(ZERNPulseFrequency pulseFrequency) {
  // Once the table is set, a different frequency passed later has no effect.
  if (m_setTofCalibrationTable) return S_OK;

  std::vector<uint8_t> content;
  ZERN_TRY(ZERNRawData_GetStream(content, kTofCalibrationTableStream));
  ZERN::Tuning::TofCalibrationTableSet tableSet;
  if (!ZERN::ParseMessage(tableSet, content)) return ZERN_LOGGED(E_FAIL);

  for (const ZERNPolarity polarity : {ZERN_POLARITY_POSI, ZERN_POLARITY_NEGA}) {
    const auto points = GetCalibrationPoints(tableSet, polarity, pulseFrequency);
    // Without points for the positive polarity the flag is still unset, so the next request reads
    // the stream again and fails again.
    ZERN_CHECK_ARG(!points.empty());
    // A table that cannot be fitted fails only the requests of its polarity.
    m_ptrRawDataLibMain->SetTofCalibrationTable(polarity, pulseFrequency, points);
    // Set already after the positive table: an instrument that was tuned for that polarity alone fails only once.
    m_setTofCalibrationTable = true;
  }
  return S_OK;
}

// The flag is set last. If either read fails, the next request repeats both and does not work with
// half of the parameters.
HRESULT ZERNLibWrapper::ZERNRawData_GetDefaultSpectrumInterpretationParameter() {
  if (m_getInterpretParam) return S_OK;

  ZERN_TRY(ReadMassCorrectionCache(m_interpretParam.massCorrectionCache));
  // Starts at zero because a missing settings stream succeeds without writing to it, and the list
  // below is then made from these zeros.
  S_ZERN_DECIMATION_PARAM decimationParam{};
  ZERN_TRY(ZERNRawData_GetProfileDecimationSetting(decimationParam));
  m_interpretParam.profileDecimationList = MakeDecimationParamVector(decimationParam);
  m_getInterpretParam = true;
  return S_OK;
}

// A null pointer is a valid result and means that no cache is stored. The pointer is reset first
// and filled only after the checks, so a broken cache never stays in it.
HRESULT ZERNLibWrapper::ReadMassCorrectionCache(std::shared_ptr<const Mass::MassCorrection::Cache>& ptrCache) const {
  ptrCache.reset();
  std::vector<uint8_t> content;
  const HRESULT hr = ZERNRawData_GetStream(content, kMassCorrectionCacheStream);
  if (hr == STG_E_FILENOTFOUND) return S_OK;
  ZERN_TRY_FOR(kGetInterpretParam, "hr", hr);

  auto ptrParsed = std::make_shared<Mass::MassCorrection::Cache>();
  if (!ZERN::ParseMessage(*ptrParsed, content) || !HasFiniteCoefficients(*ptrParsed))
    return ZERN_LOGGED_FOR(kGetInterpretParam, "E_FAIL", E_FAIL);
  ptrCache = std::move(ptrParsed);
  return S_OK;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetProfileDecimationSetting(S_ZERN_DECIMATION_PARAM& decimationParam) const {
  std::vector<uint8_t> content;
  const HRESULT hr = ZERNRawData_GetStream(content, kInstrumentSettingsStream);
  if (hr == STG_E_FILENOTFOUND) return S_OK;
  ZERN_TRY(hr);

  ZERN::Tuning::InstrumentSetting setting;
  if (!ZERN::ParseMessage(setting, content)) return ZERN_LOGGED(E_FAIL);
  decimationParam = MakeDecimationParam(ZERNRawData_ConvertDigitizerSetting(setting.digitizer_param()));
  return S_OK;
}

// If the stream is missing, m_spcForm keeps the values it has and the call succeeds. The flag
// stays unset, so the next call looks for the stream again.
HRESULT ZERNLibWrapper::ZERNRawData_GetMassSpcFormStream() {
  if (m_getSpcForm) return S_OK;

  std::vector<uint8_t> content;
  const HRESULT hr =
      ReadSettingsRecords(content, m_ptrStorageFormat, kSpcFormatStream, sizeof(S_MASS_SPC_FORM), __PRETTY_FUNCTION__);
  if (hr == STG_E_FILENOTFOUND) return S_OK;
  ZERN_TRY(hr);

  // Brings the content to the size of one record: further bytes are cut off and a shorter content
  // is filled with zeros, so LoadRecord stays within the buffer.
  content.resize(sizeof(S_MASS_SPC_FORM));
  const auto spcForm = ZERN::LoadRecord<S_MASS_SPC_FORM>(content.data());
  if (!spcForm.IsValid()) return ZERN_LOGGED(E_FAIL);
  // Replaced only after IsValid, so a damaged stream does not disturb the format in use.
  m_spcForm = spcForm;
  m_getSpcForm = true;
  return S_OK;
}

}  // namespace IOModuleZERN
