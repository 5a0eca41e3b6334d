#pragma once

#include <cstdint>
#include <string>

#include "streams/rawdatastream.h"

/// "Additional Information": free text and a zero byte, enciphered as a whole with RC4 under the MD5 hash of a pass
/// phrase. That is the file format; it hides the text from a casual look and no more.
class CRawDataStreamAdditionalInformation final : public CRawDataStream {
 public:
  /// The pass phrase is the environment variable ZERN_PASS_PHRASE or, without it, the one that existing files use.
  explicit CRawDataStreamAdditionalInformation(std::shared_ptr<std::recursive_mutex> ptrLock);

  /// Rewrites the stream with the zero-terminated text added at its end.
  HRESULT AppendAdditionalInfo(IStream* ptrIStream, const char* pAddInfo);

  /// The text is in the stream already.
  HRESULT Save(IStream*) override { return S_OK; }

  /// Of the stream after the last append.
  uint16_t GetCheckSum4Save() const override { return m_checkSum; }
  uint64_t GetStreamSize4Save() const override { return m_size; }

 private:
  void ResetHeader() override;

  std::string m_passPhrase;
  uint64_t m_size = 0;
  uint16_t m_checkSum = 0;
};
