/*
 * Runs the readers over a measurement whose bytes may be damaged, and ignores what they return.
 * ReadEverything first builds storages from the raw, tuning and settings streams for the host's
 * operations, then a stream map from the raw streams alone for the facade.
 */
#include "readback.h"

#include "facade/zernrawdatalibmain.h"
#include "fixtures/host/everyoperation.h"
#include "spectrum/zernmasschromdata.h"
#include "target.h"

namespace ZERN::Fuzz {
namespace {

// Several results share one variable, since their values are not used.
void ReadExport(CZERNRawDataLibMain& library, const MapStreamInfo& map) {
  uint16_t code = 0;
  uint32_t count = 0;
  uint8_t sampleBytes = 0;
  library.WOSKConvertGetProfileInformation(map, code, count, code, code, code, code, sampleBytes, count);

  // The caller sizes the buffers by the index, so the data must not be more than the index says.
  std::vector<uint64_t> offsets;
  // An empty index must stop here, because back() needs an element.
  if (library.WOSKConvertGetProfileIndex(map, offsets) != S_OK || offsets.empty()) return;
  // A last offset of 99 gives 100 bytes of data. The saturation buffer has one byte for each
  // offset.
  Bytes data(offsets.back() + 1);
  Bytes saturated(offsets.size());
  uint8_t* const pData = data.data();
  uint8_t* const pSaturated = saturated.data();
  library.WOSKConvertGetProfileData(map, 1, UINT32_MAX, &pData, &pSaturated);
}

void ReadThroughFacade(const MapStreamInfo& map) {
  CZERNRawDataLibMain library;
  uint16_t checkSum = 0;
  library.CalculateAllStreamCheckSum(checkSum, map);

  CZERNMassChromData sumTIC;
  library.GetSumTIC(sumTIC, map, Msec(0), Msec(INT32_MAX), 100);
  for (const int32_t curveType : {1, 5, 17, 24, 36, 37, 60, 84, 85, 93}) {
    // Each call gets a new curve, so nothing carries over from the one before.
    for (const uint32_t division : {1, 2}) {
      CZERNMassChromData curve;
      library.GetStatusCurve(curve, map, division, curveType);
    }
  }
  ReadExport(library, map);
}

}  // namespace

void ReadEverything(const Test::TestMeasurement& measurement) {
  using Test::MakeStorageOf;
  Test::CallEveryOperation(MakeStorageOf(measurement.raw), MakeStorageOf(measurement.tuning),
                           MakeStorageOf(measurement.settings));
  ReadThroughFacade(Test::MakeStreamMap(measurement.raw));
}

}  // namespace ZERN::Fuzz
