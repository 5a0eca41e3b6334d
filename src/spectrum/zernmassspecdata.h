#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/hresult.h"
#include "units/enums.h"
#include "units/quantity.h"

/// One point of a calibrated spectrum.
struct S_ZERN_SPEC_DATA {
  int64_t tof = 0;  ///< In ZERN::tof_unit.
  int64_t mz = 0;   ///< In ZERN::nmz_unit; 0 until the calibration fills it.
  int32_t intensity = 0;
  int32_t reserved = 0;

  bool operator==(const S_ZERN_SPEC_DATA&) const = default;
};
static_assert(sizeof(S_ZERN_SPEC_DATA) == 24);

/// What became of the reading of a spectrum.
class CMassSpectrumState {
 public:
  enum ID : int32_t {
    kInitial = 0,
    kRead = 1,
    kNoData = 2,
    kSaturated = 3,  ///< No scan of an average was read, and at least one was left out as saturated.
  };

  constexpr CMassSpectrumState(ID id = kInitial) : m_id(id) {}

  constexpr ID GetState() const { return m_id; }

  /// Takes the other state when it ranks higher: initial < no data < saturated < read.
  void Combine(CMassSpectrumState other);

 private:
  ID m_id;
};

/// One spectrum, with its centroid and profile points and all that is reported with it. Scan and event numbers are the
/// firmware's below the facade, and the software's above it.
class CZERNMassSpecData {
 public:
  /// The profile points for SpectrumDataType_Profile, the centroid points for any other value.
  std::vector<S_ZERN_SPEC_DATA>& GetSpecData(ZERNSpectrumDataType dataType) {
    return dataType == SpectrumDataType_Profile ? m_profilePoints : m_centroidPoints;
  }
  const std::vector<S_ZERN_SPEC_DATA>& GetSpecData(ZERNSpectrumDataType dataType) const {
    return dataType == SpectrumDataType_Profile ? m_profilePoints : m_centroidPoints;
  }

  uint32_t GetTotalCentroidPoints() const { return static_cast<uint32_t>(m_centroidPoints.size()); }
  uint32_t GetTotalProfilePoints() const { return static_cast<uint32_t>(m_profilePoints.size()); }

  /// Empties the centroid points and makes room for `count`. A count of 0 changes nothing and gives S_FALSE.
  HRESULT ReserveCentroid(size_t count);
  void ClearCentroid();

  /// Appends the point and adds its intensity to the total, which saturates.
  void AddCentroidData(const S_ZERN_SPEC_DATA& point);

  /// Makes the points of several channels, in any order, the centroid points, with their total and their base peak.
  /// Without points nothing changes.
  void SetChannelPoints(std::vector<S_ZERN_SPEC_DATA> points);

  void UpdateBasePeakIntensity(int32_t intensity) { m_basePeakIntensity = std::max(m_basePeakIntensity, intensity); }
  void UpdateProfileMaxIntensity(int32_t intensity) {
    m_profileMaxIntensity = std::max(m_profileMaxIntensity, intensity);
  }

  /// Sets the saturated flag of a data kind.
  void SetDataFlag(ZERNSpectrumDataType dataType, uint8_t saturated);

  /// Sets the list of all scans, and that of the data kind.
  void SetScanNoList(ZERNSpectrumDataType dataType, const std::vector<uint32_t>& scanNos);
  void SetBackgroundScanNoList(const std::vector<uint32_t>& scanNos);

  /// The sum over the calibrated centroid points with low <= m/z <= high.
  double GetCentroidIntensitySum(ZERN::Nmz low, ZERN::Nmz high) const;

  /// Takes over the profile part of another spectrum of the same scans, and leaves its own there.
  void MergeProfileSpectrum(CZERNMassSpecData& other);

  ZERNSpecChromData::SpectrumKind m_kind = ZERNSpecChromData::SpectrumKind_None;
  int16_t m_segmentNo = 0;
  uint32_t m_scanNo = 0;
  int16_t m_eventNo = 0;
  int32_t m_totalIntensity = 0;  ///< Of the centroid points.

  /// The scans that went into an average; empty for a single scan.
  std::vector<uint32_t> m_rawScanNoRange;
  std::vector<uint32_t> m_rawCentroidScanNoRange;
  std::vector<uint32_t> m_rawProfileScanNoRange;
  uint32_t m_backScanNo = 0;  ///< The background scan when there is exactly one, else 0.
  std::vector<uint32_t> m_backScanNoRange;

  int32_t m_profileMaxIntensity = 0;
  int32_t m_basePeakIntensity = 0;
  int64_t m_extendedValue = 0;  ///< Carried unchanged from the stored header of the scan.
  int64_t m_precursorMz = 0;    ///< In ZERN::nmz_unit.
  int32_t m_precursorIntensity = 0;
  uint32_t m_retentionTime = 0;  ///< In ms.

  std::vector<S_ZERN_SPEC_DATA> m_centroidPoints;
  std::vector<S_ZERN_SPEC_DATA> m_profilePoints;
  uint8_t m_profileSaturated = 0;
  uint8_t m_centroidSaturated = 0;

  ZERNSpecChromData::Polarity m_polarity = ZERNSpecChromData::Polarity_None;
  ZERNSpecChromData::IonMode m_ionMode = ZERNSpecChromData::IonMode_None;
  int64_t m_basePeakTof = 0;  ///< In ZERN::tof_unit.
  int64_t m_basePeakMz = 0;   ///< In ZERN::nmz_unit.
  ZERNSpecChromData::AnalysisMode m_acquisitionMode = ZERNSpecChromData::AnalysisMode_None;
  uint16_t m_compressType = ZERNSpecChromData::kUnknownCode;
  uint8_t m_dataTypeSize = 0;  ///< Bytes per stored intensity.
  uint8_t m_reservedFlagA = 0;
  uint16_t m_autoMsMsEvent = 0;
  uint8_t m_reservedFlagB = 0;
  CMassSpectrumState m_state;
};
