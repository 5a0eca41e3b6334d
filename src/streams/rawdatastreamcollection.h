#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "streams/mapstreaminfo.h"
#include "units/enums.h"

class CRawDataStream;
class CRawDataStreamAcquisitionStatus;
class CRawDataStreamAdditionalInformation;
class CRawDataStreamBPC;
class CRawDataStreamCentroidBPC;
class CRawDataStreamCentroidData;
class CRawDataStreamCentroidIndex;
class CRawDataStreamCentroidIndexSW;
class CRawDataStreamCentroidSumTIC;
class CRawDataStreamCentroidTIC;
class CRawDataStreamDDA;
class CRawDataStreamEventInformation;
class CRawDataStreamProfileBPC;
class CRawDataStreamProfileData;
class CRawDataStreamProfileIndex;
class CRawDataStreamProfileTIC;
class CRawDataStreamRetentionTime;
class CRawDataStreamScanConverter;
class CRawDataStreamSpectrumData;
class CRawDataStreamSpectrumIndex;
class CRawDataStreamStatus;
class CRawDataStreamStatusSW;
class CRawDataStreamTIC;
class CRawDataStreamTemperatureLog;
class CRawDataStreamVacuumLog;

/// Owns the 20 stream objects of one raw-data file and the lock that they share.
///
/// An operation on all streams takes them in order, skips those that the map lacks and stops at the first failure. It
/// holds the lock for one stream at a time.
class CRawDataStreamCollection {
 public:
  CRawDataStreamCollection();

  /// The object of a concrete stream class. It is never null.
  template <class Stream>
  const std::shared_ptr<Stream>& Get() const {
    return std::get<std::shared_ptr<Stream>>(m_streams);
  }

  /// Null for a type that is neither centroid nor profile.
  std::shared_ptr<CRawDataStreamSpectrumIndex> GetSpectrumIndexStreamObject(
      ZERNSpectrumDataType eSpectrumDataType) const;
  std::shared_ptr<CRawDataStreamSpectrumData> GetSpectrumDataStreamObject(ZERNSpectrumDataType eSpectrumDataType) const;
  std::shared_ptr<CRawDataStreamTIC> GetTICStreamObject(ZERNSpectrumDataType eSpectrumDataType) const;
  std::shared_ptr<CRawDataStreamBPC> GetBPCStreamObject(ZERNSpectrumDataType eSpectrumDataType) const;

  void GetAllStreamNames(std::vector<std::u16string>& names) const;

  /// Empties every stream object.
  HRESULT Initialize();

  /// Prepares the streams for an acquisition of about `dataPointNum` spectra.
  HRESULT CreateStreamObjects(int16_t totalFWEvent, int16_t totalSWEvent, uint32_t ddaCount, uint32_t dataPointNum);
  /// True from then until Initialize.
  bool HoldsAcquisition() const { return m_holdsAcquisition; }
  HRESULT Tidy(const MapStreamInfo& mapStreamInfo);
  /// "Status" is always saved as the current format. If it was loaded from an older one, the other streams follow it.
  HRESULT Commit(const MapStreamInfo& mapStreamInfo);

  /// Sums over the streams as they are stored. A failure leaves the output alone.
  HRESULT CalculateAllStreamCheckSum(const MapStreamInfo& mapStreamInfo, uint16_t& checkSum) const;
  HRESULT CalculateAllStreamSize(const MapStreamInfo& mapStreamInfo, uint64_t& size) const;

  /// Sums over what Commit would write.
  HRESULT CalculateAllStreamCheckSum4Save(const MapStreamInfo& mapStreamInfo, uint16_t& checkSum) const;
  HRESULT CalculateAllStreamSize4Save(const MapStreamInfo& mapStreamInfo, uint64_t& size) const;
  uint16_t GetAllStreamCheckSum(const MapStreamInfo& mapStreamInfo) const;
  uint64_t GetAllStreamSize(const MapStreamInfo& mapStreamInfo) const;

  bool IsDirty() const;
  void GetStreamDirtyFlags(std::map<std::u16string, bool>& flags) const;
  void ClearStreamDirty();

  /// Takes or leaves the shared lock, to hold it across several operations. The same thread may take it again.
  bool Lock(bool lock);

 private:
  template <class... Streams>
  using SharedTuple = std::tuple<std::shared_ptr<Streams>...>;

  /// Its line names `operation`, the getter that asks.
  template <class Base, class Centroid, class Profile>
  std::shared_ptr<Base> GetByDataType(ZERNSpectrumDataType eSpectrumDataType, const char* operation) const;

  /// Calls operation(stream object, its IStream) for each stream that the map holds.
  template <class Operation>
  HRESULT ForEachStream(const MapStreamInfo& mapStreamInfo, Operation operation) const;

  /// Loads every stream whose layout depends on the format version. Its lines belong to Commit.
  HRESULT LoadVersionedStreams(const MapStreamInfo& mapStreamInfo, const char* operation);

  std::shared_ptr<std::recursive_mutex> m_ptrLock = std::make_shared<std::recursive_mutex>();
  SharedTuple<CRawDataStreamStatus, CRawDataStreamStatusSW, CRawDataStreamRetentionTime, CRawDataStreamCentroidIndex,
              CRawDataStreamCentroidIndexSW, CRawDataStreamProfileIndex, CRawDataStreamCentroidData,
              CRawDataStreamProfileData, CRawDataStreamCentroidTIC, CRawDataStreamProfileTIC, CRawDataStreamCentroidBPC,
              CRawDataStreamProfileBPC, CRawDataStreamCentroidSumTIC, CRawDataStreamDDA, CRawDataStreamTemperatureLog,
              CRawDataStreamVacuumLog, CRawDataStreamAcquisitionStatus, CRawDataStreamAdditionalInformation,
              CRawDataStreamEventInformation, CRawDataStreamScanConverter>
      m_streams;
  std::vector<std::shared_ptr<CRawDataStream>> m_streamRefs;  // the same objects in the same order
  bool m_holdsAcquisition = false;
};
