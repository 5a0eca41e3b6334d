#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/storage.h"
#include "reader/tofcorrection.h"
#include "reader/zernspectrumcondition.h"
#include "spectrum/rawtofspectrum.h"
#include "spectrum/zernmassspecdata.h"
#include "streams/mapstreaminfo.h"
#include "streams/zernrawdhead.h"
#include "units/enums.h"
#include "units/intensity.h"

class CRawDataStreamCentroidIndexSW;
class CRawDataStreamCollection;
class CRawDataStreamRetentionTime;
class CRawDataStreamSpectrumData;
class CRawDataStreamSpectrumIndex;
class CRawDataStreamStatus;
struct SpectrumBlockWindow;

namespace ZERN {

struct StoredProfile;

/// What takes a stored peak of one centroid scan to the TOF and the intensity of its record, point by point: first the
/// internal standard of its SW scan, then the external standard of its polarity, and the scaling to the common repeat.
struct CentroidPeakSteps {
  MassCorrection::TofCorrection internalStandard;
  MassCorrection::TofCorrection externalStandard;
  double intensityFactor = 1;

  bool ChangeNothing() const {
    return !internalStandard.IsValid() && !externalStandard.IsValid() && intensityFactor == 1.0;
  }
  Tof CorrectTof(Tof stored) const { return externalStandard.Correct(internalStandard.Correct(stored)); }
  CIntensityData ScaleIntensity(uint32_t stored) const { return ZERN::ScaleIntensity(stored, intensityFactor); }
};

/// Reads the centroid or the profile spectra of a file, by firmware scan and event numbers and in TOF: single scans,
/// averages, and either less a background. It is made for one request and never changes.
class TofSpectrumList {
 public:
  /// What the index knows about a scan that has a spectrum in this list.
  class ScanEntry {
   public:
    uint32_t GetScanNo() const { return m_scanNo; }
    uint32_t GetIndexNo() const { return m_indexNo; }
    uint32_t GetLoopNo() const { return m_loopNo; }
    /// Positive for an unknown event.
    ZERNPolarity GetPolarity() const { return m_polarity; }
    /// As it is stored; 0 for an unknown event.
    uint16_t GetAcqMode() const { return m_acqMode; }

   private:
    friend class TofSpectrumList;

    uint32_t m_scanNo = 0;
    uint32_t m_indexNo = 0;
    uint32_t m_loopNo = 0;
    ZERNPolarity m_polarity = ZERN_POLARITY_POSI;
    uint16_t m_acqMode = 0;
  };

  /// A spectrum before it becomes a record.
  struct RawResult {
    RawTofSpectrum spectrum;
    /// Of the first scan that was read, or else of the first that was left out, or else zeros.
    CZERNRawDHead header;
    std::vector<uint32_t> usedScanNoList;  ///< Of an average.
    bool isSaturated = false;
    CMassSpectrumState state;
  };

  /// What a subtraction took away.
  struct Background {
    std::vector<uint32_t> scanNoList;  ///< All scans of the blocks that had data.
    bool isSaturated = false;
  };

  /// A single centroid scan whose peaks are still where they are stored, for a caller that takes each through its
  /// steps.
  struct StoredCentroidScan {
    CZERNRawDHead header;
    ByteSpan data;  ///< The block's data, in the caller's window.
    CentroidPeakSteps steps;
  };

  /// Loads the streams that the list needs. A failure, or an exception turned into one, leaves `list` as it was.
  static HRESULT Create(ZERNSpectrumDataType dataType, const MapStreamInfo& mapStreamInfo,
                        CRawDataStreamCollection& streamCollection, std::shared_ptr<TofSpectrumList>& list);

  // The index

  uint32_t GetScanCount() const;
  std::optional<ScanEntry> FindScan(uint32_t scanNo) const;
  /// The first and the last scan with a spectrum in the loop of `scanNo`.
  std::optional<std::pair<uint32_t, uint32_t>> GetLoopRange(uint32_t scanNo) const;

  /// The saturated scans of an event, in ascending order.
  HRESULT GetSaturateScanList(uint32_t startScanNo, uint32_t endScanNo, int16_t eventNo,
                              std::vector<uint32_t>& scanNoList) const;

  // Records. All give S_FALSE when no scan has a spectrum.

  HRESULT GetTofSpectrum(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                         CZERNMassSpecData& specData) const;

  /// The whole road: internal standard, integration, average, backgrounds, external standard, scaling.
  HRESULT GetTofSpectrumWithCondition(const CZERNSpectrumCondition& specCondition, CZERNMassSpecData& specData) const;

  /// A single scan of the centroid list as GetTofSpectrumWithCondition reads it for a request without integration or
  /// backgrounds, but in one pass less: `specData` gets everything but the points, their total and the base peak, and
  /// `scan` the stored peaks, read into `window`, with the steps that make the points of them.
  HRESULT GetStoredCentroidScan(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                                SpectrumBlockWindow& window, StoredCentroidScan& scan,
                                CZERNMassSpecData& specData) const;

  /// The peaks of each range in turn. Only the internal standard applies: the caller reverts the external one.
  HRESULT GetTofSpectrumWithTofRanges(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                                      const std::vector<TofRange>& tofRanges, CZERNMassSpecData& specData) const;

  // Single scans, with their stored intensities. All give S_FALSE, and leave header and spectrum alone, for a scan
  // without a spectrum. A loop over scans should keep one `rawSpec`, whose room is reused.

  HRESULT GetHeader(uint32_t scanNo, CZERNRawDHead& header) const;

  /// Integrates the scan when the parameter asks for it.
  HRESULT GetInternalStandardTofCorrectedTofSpectrum(uint32_t scanNo,
                                                     const SpectrumInterpretationParameter& interpretParam,
                                                     CZERNRawDHead& header, RawTofSpectrum& rawSpec,
                                                     CMassSpectrumState& state) const;

  HRESULT GetInternalStandardTofCorrectedTofSpectrumWithTofRange(uint32_t scanNo,
                                                                 const SpectrumInterpretationParameter& interpretParam,
                                                                 const std::vector<TofRange>& tofRanges,
                                                                 CZERNRawDHead& header, RawTofSpectrum& rawSpec,
                                                                 CMassSpectrumState& state) const;

  /// The highest peak in ranges that, like those above, carry the internal standard.
  HRESULT GetBasePeakIntensityWithTofRanges(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                                            const std::vector<TofRange>& tofRanges, int32_t& intensity) const;

  /// Makes the scan of a channel one centroid point. Channels have no profile: that is emptied, with S_FALSE.
  HRESULT IntegrateRawTofSpectrum(const SpectrumInterpretationParameter& interpretParam, CZERNRawDHead& header,
                                  RawTofSpectrum& rawSpec) const;
  HRESULT ConvertCentroidRawTofSpectrum(const SpectrumInterpretationParameter& interpretParam, CZERNRawDHead& header,
                                        RawTofSpectrum& rawSpec) const;

  // Averages: S_FALSE when no scan could be used. A profile average lies on the axis of its first scan.

  HRESULT GetAverageRawTofSpectrum(const std::vector<uint32_t>& scanNoList, bool excludesSaturated,
                                   const SpectrumInterpretationParameter& interpretParam, RawResult& average) const;
  HRESULT GetAverageCentroidRawTofSpectrum(const std::vector<uint32_t>& scanNoList, bool excludesSaturated,
                                           const SpectrumInterpretationParameter& interpretParam,
                                           RawResult& average) const;
  HRESULT GetAverageProfileRawTofSpectrum(const std::vector<uint32_t>& scanNoList, bool excludesSaturated,
                                          const SpectrumInterpretationParameter& interpretParam,
                                          RawResult& average) const;

  // Subtractions: S_FALSE, with the spectrum untouched, when no block has data. A profile moves onto the axis of the
  // first block.

  HRESULT SubtractBackgroundRawTofSpectrum(bool excludesSaturatedSpectrum, const BackgroundSpectrum::Setting& setting,
                                           const SpectrumInterpretationParameter& interpretParam,
                                           RawTofSpectrum& spectrum, Background& background) const;
  HRESULT SubtractBackgroundCentroidRawTofSpectrum(bool excludesSaturatedSpectrum,
                                                   const BackgroundSpectrum::Setting& setting,
                                                   const SpectrumInterpretationParameter& interpretParam,
                                                   RawTofSpectrum& spectrum, Background& background) const;
  HRESULT SubtractBackgroundProfileTofSpectrum(bool excludesSaturatedSpectrum,
                                               const BackgroundSpectrum::Setting& setting,
                                               const SpectrumInterpretationParameter& interpretParam,
                                               RawTofSpectrum& spectrum, Background& background) const;

 private:
  TofSpectrumList() = default;

  HRESULT Load(const MapStreamInfo& mapStreamInfo, CRawDataStreamCollection& streamCollection);

  /// 0 for a scan without a centroid spectrum.
  uint32_t GetSWScanNo(uint32_t scanNo) const;
  /// Reads a scan's stored profile, and finds its decoder and its internal standard. Its room is reused.
  HRESULT ReadProfile(uint32_t scanNo, const SpectrumInterpretationParameter& interpretParam,
                      StoredProfile& profile) const;

  HRESULT ReadRequestedScans(const CZERNSpectrumCondition& specCondition, RawResult& result) const;

  /// Fills all of an average but its spectrum, from the headers alone. S_FALSE when no scan can be used. It logs under
  /// `operation`, the average that asks.
  HRESULT SelectScans(const std::vector<uint32_t>& scanNoList, bool excludesSaturated, RawResult& average,
                      const char* operation) const;

  ZERNSpectrumDataType m_dataType = SpectrumDataType_Centroid;
  std::shared_ptr<CRawDataStreamSpectrumIndex> m_index;
  std::shared_ptr<CRawDataStreamSpectrumData> m_data;
  std::shared_ptr<CRawDataStreamStatus> m_status;
  std::shared_ptr<CRawDataStreamRetentionTime> m_retentionTime;
  std::shared_ptr<CRawDataStreamCentroidIndexSW> m_centroidIndexSW;
  CComPtr<IStream> m_dataStream;
};

}  // namespace ZERN
