/*
 * Turns a secret into key bytes and encrypts byte strings so that changes to them are detected on
 * opening. Sealing draws a fresh nonce and returns one string laid out as nonce, ciphertext, tag;
 * opening cuts the same layout apart again. Both need the same key and the same additional bytes,
 * which are authenticated but not stored in the result. Key derivation and random bytes report
 * failure by throwing, sealing and opening by an empty optional.
 */
#include "core/archive/sealed_box.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "core/archive/digests.h"

namespace pel::core {
namespace {

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::string DerivePbkdf2Sha256(std::string_view secret, std::string_view salt, int iterations, std::size_t length) {
  std::string key(length, '\0');
  // The count is tested first, so zero or negative iterations throw without OpenSSL being called.
  if (iterations < 1 ||
      PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), bytes(salt), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(length), bytes(key)) != 1)
    throw CipherError("Odvození klíče selhalo");
  return key;
}

std::string SecureRandomBytes(std::size_t count) {
  std::string out(count, '\0');
  if (RAND_bytes(bytes(out), static_cast<int>(count)) != 1) throw CipherError("Nelze získat náhodná data");
  return out;
}

std::optional<std::string> SealAes256Gcm(std::string_view key, std::string_view plain, std::string_view additional) {
  if (key.size() != kSealKeyBytes) return std::nullopt;
  std::string sealed;
  try {
    // A nonce repeated under one key breaks GCM, so each call draws its own; the throw becomes
    // this function's empty result.
    sealed = SecureRandomBytes(kSealNonceBytes);
  } catch (const CipherError&) {
    return std::nullopt;
  }
  sealed.resize(kSealNonceBytes + plain.size() + kSealTagBytes);
  unsigned char* out = bytes(sealed) + kSealNonceBytes;
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int fin = 0;
  // The additional bytes go in before the text, with a null output so that they are only
  // authenticated. GCM does not pad: ten plain bytes give ten of ciphertext, and the tag starts at
  // out + 10.
  const bool ok =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(sealed)) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(additional), static_cast<int>(additional.size())) == 1 &&
      EVP_EncryptUpdate(ctx.get(), out, &len, bytes(plain), static_cast<int>(plain.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx.get(), out + len, &fin) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kSealTagBytes, out + plain.size()) == 1;
  if (!ok) return std::nullopt;
  return sealed;
}

std::optional<std::string> OpenAes256Gcm(std::string_view key, std::string_view sealed, std::string_view additional) {
  // The length test keeps the subtraction below from wrapping around; a box of exactly nonce and
  // tag opens to an empty string.
  if (key.size() != kSealKeyBytes || sealed.size() < kSealNonceBytes + kSealTagBytes) return std::nullopt;
  const std::size_t body = sealed.size() - kSealNonceBytes - kSealTagBytes;
  std::string plain(body, '\0');
  std::string tag(sealed.substr(kSealNonceBytes + body));
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int fin = 0;
  // Decrypted bytes are unverified until the final call has compared the tag, which must be set
  // before it; on a mismatch they are dropped.
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(sealed)) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(additional), static_cast<int>(additional.size())) == 1 &&
      EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(sealed) + kSealNonceBytes, static_cast<int>(body)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kSealTagBytes, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + len, &fin) == 1;
  if (!ok) return std::nullopt;
  return plain;
}

}  // namespace pel::core
