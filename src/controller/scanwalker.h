#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "controller/boundstreams.h"
#include "reader/tofspectrumlist.h"
#include "spectrum/zernmasschromdata.h"

class CRawDataStreamController;

namespace ZERN {

/// The frame that all chromatograms of scans share: it selects the scans of an event in a window, drops to zero across
/// missing loops, scales, and describes the result. A query only says what it reads from one scan.
class ScanWalker {
 public:
  /// Reads the header of a scan and one unscaled sum for each chromatogram. S_FALSE makes all of them 0.
  using ReadScan = std::function<HRESULT(uint32_t scanNo, CZERNRawDHead& header, std::span<uint64_t> sums)>;

  struct Query {
    ZERNSpecChromData::ChromatoType kind;
    ZERNSpectrumDataType dataType;
    Msec startRT;
    Msec endRT;
    uint32_t scalingRepeat;
    /// The event whose scans in the window give the loops and the times. 0: each event's own.
    int16_t axisEventNo;
  };

  /// `operation` is the query's "Class::Method" text (or __PRETTY_FUNCTION__): the walk and the readers of the scans
  /// log under it.
  ScanWalker(const Query& query, const char* operation) : m_query(query) { m_run.operation = operation; }

  /// Comes before everything else.
  HRESULT Bind(CRawDataStreamController& controller, const MapStreamInfo& mapStreamInfo);

  const char* Operation() const { return m_run.operation; }
  const BoundStreams& GetRun() const { return m_run; }
  const TofSpectrumList& GetSpectrumList() const { return *m_ptrSpecList; }

  /// Appends the points of one event to the chromatograms. S_FALSE when the window holds no valid scan.
  HRESULT Walk(std::span<CZERNMassChromData* const> chromatograms, int16_t eventNo, const ReadScan& readScan);
  /// The same into a new chromatogram, which joins the list.
  HRESULT Walk(std::vector<CZERNMassChromData>& vectorChromData, int16_t eventNo, const ReadScan& readScan);

 private:
  HRESULT SelectAxis(int16_t eventNo);
  /// For each scan of the axis, the event's scan of the same loop, or 0.
  std::vector<uint32_t> MatchScans(int16_t eventNo) const;
  void AddZeroPoints(std::span<CZERNMassChromData* const> chromatograms, const ScanIndex& current,
                     const ScanIndex& previous) const;
  void Describe(CZERNMassChromData& chromData, int16_t eventNo, const std::vector<uint32_t>& scanNoList,
                ZERNSpecChromData::IonMode ionModeOfScans) const;

  Query m_query;
  BoundStreams m_run;
  std::shared_ptr<TofSpectrumList> m_ptrSpecList;

  int16_t m_axisEventNo = 0;
  std::vector<ScanIndex> m_axis;  ///< The selected scans of m_axisEventNo. A walk has a point for each.
};

}  // namespace ZERN
