/*
 * Appends text to a stream that holds its text enciphered. An append reads the whole stream,
 * deciphers it, replaces everything from the first zero byte on with the new text, enciphers the
 * result again and writes it from the head. The size and checksum of what the stream then holds
 * are kept in members, so the save-time getters need not read the stream.
 */
#include "streams/rawdatastreamadditionalinformation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <nettle/arcfour.h>
#include <nettle/md5.h>

namespace {

std::string PassPhraseSetting() {
  const char* pSetting = std::getenv("ZERN_PASS_PHRASE");
  return pSetting ? pSetting : "PelicanWindmoor";
}

/// Enciphering and deciphering are the same operation.
void ApplyCipher(std::span<uint8_t> bytes, const std::string& passPhrase) {
  std::array<uint8_t, MD5_DIGEST_SIZE> key{};
  md5_ctx hash{};
  md5_init(&hash);
  md5_update(&hash, passPhrase.size(), ZERN::ArrayBytes(passPhrase).data());
  md5_digest(&hash, key.size(), key.data());

  // A fresh cipher state starts the key stream at its first byte. Two calls restore the bytes only
  // if both cover the buffer from its beginning.
  arcfour_ctx cipher{};
  arcfour_set_key(&cipher, key.size(), key.data());
  arcfour_crypt(&cipher, bytes.size(), bytes.data(), bytes.data());
}

}  // namespace

CRawDataStreamAdditionalInformation::CRawDataStreamAdditionalInformation(std::shared_ptr<std::recursive_mutex> ptrLock)
    : CRawDataStream(STMN_ZERNRAWDATA_ADDITIONALINFORMATION, std::move(ptrLock)), m_passPhrase(PassPhraseSetting()) {}

HRESULT CRawDataStreamAdditionalInformation::AppendAdditionalInfo(IStream* ptrIStream, const char* pAddInfo) {
  ZERN_CHECK_ARG_PTR(ptrIStream);
  ZERN_CHECK_ARG_PTR(pAddInfo);

  const auto lock = LockStream();
  std::vector<uint8_t> stored;
  ZERN_RETURN_IF_FAILED(Read(stored, ptrIStream));
  std::vector<uint8_t> text = stored;
  ApplyCipher(text, m_passPhrase);
  // Without a zero byte, as in an empty stream, nothing is erased. The text "ab" with its zero
  // byte, plus "cd", becomes "abcd" and a zero byte, 5 bytes in all.
  text.erase(std::ranges::find(text, 0), text.end());
  text.insert(text.end(), pAddInfo, pAddInfo + std::strlen(pAddInfo) + 1);
  ApplyCipher(text, m_passPhrase);

  ZERN_RETURN_IF_FAILED(COMHelper::IStreamHelper::SeekToHead(*ptrIStream));
  if (const HRESULT hr = COMHelper::IStreamHelper::Write(*ptrIStream, text); FAILED(hr)) {
    COMHelper::IStreamHelper::Assign(*ptrIStream, stored);  // The old text may have lost its terminator.
    return hr;
  }

  // What a longer stream has behind the text stays there.
  stored.resize(std::max(stored.size(), text.size()));
  std::ranges::copy(text, stored.begin());
  m_size = stored.size();
  m_checkSum = CalculateCheckSum(stored);
  return S_OK;
}

void CRawDataStreamAdditionalInformation::ResetHeader() {
  m_size = 0;
  m_checkSum = 0;
}
