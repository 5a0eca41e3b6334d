/*
 * Sets up the wrapper of one measurement and gives it access to its streams. The raw data streams
 * are opened together, once, and kept in a map by name. Streams that hold settings messages are
 * instead read on request, each from the storage that its name is paired with.
 */
#include "wrapper/zernlibwrapper.h"

#include <string>
#include <utility>

#include "ZERNParameters.pb.h"
#include "facade/zernrawdatalibmain.h"
#include "platform/check.h"
#include "wrapper/settingsstream.h"

namespace IOModuleZERN {

ZERNLibWrapper::ZERNLibWrapper(CComPtr<IStorage> ptrStorage, CComPtr<IStorage> ptrStorageTuning,
                               CComPtr<IStorage> ptrStorageFormat)
    : m_ptrStorage(std::move(ptrStorage)),
      m_ptrStorageTuning(std::move(ptrStorageTuning)),
      m_ptrStorageFormat(std::move(ptrStorageFormat)),
      m_ptrZernParameters(std::make_unique<ZERN::ZERNParameters>()),
      m_ptrRawDataLibMain(std::make_unique<CZERNRawDataLibMain>()) {}

// Defined here because the header only declares ZERN::ZERNParameters, and unique_ptr needs the
// complete type to delete it.
ZERNLibWrapper::~ZERNLibWrapper() = default;

HRESULT ZERNLibWrapper::ZERNRawData_GetAllStreamInfo() {
  if (m_getStreamMap) return S_OK;
  ZERN_CHECK_INVARIANT(HasRawDataStorage());

  std::vector<std::u16string> streamNames;
  HRESULT hr = m_ptrRawDataLibMain->GetAllStreamNames(streamNames);
  for (const std::u16string& streamName : streamNames) {
    hr = ZERNRawData_GetOneStreamInfo(streamName);
    // S_FALSE is no failure, so a stream that is already mapped or cannot be opened does not stop
    // the loop.
    if (FAILED(hr)) break;
  }
  m_getStreamMap = true;
  return ZERN_LOGGED(hr);
}

HRESULT ZERNLibWrapper::ZERNRawData_GetOneStreamInfo(std::u16string_view streamName) {
  if (m_streamMap.TryFind(streamName)) return S_FALSE;

  CComPtr<IStream> ptrStream;
  HRESULT hr = m_ptrStorage->OpenStream(streamName, ptrStream);
  if (hr == STG_E_FILENOTFOUND) {
    // Older files lack some streams, and an empty one stands for no data. Nothing is committed to the file.
    hr = m_ptrStorage->CreateStream(streamName, ptrStream);
  } else if (FAILED(hr)) {
    return S_FALSE;  // Only the queries that need this stream fail.
  }
  m_streamMap[std::u16string(streamName)] = std::move(ptrStream);
  return hr;
}

HRESULT ZERNLibWrapper::ZERNRawData_GetStream(std::vector<uint8_t>& buf, std::u16string_view streamName) const {
  // A settings stream has to be listed here with its storage; other names give E_INVALIDARG. The
  // pointers are borrowed from the members for this call.
  const std::pair<std::u16string_view, IStorage*> streams[] = {
      {kTofCalibrationTableStream, m_ptrStorageTuning}, {kMassCorrectionCacheStream, m_ptrStorageFormat},
      {kInstrumentSettingsStream, m_ptrStorageTuning},  {kMassParametersStream, m_ptrStorage},
      {kDdaFilterParameterStream, m_ptrStorageFormat},
  };
  for (const auto& [name, pStorage] : streams) {
    if (name == streamName) return ReadSettingsStream(buf, pStorage, name, __PRETTY_FUNCTION__);
  }
  return E_INVALIDARG;
}

}  // namespace IOModuleZERN
