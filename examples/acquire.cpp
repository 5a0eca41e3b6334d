// Acquires a synthetic run into a compound file, as the software that drives an instrument would.
//
//   demo_acquire FILE

#include <cstdio>

#include "facade/zernrawdatalibmain.h"
#include "firmware/zernacquisitioncentroiddata.h"
#include "firmware/zernacquisitionprofiledata.h"
#include "instrument.h"
#include "platform/compoundfile.h"
#include "settings.h"
#include "streams/rawdatastreameventinformation.h"

namespace Demo {
namespace {

constexpr int16_t kSegment = 1;

CComPtr<IStorage> CreateChild(IStorage& root, std::u16string_view name) {
  CComPtr<IStorage> ptrChild;
  ThrowIfFailed(root.CreateStorage(name, ptrChild));
  return ptrChild;
}

// The library names the streams it needs, and indexing the map creates the empty entry that
// CreateStream fills. The same map goes into the later steps.
MapStreamInfo CreateStreams(CZERNRawDataLibMain& lib, IStorage& rawData) {
  std::vector<std::u16string> names;
  ThrowIfFailed(lib.GetAllStreamNames(names));
  MapStreamInfo streams;
  for (const std::u16string& name : names) ThrowIfFailed(rawData.CreateStream(name, streams[name]));
  return streams;
}

// Describes the events in two numberings. The firmware has five: survey, dependent and one for
// each MRM channel. The software has three, with the channels 1 to 3 all under event 3.
void StartRun(CZERNRawDataLibMain& lib) {
  std::vector<ZERNEventInformation> firmwareEvents = {{.sw_event_no = kSurveyEvent}, {.sw_event_no = kDependentEvent}};
  uint16_t channelNo = 0;
  for (const Compound& compound : kCompounds)
    firmwareEvents.push_back({.sw_event_no = kMRMEvent,
                              .channel_no = ++channelNo,
                              .precursor_nmz = NmzOf(compound.mz),
                              .product_nmz = NmzOf(compound.product_mz)});
  ThrowIfFailed(lib.InitializeEventInfo(firmwareEvents));

  // One entry for each software event, with the number of its survey event or 0: event 2 depends
  // on event 1, the others on none.
  const std::vector<int16_t> surveyOfEachEvent = {0, kSurveyEvent, 0};
  ThrowIfFailed(lib.CreateStreamObjects(static_cast<int16_t>(surveyOfEachEvent.size()), 0, 0));
  ThrowIfFailed(lib.InitializeDDA(surveyOfEachEvent));
  ThrowIfFailed(lib.SetPulseFrequency(ZERN_PULSE_FREQUENCY_2));

  // Ranges go by firmware event, so the compounds take 3, 4 and 5. The first one counts ions from
  // 138.0162 to 138.1162.
  int16_t firmwareEvent = kMRMEvent;
  for (const Compound& compound : kCompounds)
    ThrowIfFailed(lib.SetIntegratingRange(firmwareEvent++, ZERN::Nmz(NmzOf(compound.product_mz - kChannelHalfWidth)),
                                          ZERN::Nmz(NmzOf(compound.product_mz + kChannelHalfWidth))));
}

/// The bytes go into a holder, and the library reads them through a spectrum object over it.
template <class Holder, class Spectrum>
void AddScan(CZERNRawDataLibMain& lib, const MapStreamInfo& streams, const Block& block, uint32_t bytesPerIntensity) {
  Holder holder;
  holder.Write(block.bytes.data(), static_cast<uint32_t>(block.bytes.size()));
  ThrowIfFailed(lib.AddAcquisitionData(std::make_shared<Spectrum>(holder, bytesPerIntensity), kSegment, streams));
}

void FinishRun(CZERNRawDataLibMain& lib, const MapStreamInfo& streams) {
  ThrowIfFailed(lib.TidyStream(streams));
  // The stored size counts in the checksum, so it goes in first.
  const uint64_t size = lib.GetAllStreamSize(streams);
  ThrowIfFailed(lib.UpdateStreamSizeAndCheckSum(size, 0, streams));
  // The size is repeated unchanged because one call sets both values. The checksum is worked out
  // before the call starts, over streams that already hold the size.
  ThrowIfFailed(lib.UpdateStreamSizeAndCheckSum(size, lib.GetAllStreamCheckSum(streams), streams));
  ThrowIfFailed(lib.CommitStream(streams));
}

// The order matters: method, calibration and settings, then the streams and events, then the
// scans. FinishRun follows the last scan, since size and checksum have to cover everything added.
void Acquire(const char* path) {
  CComPtr<IStorage> ptrRoot;
  ThrowIfFailed(CreateCompoundFile(path, ptrRoot));
  const CComPtr<IStorage> ptrRawData = CreateChild(*ptrRoot, u"Raw Data");
  WriteMethod(*ptrRawData);
  // The temporary pointer lives until the end of the statement, so the child is let go once its
  // content is written. Raw Data keeps its pointer because the streams are created in it.
  WriteCalibration(*CreateChild(*ptrRoot, u"Tuning"));
  WriteProcessingSettings(*CreateChild(*ptrRoot, u"Settings"));

  CZERNRawDataLibMain lib;
  const MapStreamInfo streams = CreateStreams(lib, *ptrRawData);
  StartRun(lib);
  for (const Block& block : MeasureRun()) {
    // The flag picks the matching pair of classes and the width of an intensity: two bytes for a
    // profile, four for centroids.
    if (block.is_profile)
      AddScan<CZERNAcqProfileData, CZERNAcquisitionProfileData>(lib, streams, block, sizeof(uint16_t));
    else
      AddScan<CZERNAcqData, CZERNAcquisitionCentroidData>(lib, streams, block, sizeof(uint32_t));
  }
  FinishRun(lib, streams);
  ThrowIfFailed(ptrRoot->Commit());  // Only now is the file written.
}

}  // namespace
}  // namespace Demo

// A wrong argument count is thrown as well, so usage and failures share one way out, with code 1.
int main(int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("Usage: demo_acquire FILE");
  Demo::Acquire(argv[1]);
} catch (const std::exception& error) {
  std::fprintf(stderr, "%s\n", error.what());
  return 1;
}
