/* Opening a measurement, and the codes that its chromatograms and spectra share. */
#pragma once

#include "iomodulezern/base.h"

/* A folder of streams inside a compound file. */
typedef struct IStorage IStorage;

/* One open measurement. It serves one thread at a time; different ones may serve different threads. */
typedef struct ZERNLibWrapper ZERNLibWrapper;

/* The `polarity` argument of an operation. It chooses the calibration. */
enum { ZERNLIB_POLARITY_POSITIVE = 0, ZERNLIB_POLARITY_NEGATIVE = 1 };

/* A code that is unknown or does not apply. */
enum { ZERNLIB_CODE_NONE = -1 };

/* The `acquisition_type` of a record. */
enum {
  ZERNLIB_ACQUISITION_MS = 30,
  ZERNLIB_ACQUISITION_MSMS = 31,
  ZERNLIB_ACQUISITION_MRM = 32,
  ZERNLIB_ACQUISITION_MODE_5 = 33 /* the stored acquisition mode 5 */
};

/* Opens the root storage of a file. Reading never changes the file. */
ZERN_API HRESULT ZERNStorage_Open(const char* path, IStorage** root);

/* Opens a storage inside another. The child may outlive its parent. */
ZERN_API HRESULT ZERNStorage_OpenChild(IStorage* parent, const char* name, IStorage** child);

/* Drops the reference that one of the two functions above handed out. Null is allowed. */
ZERN_API void ZERNStorage_Release(IStorage* storage);

/* Opens a measurement on its raw data, its tuning and its processing settings. Nothing is read yet. The call takes over
 * the caller's reference to each storage, even when it fails. */
ZERN_API HRESULT ZERNLibWrapper_Create(IStorage* raw, IStorage* tuning, IStorage* format, ZERNLibWrapper** wrapper);

/* Closes a measurement and releases its storages. Null is allowed. */
ZERN_API void ZERNLibWrapper_Destroy(ZERNLibWrapper* wrapper);
