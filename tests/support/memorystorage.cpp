/*
 * Makes temporary storages and streams for tests. MakeStream writes the content first and then
 * opens the stream afresh, so that reading begins at byte 0.
 */
#include "support/memorystorage.h"

#include "platform/compoundfile.h"

namespace ZERN::Test {

CComPtr<IStorage> MakeStorage() {
  CComPtr<IStorage> ptrStorage;
  ThrowIfFailed(CreateTemporaryStorage(ptrStorage));
  return ptrStorage;
}

CComPtr<IStream> MakeStream(const Bytes& content) {
  const CComPtr<IStorage> ptrStorage = MakeStorage();
  PutStream(*ptrStorage, u"Stream", content);
  CComPtr<IStream> ptrStream;
  ThrowIfFailed(ptrStorage->OpenStream(u"Stream", ptrStream));
  return ptrStream;
}

}  // namespace ZERN::Test
